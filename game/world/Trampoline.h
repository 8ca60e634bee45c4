#pragma once
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The 't' square: blocks nothing, throws the astronaut upward whenever their
// boxes overlap and then plays its 40-frame spring animation.
class Trampoline {
public:
    Trampoline() = default;

    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void Init(float x, float y, bool active);

    void Update();
    void LateUpdate();
    void Draw();

    // The strip frame shown for the current animation count.
    int CurrentFrame() const { return (m_animationCount * 7) / 40; }

    int m_halfSize = 32;
    float m_power = 40.0f;
    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    bool m_active = true;
    bool m_animating = false;
    int m_animationCount = -1;
    StageScene* m_stage = nullptr;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
};
