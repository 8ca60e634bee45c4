#pragma once
#include "platform/SimpleMath.h"

class ZqTexture;

// The small sprite particle of every star field and burst. Two update rules:
// the burst (shrinks away, reborn at an emitter) and the drift (a star that
// twinkles or shoots across the top of the screen).
class Particle {
public:
    void Spawn(float x, float y, float vx, float vy, float scale, DirectX::SimpleMath::Color colour, int life,
               bool respawn);
    void Reset();
    void Stop();
    void SetTexture(const ZqTexture* texture);
    void UpdateBurst(float cx, float cy, float scale, bool relative);
    void UpdateDrift(bool twinkle);
    void Draw() const;

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_scale = 1.0f;
    DirectX::SimpleMath::Color m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    int m_life = 0;
    bool m_respawn = false;
    bool m_live = false;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
};
