/*
 * Runs a walker that patrols between turn markers and shoots at the astronaut from a small pool of
 * bullets. Update reads cells and player straight from the stage and, in this order, turns, tests
 * the aim, walks, fires, moves the bullets and applies their hits. UpdateMatrix has to follow it,
 * as it derives the camera-relative matrices that Draw uses. The bullet texture must be set before
 * Init, which hands it on to the bullets.
 */
#include "game/world/Alien.h"

#include <cmath>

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
constexpr char kTurnMarker = '?';
constexpr char kBulletHitKind = '0';
constexpr int kBulletHitTimer = 3;
constexpr int kHurtFrames = 60;
constexpr int kFrameSide = 32;
// Draw changes the picture whenever the counter is a multiple of this: 0, 7, 14 and so on.
constexpr int kAnimationStep = 7;
}  // namespace

void Alien::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void Alien::SetBulletTexture(const ZqTexture* tileBase) {
    if (tileBase != nullptr) m_bulletTextureBase = tileBase;
}

void Alien::SetPositionLink(Vector2* cellCentre) {
    if (cellCentre != nullptr) m_positionLink = cellCentre;
}

void Alien::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

// The bullets keep the same pointer, so the camera object must outlive the walker, and its
// movement is seen without another call.
void Alien::SetCamera(const Vector2* camera) {
    if (camera == nullptr) return;
    m_camera = camera;
    for (AlienBullet& bullet : m_bullets) bullet.SetCamera(camera);
}

void Alien::SetRange(float range) { m_range = range; }

// Puts the walker at its start, heading right. The active flag, range and aim centre stay as they
// were, so the next Update still tests the earlier aim centre.
void Alien::Init(float x, float y) {
    m_x = x;
    m_y = y;
    m_facing = 1.0f;
    m_direction = kWalkingRight;
    m_frameCounter = 0;
    m_animationFrame = 0;
    for (AlienBullet& bullet : m_bullets) {
        // This also clears the live flag, so no shot outlasts a restart.
        bullet.ResetSpeed();
        bullet.SetTexture(m_bulletTextureBase);
    }
}

void Alien::Update() {
    if (!m_active || m_stage == nullptr) return;
    Player& player = m_stage->m_player;

    // Animation clock; while no rate has been measured it resets every frame.
    ++m_frameCounter;
    if (m_frameCounter > Application::GetInstance().m_fps) {
        m_frameCounter = 0;
        m_animationFrame = 0;
    }

    // Every overlapped marker turns it once, so two at once cancel out.
    const int side = static_cast<int>(m_halfSize);
    for (const MapCell& cell : m_stage->m_cells) {
        if (!cell.IsLive() || cell.GetType() != kTurnMarker) continue;
        const Vector2 c = cell.GetPosition();
        bool apart = true;
        TestBoxes(&apart, m_x, m_y, c.x, c.y, side, side, cell.GetHalfSize(), cell.GetHalfSize(), false);
        if (apart) continue;
        // The else matters: two separate tests would turn it left and straight back right for one
        // marker.
        if (m_direction == kWalkingLeft) {
            m_direction = kWalkingRight;
            m_facing = 1.0f;
        } else if (m_direction == kWalkingRight) {
            m_direction = kWalkingLeft;
            m_facing = -1.0f;
        }
    }

    const Vector2 target = player.GetPosition();
    bool outOfRange = true;
    TestCircles(&outOfRange, m_x, m_y, target.x, target.y, static_cast<int>(m_range),
                static_cast<int>(player.GetHalfSize()), false);

    // The cone tested is the one set by last frame's walk: after a turn the old one holds for a frame.
    bool fire = false;
    if (!outOfRange) {
        const float angle = AngleDegrees(m_x, m_y, target.x, target.y);
        // Walking right gives centre 45 and accepts 0 to 90 degrees; walking left gives 135 and
        // accepts 90 to 180. Both ends count.
        fire = m_aimCentre - m_aimCone / 2.0f <= angle && angle <= m_aimCentre + m_aimCone / 2.0f;
    }

    if (m_direction == kWalkingLeft) {
        m_x -= static_cast<float>(m_walkSpeed);
        m_aimCentre = 180.0f - m_aimCone / 2.0f;
    } else if (m_direction == kWalkingRight) {
        m_x += static_cast<float>(m_walkSpeed);
        m_aimCentre = m_aimCone / 2.0f;
    }

    if (fire) {
        // At most one bullet leaves per update. A target that stays in the cone can empty the pool
        // in five updates; further shots wait until a bullet hits or runs out of life.
        for (AlienBullet& bullet : m_bullets) {
            if (bullet.IsLive()) continue;
            bullet.Fire(m_x, m_y, std::atan2(target.y - m_y, target.x - m_x));
            break;
        }
    }

    // A bullet fired just above moves in this same update, so its first hit test is already one
    // step away from the walker.
    for (AlienBullet& bullet : m_bullets) bullet.Move();

    // Bullets keep flying past a dead player; only their hits are skipped.
    if (!player.IsAlive()) return;
    // Bullets ignore the stage's hit timer: every one that overlaps hits.
    for (AlienBullet& bullet : m_bullets) {
        if (!bullet.IsLive()) continue;
        // The hit boxes are smaller than the pictures: a half size of 16 reaches just 8 units each
        // way.
        const int bulletSide = static_cast<int>(bullet.GetHalfSize() * 0.5f);
        const Vector2 b = bullet.GetPosition();
        const Vector2 p = player.GetPosition();
        bool apart = true;
        TestBoxes(&apart, b.x, b.y, p.x, p.y, bulletSide, bulletSide, static_cast<int>(player.GetHalfSize() * 0.5f),
                  static_cast<int>(player.GetHalfSize()), false);
        if (apart) continue;
        // Frees the slot, so this bullet cannot hit again on the next update and can be fired
        // anew.
        bullet.SetLive(false);
        player.SetOxygen(player.GetOxygen() - bullet.GetDamage());
        m_stage->SetHitTimer(kBulletHitTimer);
        m_stage->SetHit(true, kBulletHitKind);
        player.SetHurtTimer(kHurtFrames);
    }
}

void Alien::UpdateMatrix() {
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 5, m_facing, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
    // Written in world units, without the camera offset, so the linked centre follows the walker.
    if (m_positionLink != nullptr) *m_positionLink = Vector2(m_x, m_y);
    for (AlienBullet& bullet : m_bullets) bullet.UpdateMatrix();
}

void Alien::Draw() {
    if (m_active) {
        // Stepped here, once per drawn frame: under the menu the sheet keeps turning.
        if (m_frameCounter % kAnimationStep == 0) {
            m_animationFrame = objectsprite::NextStripFrame(m_animationFrame, m_texture, kFrameSide);
        }
        // The scope closes with this block, because the bullets below draw with matrices of their
        // own.
        SpriteTransformScope scope(m_world);
        const int side = static_cast<int>(m_size);
        // The pictures lie side by side: frame 3 is cut from x 96.
        const Rectangle source(static_cast<long>(m_animationFrame) * kFrameSide, 0, kFrameSide, kFrameSide);
        objectsprite::Draw(m_texture, 0, 0, side, side, source, Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    for (AlienBullet& bullet : m_bullets) bullet.Draw();
}
