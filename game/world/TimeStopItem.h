#pragma once
#include <array>

#include "platform/SimpleMath.h"

class Game;
class ZqTexture;

// The 'T' item: a glowing icon with eight swinging satellites; picking it up
// stops the stopwatch for ten measured seconds.
class TimeStopItem {
public:
    struct Satellite {
        float x = 0.0f;
        float y = 0.0f;
        DirectX::SimpleMath::Matrix world;
    };
    static constexpr int kSatelliteCount = 8;

    TimeStopItem() = default;

    void Place(float x, float y);
    void Update(float x, float y, Game* game);
    void LateUpdate(const DirectX::SimpleMath::Vector2* camera);
    void Draw(const ZqTexture* tileBase);

    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    float m_boxHalfWidth = 0.0f;
    float m_boxHalfHeight = 0.0f;
    float m_innerAngle = 0.0f;   // degrees
    float m_blink = 0.0f;
    std::array<Satellite, kSatelliteCount> m_satellites;   // 0..3 inner, 4..7 outer
    float m_outerAngle = 0.0f;   // degrees
    bool m_live = false;
    bool m_holding = false;
    int m_frameCount = 0;
    int m_seconds = 0;
};
