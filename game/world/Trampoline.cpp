/*
 * Bounces the astronaut off a square pad and plays a short strip animation after each contact.
 * Init places the pad and sets whether it is active; an inactive one skips all per-frame work.
 * Update changes the player held by the stage directly, LateUpdate builds the camera-relative
 * matrix, and Draw uses that matrix with the frame chosen from the animation count.
 */
#include "game/world/Trampoline.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr int kAnimationFrames = 40;
constexpr int kStripFrameSide = 28;
}  // namespace

void Trampoline::SetStage(StageScene* stage) { m_stage = stage; }
void Trampoline::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Trampoline::SetCamera(const Vector2* camera) { m_camera = camera; }

void Trampoline::Init(float x, float y, bool active) {
    m_x = x;
    m_y = y;
    m_active = active;
    m_animating = false;
    m_animationCount = 0;
}

void Trampoline::Update() {
    if (!m_active || m_stage == nullptr) return;
    Player& player = m_stage->m_player;
    const Vector2 p = player.GetPosition();
    const float h = player.GetHalfSize() - 20.0f;
    const float t = static_cast<float>(m_halfSize);
    if (m_y + t > p.y - h && p.y + h > m_y - t && m_x + t > p.x - h && p.x + h > m_x - t) {
        // Lifts the player until the boxes just touch. The overlap test is strict, so resting edge
        // to edge is not a new contact.
        player.SetPosition(m_x, m_y + t + h);
        // With the default power of 40 the upward speed is 20.
        player.m_velocity.y = m_power - 20.0f;
        player.ClearJumpFlags();
        m_animating = true;
        m_animationCount = 0;
    }
    if (m_animating) {
        ++m_animationCount;
        // The count shown stays below 40, so the strip frame runs from 0 to 39 * 7 / 40 = 6.
        if (m_animationCount >= kAnimationFrames) {
            m_animationCount = 0;
            m_animating = false;
        }
    }
}

void Trampoline::LateUpdate() {
    if (!m_active) return;
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
}

void Trampoline::Draw() {
    if (!m_active) return;
    SpriteTransformScope scope(m_world);
    objectsprite::Draw(m_texture, 0, 0, 2 * m_halfSize, 2 * m_halfSize,
                       Rectangle(CurrentFrame() * kStripFrameSide, 0, kStripFrameSide, kStripFrameSide),
                       Color(1.0f, 1.0f, 1.0f, 1.0f));
}
