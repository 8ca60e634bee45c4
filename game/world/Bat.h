#pragma once
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The 'B' hazard: hangs at home, wakes when the astronaut comes near, chases it
// and flies home when it gets away. A strike costs 10 oxygen once a second.
class Bat {
public:
    static constexpr int kHanging = 0;
    static constexpr int kSettling = 1;
    static constexpr int kWaking = 2;
    static constexpr int kTakingOff = 3;
    static constexpr int kFlying = 4;

    Bat() = default;

    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void Init(float x, float y);

    void Update();
    void CheckHit();
    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_homeX = 0.0f;
    float m_homeY = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    float m_facing = 1.0f;
    int m_state = kHanging;
    bool m_active = true;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    int m_speed = 5;
    float m_halfSize = 30.0f;
    float m_drawWidth = 92.0f;
    float m_drawHeight = 60.0f;
    int m_animationCount = 0;
    float m_range = 300.0f;
    int m_damage = 10;
    char m_hitKind = 0;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;

private:
    void Strike();
};
