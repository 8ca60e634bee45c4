/*
 * Runs a helper that trails the astronaut and turns its gauge into oxygen. Activate puts it at the
 * astronaut; each Update then moves it, launches a sparkle when the interval is up, and advances
 * the sparkles and the rising heal sprites. UpdateMatrix picks the side it floats on and builds
 * the matrices, so it comes between Update and Draw. Landing sparkles report back through
 * OnSparkleArrived, and the helper leaves only when the gauge is empty and none is in flight, or
 * when the astronaut dies.
 */
#include "game/world/HealCompanion.h"

#include <algorithm>

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"
#include "game/world/PlayerDirection.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr int kFrameCycle = 60;
constexpr int kSheetFrames = 10;
constexpr int kSheetFrameSide = 32;
constexpr int kDrawnSide = 64;

// A direction that is neither left nor right keeps the current facing, so the sprite does not flip
// back.
float FacingOf(int direction, float current) {
    if (direction == PlayerDirection::Right) return 1.0f;
    if (direction == PlayerDirection::Left) return -1.0f;
    return current;
}
}  // namespace

void HealCompanion::SetStage(StageScene* stage) {
    if (stage == nullptr) return;
    m_stage = stage;
    for (HomingSparkle& sparkle : m_sparkles) sparkle.SetStage(stage);
    for (HealSprite& sprite : m_healSprites) sprite.SetStage(stage);
}

void HealCompanion::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void HealCompanion::SetHealTexture(const ZqTexture* texture) {
    if (texture == nullptr) return;
    for (HealSprite& sprite : m_healSprites) sprite.SetTexture(texture);
}

void HealCompanion::Reset() {
    m_gauge = m_gaugeMax;
    // Full counters: a companion fresh from Reset sends its first sparkle at once.
    m_launchCounter = m_launchInterval;
    m_dropCounter = m_dropInterval;
    m_position = Vector2();
    m_velocity = Vector2();
    m_lastPlayerVelocity = Vector2();
    m_previousFacing = 1.0f;
    m_facing = 1.0f;
    m_offset = Vector2();
    m_active = false;
    // Resetting a sparkle reports no arrival, so the count has to be cleared together with the
    // pool.
    m_sparklesInFlight = 0;
    for (HomingSparkle& sparkle : m_sparkles) sparkle.Reset();
    for (HealSprite& sprite : m_healSprites) sprite.Reset();
}

void HealCompanion::Activate() {
    // A second crystal neither refills nor prolongs a companion that is already here.
    if (m_active || m_stage == nullptr) return;
    const Player& player = m_stage->m_player;
    m_position = player.GetPosition();
    m_velocity = Vector2();
    m_lastPlayerVelocity = Vector2();
    m_previousFacing = FacingOf(player.GetDirection(), m_previousFacing);
    // The launch and drop counters are left alone, so a later visit goes on from where they
    // stopped.
    m_gauge = m_gaugeMax;
    m_active = true;
}

// Called by a sparkle from inside the Update loop below, through the stage's m_companion. Each
// launch adds one and each arrival takes one away; if the two got out of step, the helper would
// leave too early or stay with an empty gauge.
void HealCompanion::OnSparkleArrived() { --m_sparklesInFlight; }

void HealCompanion::Update() {
    if (!m_active || m_stage == nullptr) return;
    Player& player = m_stage->m_player;

    // The cycle of 60 is a multiple of the 10 sheet frames, so the animation does not jump when
    // the counter wraps.
    m_frameCounter = (m_frameCounter + 1) % kFrameCycle;
    // When the astronaut dies this frame still runs to its end; the next Update stops at the top.
    m_active = player.IsAlive();

    // The flag is used up here, so the helper jumps to the astronaut once per exit and then
    // follows as usual.
    if (player.m_blackHoleExit) {
        m_position = player.GetPosition();
        player.m_blackHoleExit = false;
    }

    // It follows with the astronaut's movement of the previous frame.
    m_velocity = m_lastPlayerVelocity;
    const Vector2 p = player.GetPosition();
    if (m_velocity.y == 0.0f) {
        // Standing astronaut: sink a pixel a frame to its height, or jump up to it at once.
        m_velocity.y = -1.0f;
        // With the helper at 100 and the astronaut at 90, 90 is not above 99, so it sinks to 99.
        // With the astronaut at 120 it is set to 120 at once.
        if (p.y > m_position.y - 1.0f) {
            m_velocity.y = 0.0f;
            m_position.y = p.y;
        }
    }
    // While a platform moves the astronaut, the helper is lifted to its height if the coming step
    // would leave it lower.
    if (player.IsOnPlatform() && p.y > m_position.y + m_velocity.y && player.GetVelocity().y != 0.0f) {
        m_velocity.y = 0.0f;
        m_position.y = p.y;
    }
    // Stored after this frame's velocity was taken, which is what makes the one-frame delay.
    m_lastPlayerVelocity = player.GetVelocity();
    if (player.m_goalWarp) {
        m_velocity.y = 0.0f;
        m_position = player.GetPosition();
    }

    // UpdateMatrix mirrors the sprite with the previous facing, so it turns one frame after the
    // astronaut.
    m_previousFacing = m_facing;
    m_facing = FacingOf(player.GetDirection(), m_facing);

    m_position.x += m_velocity.x;
    m_position.y += m_velocity.y;

    if (m_gauge > 0.0f) {
        ++m_launchCounter;
        if (m_launchCounter >= m_launchInterval) {
            // Cleared before the search, so when no slot is free the next try comes a full
            // interval later and costs no gauge.
            m_launchCounter = 0;
            auto free = std::find_if(m_sparkles.begin(), m_sparkles.end(),
                                     [](const HomingSparkle& s) { return !s.IsLive(); });
            if (free != m_sparkles.end()) {
                free->Spawn(m_position.x + m_offset.x, m_position.y + m_offset.y);
                // Counted at the launch, not the arrival; it may end up just above the maximum.
                float* oxygen = player.GetOxygenPtr();
                if (*oxygen < static_cast<float>(player.GetMaxOxygen())) *oxygen += 1.0f;
                // The gauge pays for each launch, even when the oxygen is already full.
                m_gauge = std::max(m_gauge - 1.0f, 0.0f);
                ++m_sparklesInFlight;
            }
        }
    } else if (m_sparklesInFlight <= 0) {
        for (HealSprite& sprite : m_healSprites) {
            if (sprite.IsLive()) sprite.SetLive(false);
        }
        m_active = false;
    }

    // Arrivals are counted here, after the test above, so the helper leaves in the frame after the
    // last sparkle lands.
    for (HomingSparkle& sparkle : m_sparkles) sparkle.Update();

    ++m_dropCounter;
    if (m_dropCounter >= m_dropInterval) {
        m_dropCounter = 0;
        // The first idle sprite is started, one per interval; if all are live, this turn passes
        // without one.
        for (HealSprite& sprite : m_healSprites) {
            if (sprite.IsLive()) continue;
            sprite.Spawn();
            break;
        }
    }

    for (HealSprite& sprite : m_healSprites) sprite.Update();
}

void HealCompanion::UpdateMatrix() {
    if (m_stage == nullptr) return;
    const Player& player = m_stage->m_player;
    if (player.IsClinging()) {
        // Below the astronaut while it hangs on a wall.
        m_position = player.GetPosition();
        m_offset = Vector2(0.0f, -m_offsetDistance);
    } else if (player.GetDirection() == PlayerDirection::Right) {
        m_offset = Vector2(-m_offsetDistance, 0.0f);
    } else if (player.GetDirection() == PlayerDirection::Left) {
        m_offset = Vector2(m_offsetDistance, 0.0f);
    }

    // Must follow the choice of offset and come before the matrix, because it may set the offset
    // to zero. The next launch in Update starts from this same offset.
    CheckWallOverlap();

    const Vector2 camera = m_stage->m_camera;
    MakeTransform(&m_world, 5, m_previousFacing, 1.0f, 1.0f, 0.0f, m_position.x + m_offset.x - camera.x,
                  m_position.y + m_offset.y - camera.y);

    for (HomingSparkle& sparkle : m_sparkles) sparkle.UpdateMatrix();
    for (HealSprite& sprite : m_healSprites) sprite.UpdateMatrix();
}

void HealCompanion::CheckWallOverlap() {
    if (m_stage == nullptr) return;
    // Never drawn inside a wall: it then sits on its own position instead.
    const float half = m_halfSize - 20.0f;
    const float cx = m_position.x + m_offset.x;
    const float cy = m_position.y + m_offset.y;
    const float h = m_cellHalfSize;
    for (const MapCell& cell : m_stage->m_cells) {
        if (!cell.IsLive()) continue;
        const char type = cell.GetType();
        if (type != 'W' && type != 'F') continue;
        const Vector2 c = cell.GetPosition();
        // half is 32 - 20 = 12, so the boxes overlap when the centres are less than 44 apart on
        // both axes. cx and cy were fixed before the loop, so clearing m_offset does not disturb
        // the tests that follow.
        if (cy + half > c.y - h && cx + half > c.x - h && c.y + h > cy - half && c.x + h > cx - half) {
            m_offset = Vector2();
        }
    }
}

void HealCompanion::Draw() {
    if (!m_active) return;
    const int frame = m_frameCounter % kSheetFrames;
    {
        SpriteTransformScope scope(m_world);
        // The opacity is the share of the gauge left: 25 of 100 draws at 0.25. At 0 the helper is
        // invisible while its last sparkles still fly.
        objectsprite::Draw(m_texture, 0, 0, kDrawnSide, kDrawnSide,
                           Rectangle(kSheetFrameSide * frame, 0, kSheetFrameSide, kSheetFrameSide),
                           Color(1.0f, 1.0f, 1.0f, m_gauge / m_gaugeMax));
    }
    for (HomingSparkle& sparkle : m_sparkles) sparkle.Draw();
}

void HealCompanion::DrawHealSprites() {
    if (!m_active) return;
    for (HealSprite& sprite : m_healSprites) sprite.Draw();
}
