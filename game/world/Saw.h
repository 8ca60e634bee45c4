/*
 * Holds the state of one stationary hazard: where it is, how far it reaches, how much it hurts and
 * how far its animation has run. The camera, stage and picture are borrowed and must outlive it.
 */
#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The '@' hazard: a spinning blade fixed in its square, 3 oxygen a touch.
class Saw {
public:
    Saw() = default;

    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetPositionLink(DirectX::SimpleMath::Vector2* cellCentre);
    void SetTexture(const ZqTexture* texture);
    void SetStage(StageScene* stage);
    void Init(float x, float y);

    void Update();
    void CheckHit();
    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    // Checked by Draw alone; Init sets it again.
    bool m_active = true;
    float m_halfSize = 32.0f;
    float m_size = 64.0f;
    float m_damage = 3.0f;
    int m_frameCounter = 0;
    int m_animationFrame = 0;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    // Optional: when set, UpdateMatrix writes the saw's position here.
    DirectX::SimpleMath::Vector2* m_positionLink = nullptr;
    StageScene* m_stage = nullptr;
    HelperBundle m_helpers;
};
