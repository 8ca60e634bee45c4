#pragma once
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// A small picture rising over the astronaut's body while it is being healed.
class HealSprite {
public:
    HealSprite() = default;

    void Spawn();
    void Reset();
    bool IsLive() const { return m_live; }
    void SetLive(bool live) { m_live = live; }
    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void Update();
    void UpdateMatrix();
    void Draw();

    float m_riseSpeed = 3.0f;
    DirectX::SimpleMath::Vector2 m_position;   // relative to the astronaut's centre
    DirectX::SimpleMath::Vector2 m_velocity;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
    StageScene* m_stage = nullptr;
    bool m_live = false;
};
