/*
 * Takes oxygen from the astronaut while he overlaps a fixed box, and plays a looping strip of
 * frames there. Update advances the frame counter and tests for a hit, UpdateMatrix places the
 * picture relative to the camera, and Draw steps the animation from that same counter. Damage goes
 * straight to the stage's player, and the stage's hit timer sets the pace.
 */
#include "game/world/Saw.h"

#include "framework/CollisionHelpers.h"
#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/Application.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr char kHitKind = '@';
constexpr int kHitTimer = 3;
constexpr int kFrameSide = 38;
constexpr int kAnimationStep = 7;
}  // namespace

void Saw::SetCamera(const Vector2* camera) {
    // A null camera is ignored, so an earlier one stays in use.
    if (camera != nullptr) m_camera = camera;
}
void Saw::SetPositionLink(Vector2* cellCentre) { m_positionLink = cellCentre; }
void Saw::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Saw::SetStage(StageScene* stage) { m_stage = stage; }

void Saw::Init(float x, float y) {
    m_x = x;
    m_y = y;
    m_active = true;
    m_frameCounter = 0;
    m_animationFrame = 0;
}

void Saw::Update() {
    ++m_frameCounter;
    if (m_frameCounter > Application::GetInstance().m_fps) {
        m_frameCounter = 0;
        m_animationFrame = 0;
    }
    CheckHit();
}

void Saw::CheckHit() {
    if (m_stage == nullptr) return;
    Player& player = m_stage->m_player;
    // The stage lowers this timer before its cells run, so a hit that sets 3 is followed by two
    // spared updates, at 2 and 1.
    if (!player.IsAlive() || m_stage->m_hitTimer > 0) return;
    // The blade's box reaches beyond its 32-pixel cell.
    const int side = static_cast<int>(static_cast<double>(m_halfSize) * 1.2);
    const Vector2 p = player.GetPosition();
    bool apart = true;
    TestBoxes(&apart, m_x, m_y, p.x, p.y, side, side, static_cast<int>(player.GetHalfSize() * 0.5f),
              static_cast<int>(player.GetHalfSize()), false);
    if (apart) return;
    player.SetOxygen(player.GetOxygen() - m_damage);
    m_stage->SetHitTimer(kHitTimer);
    m_stage->SetHit(true, kHitKind);
}

void Saw::UpdateMatrix() {
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
    if (m_positionLink != nullptr) *m_positionLink = Vector2(m_x, m_y);
}

void Saw::Draw() {
    if (!m_active) return;
    // Zero is a multiple of 7 too, so the strip also steps right after the counter wraps; with
    // m_fps at 60 the steps fall at 0, 7 and so on to 56.
    if (m_frameCounter % kAnimationStep == 0) {
        m_animationFrame = objectsprite::NextStripFrame(m_animationFrame, m_texture, kFrameSide);
    }
    SpriteTransformScope scope(m_world);
    const int side = static_cast<int>(m_size * 1.5f);
    // Frames past the sheet's end wrap in the sampler.
    const Rectangle source(static_cast<long>(m_animationFrame) * kFrameSide, 0, kFrameSide, kFrameSide);
    objectsprite::Draw(m_texture, 0, 0, side, side, source, Color(1.0f, 1.0f, 1.0f, 1.0f));
}
