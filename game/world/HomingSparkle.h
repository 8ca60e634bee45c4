#pragma once
#include "platform/SimpleMath.h"

class StageScene;

// A glowing dot the heal companion sends to the astronaut; re-aims every frame.
class HomingSparkle {
public:
    HomingSparkle() = default;

    void Spawn(float x, float y);
    void Reset();
    bool IsLive() const { return m_live; }
    void SetStage(StageScene* stage);
    void Update();
    void UpdateMatrix();
    void Draw();

    float m_radius = 5.0f;
    float m_speed = 10.0f;
    DirectX::SimpleMath::Vector2 m_position;
    DirectX::SimpleMath::Vector2 m_velocity;
    DirectX::SimpleMath::Matrix m_world;
    bool m_live = false;
    float m_angle = 0.0f;   // radians, the last heading
    StageScene* m_stage = nullptr;
};
