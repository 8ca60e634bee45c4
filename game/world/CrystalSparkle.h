#pragma once
#include "platform/SimpleMath.h"

class ZqTexture;

// One electric spark crackling around a crystal.
class CrystalSparkle {
public:
    CrystalSparkle() = default;

    void SetTexture(const ZqTexture* texture);
    void Reset();
    void Spawn(float offsetX, float offsetY, float speedX, float speedY, float scaleX, float scaleY, bool respawn,
               int life, float angle);
    void Update(float x, float y);
    void Draw();

    // Draws the six birth values in their fixed order and spawns with them.
    void SpawnRandom();

    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_growthX = 0.0f;
    float m_growthY = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
    bool m_respawn = false;
    int m_life = 0;
    float m_angle = 0.0f;     // degrees
    float m_maxLife = 0.0f;
};
