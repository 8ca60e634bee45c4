#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The 'S' hazard: swells up to three times its size while the astronaut is
// near and, once touched, drains 5 oxygen a second for five seconds.
class Skull {
public:
    static constexpr int kResting = 0;
    static constexpr int kNear = 1;

    Skull() = default;
    ~Skull() = default;

    void SetStage(StageScene* stage);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetPositionLink(DirectX::SimpleMath::Vector2* cellCentre);
    void SetTexture(const ZqTexture* texture);
    void Init(float x, float y);

    void Update();
    void CheckHit();
    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    float m_scale = 1.0f;
    int m_state = kResting;
    bool m_active = true;
    float m_halfSize = 27.0f;
    float m_size = 54.0f;
    float m_damage = 5.0f;
    bool m_contact = false;
    bool m_strike = false;
    int m_contactCount = 0;
    int m_animationCount = 0;
    int m_animationFrame = 0;
    float m_range = 300.0f;
    int m_tickCount = 0;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;
    DirectX::SimpleMath::Vector2* m_positionLink = nullptr;
    HelperBundle m_helpers;
};
