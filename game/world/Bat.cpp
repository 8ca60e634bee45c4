/*
 * Drives a bat through resting, waking, chasing and returning, with one counter that both times
 * the states and picks the picture. Update first advances the counter, then chooses state and
 * velocity from the astronaut's distance, lets CheckHit cancel that velocity, and moves last.
 * Strikes go through the stage's hit timer, so a running cooldown blocks the damage but not the
 * stop. UpdateMatrix and Draw then use the resulting position and counter.
 */
#include "game/world/Bat.h"

#include <cmath>

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/Application.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr int kHurtFrames = 60;
constexpr int kFrameWidth = 46;
constexpr int kFrameHeight = 30;

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// Null is accepted here; Update and CheckHit then do nothing.
void Bat::SetStage(StageScene* stage) { m_stage = stage; }
void Bat::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Bat::SetCamera(const Vector2* camera) { m_camera = camera; }

void Bat::Init(float x, float y) {
    // The state is kept: a restart puts the bat home but does not calm it.
    m_x = x;
    m_y = y;
    m_homeX = x;
    m_homeY = y;
    m_vx = 0.0f;
    m_vy = 0.0f;
    m_animationCount = 0;
}

void Bat::Update() {
    if (!m_active || m_stage == nullptr) return;
    Player& player = m_stage->m_player;
    int& count = m_animationCount;

    switch (m_state) {
    case kHanging:
        // Runs from 69 down to 21 and starts over, which shows columns 6 to 2. The 0 left by Init
        // jumps to 69 on the first update.
        --count;
        if (count <= 20) count = 69;
        break;
    case kSettling:
        ++count;
        if (count >= 70) {
            count = 69;
            m_state = kHanging;
        }
        break;
    case kWaking:
        // Plays the settling pictures backwards at double speed: from 69 it takes 35 updates to
        // reach 0.
        count -= 2;
        if (count <= 0) {
            count = 0;
            m_state = kTakingOff;
        }
        break;
    default:
        ++count;
        if (count > 70) count = 0;
        break;
    }

    // Reach is measured from home, so a bat far from home still wakes only for a near astronaut.
    const Vector2 p = player.GetPosition();
    // A player half size of 32 would give a reach of 312.
    const float reach = m_range + (player.GetHalfSize() - 20.0f);
    const bool inReach = Distance(m_homeX, m_homeY, p.x, p.y) < reach && !player.m_insideBlackHole;

    if (inReach) {
        // A resting bat must finish waking first. The switch above may have reached kTakingOff in
        // this very update, and then the chase starts at once.
        if (m_state == kHanging || m_state == kSettling || m_state == kWaking) {
            m_state = kWaking;
        } else {
            const float angle = std::atan2(p.y - m_y, p.x - m_x);
            m_vx = std::cos(angle) * static_cast<float>(m_speed);
            m_vy = std::sin(angle) * static_cast<float>(m_speed);
            count += 2;
            m_state = kFlying;
        }
    } else if (Distance(m_x, m_y, m_homeX, m_homeY) > static_cast<float>(m_speed)) {
        // The state does not change on the way home, so a flying bat resumes the chase without
        // waking again.
        const float angle = std::atan2(m_homeY - m_y, m_homeX - m_x);
        m_vx = std::cos(angle) * static_cast<float>(m_speed);
        m_vy = std::sin(angle) * static_cast<float>(m_speed);
        ++count;
    } else if (m_state == kTakingOff) {
        // Waking runs to its end even if the astronaut leaves meanwhile; the bat then settles
        // again from count 0.
        count = 0;
        m_state = kSettling;
    } else if (m_state != kHanging && m_state != kSettling && m_state != kWaking) {
        // Within one step of home it snaps to the exact spot, since another full step could
        // overshoot it.
        m_x = m_homeX;
        m_y = m_homeY;
        m_vx = 0.0f;
        m_vy = 0.0f;
        count = 0;
        m_state = kSettling;
    }

    m_facing = p.x > m_x ? -1.0f : 1.0f;

    // Must stay between choosing the velocity and moving: a hit zeroes the velocity and so holds
    // the bat in place for this update.
    CheckHit();

    m_x += m_vx;
    m_y += m_vy;
}

// Uses m_stage unchecked, so the caller must have tested it.
void Bat::Strike() {
    Player& player = m_stage->m_player;
    player.SetOxygen(player.GetOxygen() - static_cast<float>(m_damage));
    // A second's cooldown; while no rate is measured yet that is 0 and the next test strikes again.
    m_stage->SetHitTimer(Application::GetInstance().m_fps);
    m_stage->SetHit(true, m_hitKind);
    player.SetHurtTimer(kHurtFrames);
}

void Bat::CheckHit() {
    if (m_stage == nullptr) return;
    const Player& player = m_stage->m_player;
    if (player.m_goalWarp) return;

    const Vector2 p = player.GetPosition();
    // Trims 20 units off each side of the player's box: a half size of 32 counts as 12.
    const float ph = player.GetHalfSize() - 20.0f;
    const float pl = p.x - ph;
    const float pr = p.x + ph;
    const float pb = p.y - ph;
    const float pt = p.y + ph;
    const float bl = m_x - m_halfSize;
    const float br = m_x + m_halfSize;
    const float bb = m_y - m_halfSize;
    const float bt = m_y + m_halfSize;
    // The next box is taken once: stopping in the first test does not move it for the second.
    const float nl = bl + m_vx;
    const float nr = br + m_vx;
    const float nb = bb + m_vy;
    const float nt = bt + m_vy;

    // Vertical contact: the boxes overlap in x now, and the player's top or bottom edge lies
    // inside the bat's next box.
    if (br > pl && pr > bl && ((pt > nb && nt > pt) || (nt > pb && pb > nb))) {
        m_vx = 0.0f;
        m_vy = 0.0f;
        if (m_stage->m_hitTimer == 0) Strike();
    }
    // The same with the axes swapped. When both tests hold, a nonzero timer set by the first
    // strike keeps the second from costing oxygen again.
    if (bt > pb && pt > bb && ((nr > pl && pl > nl) || (pr > nl && nr > pr))) {
        m_vx = 0.0f;
        m_vy = 0.0f;
        if (m_stage->m_hitTimer == 0) Strike();
    }
}

void Bat::UpdateMatrix() {
    if (!m_active) return;
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 5, m_facing, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
}

void Bat::Draw() {
    if (!m_active) return;
    // Ten counts share one column: count 69 gives column 6, cut at x 276.
    const int frame = m_animationCount / 10;
    const bool flying = m_state == kTakingOff || m_state == kFlying;
    const int row = flying ? 0 : kFrameHeight;
    SpriteTransformScope scope(m_world);
    objectsprite::Draw(m_texture, 0, 0, static_cast<int>(m_drawWidth), static_cast<int>(m_drawHeight),
                       Rectangle(frame * kFrameWidth, row, kFrameWidth, kFrameHeight), Color(1.0f, 0.5f, 1.0f, 1.0f));
}
