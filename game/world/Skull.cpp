/*
 * Watches the astronaut's distance, swells when he is near and takes oxygen in timed strikes once
 * touched. Update picks the state and animation frame and calls CheckHit; UpdateMatrix grows or
 * shrinks the scale according to that state, and the scale in turn widens the circle that the next
 * CheckHit tests. Strikes go straight to the stage's player and are announced through the stage's
 * hit flag.
 */
#include "game/world/Skull.h"

#include "framework/CollisionHelpers.h"
#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr char kHitKind = 'S';
constexpr int kHitTimer = 3;
constexpr int kHurtFrames = 60;
constexpr int kStrikeEvery = 60;
// Strikes fall at counts 60, 120, 180, 240 and 300, so one full drain costs five times m_damage,
// 25 oxygen at the default 5.
constexpr int kContactFrames = 300;
constexpr int kTickWrap = 120;
constexpr double kSwellStep = 0.02;
constexpr float kMinScale = 1.0f;
constexpr float kMaxScale = 3.0f;
constexpr int kFrameWidth = 52;
constexpr int kFrameHeight = 54;
}  // namespace

void Skull::SetStage(StageScene* stage) { m_stage = stage; }
void Skull::SetCamera(const Vector2* camera) { m_camera = camera; }
void Skull::SetPositionLink(Vector2* cellCentre) { m_positionLink = cellCentre; }
void Skull::SetTexture(const ZqTexture* texture) { m_texture = texture; }

void Skull::Init(float x, float y) {
    // The contact and tick counts carry over: an interrupted drain resumes at the next touch.
    m_x = x;
    m_y = y;
    m_scale = 1.0f;
    m_state = kResting;
    m_animationCount = 0;
    m_animationFrame = 0;
    // With the count left at, say, 130, the next touch goes on from 131 and strikes at 180.
    m_contact = false;
    m_strike = false;
}

void Skull::Update() {
    if (!m_active || m_stage == nullptr) return;
    const Player& player = m_stage->m_player;

    ++m_animationCount;
    if (m_animationCount % 7 == 0) ++m_animationFrame;

    const Vector2 p = player.GetPosition();
    bool far = true;
    TestCircles(&far, m_x, m_y, p.x, p.y, static_cast<int>(m_range), static_cast<int>(player.GetHalfSize()), false);
    if (!far) {
        // Frames 8 to 11 play once, then 12 is held.
        m_state = kNear;
        if (m_animationFrame <= 7) m_animationFrame = 8;
        if (m_animationFrame > 11) m_animationFrame = 12;
    } else {
        m_state = kResting;
        // Resting loops frames 0 to 6; leaving the near pose, at 8 to 12, restarts at 0.
        if (m_animationFrame > 6) m_animationFrame = 0;
    }

    CheckHit();
}

void Skull::CheckHit() {
    if (!m_active || m_stage == nullptr) return;
    Player& player = m_stage->m_player;
    // Returning before the counters means a drain pauses, rather than ends, while he is not alive.
    if (!player.IsAlive()) return;

    const Vector2 p = player.GetPosition();
    bool apart = true;
    // The reach grows with the swelling, from 27 at scale 1 to 81 at scale 3, while the astronaut
    // counts as a circle of 32 - 20 = 12.
    TestCircles(&apart, m_x, m_y, p.x, p.y, static_cast<int>(m_halfSize * m_scale),
                static_cast<int>(player.GetHalfSize() - 20.0f), false);

    ++m_tickCount;
    if (m_tickCount > kTickWrap) m_tickCount = 0;

    if (!apart) {
        m_contact = true;
        // Renewed on every touching frame, which also holds off the saw, as it skips its test
        // while this timer runs.
        m_stage->SetHitTimer(kHitTimer);
        if (m_tickCount % 10 == 0) m_stage->SetHit(true, kHitKind);
    }

    // A touch starts a drain that runs on after the astronaut has left.
    if (m_contact) {
        ++m_contactCount;
        if (m_contactCount % kStrikeEvery == 0) m_strike = true;
        if (m_contactCount > kContactFrames) {
            m_contact = false;
            m_contactCount = 0;
        }
    }

    if (m_strike) {
        player.SetOxygen(player.GetOxygen() - m_damage);
        m_stage->SetHit(true, kHitKind);
        player.SetHurtTimer(kHurtFrames);
        m_strike = false;
    }
}

void Skull::UpdateMatrix() {
    if (m_state == kNear) {
        // About 100 calls take the scale from 1 to 3.
        m_scale = static_cast<float>(m_scale + kSwellStep);
        if (m_scale > kMaxScale) m_scale = kMaxScale;
    } else if (m_state == kResting) {
        m_scale = static_cast<float>(m_scale - kSwellStep);
        if (m_scale < kMinScale) m_scale = kMinScale;
    }
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 5, m_scale, m_scale, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
    if (m_positionLink != nullptr) *m_positionLink = Vector2(m_x, m_y);
}

void Skull::Draw() {
    if (!m_active) return;
    SpriteTransformScope scope(m_world);
    const int side = static_cast<int>(m_size);
    objectsprite::Draw(m_texture, 0, 0, side, side, Rectangle(m_animationFrame * kFrameWidth, 0, kFrameWidth, kFrameHeight),
                       Color(1.0f, 1.0f, 1.0f, 1.0f));
}
