/*
 * Moves the astronaut one frame at a time: Update reads Space, tests the planned move against the
 * stage's cells, then adds the corrected velocity to the position and aims the camera.
 * UpdateMatrix and Draw come after it, once the camera is final. The Space latch and the hit state
 * live in the stage, so this code and the stage share them. Death and the goal warp are flags set
 * along the way, which Update turns into a restart or a change of scene.
 */
#include "game/world/Player.h"

#include <algorithm>

#include "framework/MathHelpers.h"
#include "framework/SoundHelper.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/world/JetParticle.h"
#include "game/world/MapCell.h"
#include "game/world/StageScene.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// Both the length of the warp and the divisor of its fade in Draw.
constexpr int kWarpFrames = 120;
constexpr int kClearScene = 9;
// Spent once per solid cell in the astronaut's height band, not once per frame: with five such
// cells a cling lasts about 60 frames.
constexpr int kClingFrames = 300;
constexpr int kHurtFrames = 60;
constexpr int kJumpVolume = 20;

// The high bit means the key is down at this moment; the other bits are ignored.
bool KeyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

Player::Player() = default;

// Defined here, where JetParticle is a complete type, because destroying the owned puffs needs its
// full definition.
Player::~Player() = default;

// Like the four link setters below, this ignores null: a link can be replaced but not cleared. The
// pointers are borrowed.
void Player::SetGame(Game* game) {
    if (game != nullptr) m_game = game;
}

void Player::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

void Player::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void Player::SetCameraTarget(Vector2* camera) {
    if (camera != nullptr) m_camera = camera;
}

void Player::SetJetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_jetTexture = texture;
}

void Player::Reset() {
    // Every map starts the astronaut here, in the air with both jumps used:
    // it can jump only once it has landed.
    m_position = Vector2(0.0f, 0.0f);
    m_velocity = Vector2(m_speed, 0.0f);
    m_scale = {1.0f, 1.0f, 1.0f};
    m_direction = PlayerDirection::Right;
    m_oxygen = 200.0f;
    m_jumping = true;
    m_doubleJumped = true;
    m_clinging = false;
    m_onPlatform = false;
    m_alive = true;
    m_goalWarp = false;
    m_insideBlackHole = false;
    m_blackHoleExit = false;
    m_hurtTimer = 0;
    m_rotation = 0.0f;
    m_jets.clear();
}

void Player::SetHurtTimer(int frames) {
    m_hurtTimer = frames;
    m_smokeCountdown = 0;  // the first puff comes at once
}

void Player::SetPosition(float x, float y) { m_position = Vector2(x, y); }

// The sign of m_scale.x mirrors the picture. Turning also sets vertical speed to zero; a value
// that is neither Right nor Left is stored but changes neither scale nor velocity.
void Player::SetDirection(int direction) {
    m_direction = direction;
    if (direction == PlayerDirection::Right) {
        m_scale.x = 1.0f;
        m_velocity = Vector2(m_speed, 0.0f);
    } else if (direction == PlayerDirection::Left) {
        m_scale.x = -1.0f;
        m_velocity = Vector2(-m_speed, 0.0f);
    }
}

void Player::ClearJumpFlags() {
    m_jumping = false;
    m_doubleJumped = false;
}

void Player::Update() {
    if (m_stage == nullptr || m_camera == nullptr) return;
    if (m_alive) {
        if (m_goalWarp) {
            // The warp holds everything still: no move, no collision, no drain, no jet.
            ++m_warpCounter;
            if (m_warpCounter >= kWarpFrames) {
                m_goalWarp = false;
                m_warpCounter = 0;
                m_stage->ChangeScene(kClearScene);
            }
            return;
        }
        // The order matters: HandleJump settles this frame's velocity, CollideWithMap looks ahead
        // along it and corrects it, and only then is it added to the position.
        HandleJump();
        CollideWithMap();
        m_position.x += m_velocity.x;
        m_position.y += m_velocity.y;
        *m_camera = Vector2(m_position.x, m_position.y + 150.0f);
        // Exactly 0 is still alive; the next drain ends the attempt a frame later.
        if (m_oxygen < 0.0f) {
            m_alive = false;
            m_stage->Restart();
        }
        m_oxygen -= m_oxygenDrain;
    }

    if ((m_jumping || m_doubleJumped) && !m_onPlatform && m_hurtTimer <= 0) {
        for (int i = 0; i < 3; ++i) SpawnJet(false);
    }
    if (m_hurtTimer > 0 && m_smokeCountdown <= 0) {
        SpawnJet(true);
        // The countdown drops by one in this same frame, so a period of 5 gives a puff every fifth
        // frame.
        m_smokeCountdown = m_smokePeriod;
    }
    m_smokeCountdown = std::max(m_smokeCountdown - 1, 0);
    m_hurtTimer = std::max(m_hurtTimer - 1, 0);

    // The puffs live in world pixels; this turns them into screen pixels under
    // the camera that this frame's clamp will leave.
    const float y = m_position.y;
    // With a camera maximum of 1000 and y = 900, the camera was just set to 1050 and d is 50, so
    // the offset is -1000: exactly minus the clamped camera. Between the limits d stays 0.
    float d = 0.0f;
    if (y >= m_stage->m_cameraMaxY - 150.0f) {
        d = y + 150.0f - m_stage->m_cameraMaxY;
    } else if (y <= m_stage->m_cameraMinY - 150.0f) {
        d = y + 150.0f - m_stage->m_cameraMinY;
    }
    const Vector2 offset(0.0f, d - m_camera->y);
    for (const std::unique_ptr<JetParticle>& jet : m_jets) jet->Update(offset);
    std::erase_if(m_jets, [](const std::unique_ptr<JetParticle>& jet) { return !jet->IsLive(); });
}

void Player::SpawnJet(bool smoke) {
    // The signed scale puts the puffs behind the astronaut: 15 pixels to the left when it faces
    // right, to the right when it faces left.
    const float f = m_scale.x;
    auto jet = std::make_unique<JetParticle>();
    jet->SetTexture(m_jetTexture);
    if (smoke) {
        const float r = Random01();
        jet->Spawn(m_position.x - 15.0f * f, m_position.y - 15.0f, -r * f, -3.0f, 0.5f * f, 0.5f, 1.0f, 1.04f,
                   1.04f, 1.0f, Color(1.0f, 0.1f, 0.1f, 0.8f), Color(0.02f, 0.04f, 0.04f, 0.97f), 180.0f, 5.0f,
                   0.5f, true);
    } else {
        const float r1 = Random01();
        const float r2 = Random01();
        jet->Spawn(m_position.x - 15.0f * f, m_position.y + 2.0f * r2 - 15.0f, -3.0f * r1 * f, -5.0f, 0.4f * f,
                   0.4f, 1.0f, 1.07f, 1.07f, 1.0f, Color(0.1f, 0.1f, 1.0f, 1.0f), Color(1.2f, 1.0f, 0.8f, 0.87f),
                   0.0f, 5.0f, 0.4f, true);
    }
    m_jets.push_back(std::move(jet));
}

void Player::HandleJump() {
    if (m_clinging) {
        m_velocity.y = 0.0f;
    } else {
        // Gravity comes before the key test, because a held Space leaves the method early and the
        // astronaut must still fall.
        m_velocity.y -= m_gravity;
    }
    if (KeyDown(VK_SPACE)) {
        // One action per press: the latch holds until Space is let go.
        if (m_stage->m_spaceLatch) return;
        if (m_onPlatform) {
            // A ride replaced the run speed with the platform's own, so leaving it has to restore
            // the run.
            if (m_direction == PlayerDirection::Right) m_velocity.x = m_speed;
            if (m_direction == PlayerDirection::Left) m_velocity.x = -m_speed;
            m_onPlatform = false;
        }
        if (!m_jumping) {
            m_velocity.y = m_jumpPower;
            m_jumping = true;
            m_doubleJumped = false;
            m_clingTimer = 0;  // ends a cling in this frame's upkeep: a wall jump
            SoundHelper().Play(m_stage->m_jumpSound, kJumpVolume, false, false);
        } else if (!m_doubleJumped) {
            // The speed is set, not added to, so the second jump is equally strong whether the
            // astronaut is rising or falling.
            m_velocity.y = m_jumpPower;
            m_doubleJumped = true;
            SoundHelper().Play(m_stage->m_jumpSound, kJumpVolume, false, false);
        }
        // Set even when no jump was left, so a key held through a fall does not fire on landing.
        m_stage->m_spaceLatch = true;
    } else {
        m_stage->m_spaceLatch = false;
    }
}

// While the hit timer runs the whole amount is dropped, though the caller's knock-back still
// applies. Oxygen may go below zero here; Update is what ends the attempt.
void Player::Damage(float amount, char kind) {
    if (m_stage->m_hitTimer != 0) return;
    m_oxygen -= amount;
    // About a second without contact damage, as the frame rate was measured.
    m_stage->SetHitTimer(Application::GetInstance().m_fps);
    m_stage->SetHit(true, kind);
}

// Looks one step ahead and handles each cell in two parts: top and underside if the columns
// overlap, then sides if the height bands overlap. Responses write straight to position and
// velocity, so when several cells touch, the later one in m_cells has the last word.
void Player::CollideWithMap() {
    const float h = m_halfSize;
    const float w = h - 20.0f;
    // Taken once: the responses below move the astronaut, but every cell is
    // tested against where it stood and where it was heading at the start.
    const float L = m_position.x - w;
    const float R = m_position.x + w;
    const float B = m_position.y - h;
    const float T = m_position.y + h;
    const float movedL = L + m_velocity.x;
    const float movedR = R + m_velocity.x;
    const float movedB = B + m_velocity.y;
    const float movedT = T + m_velocity.y;
    const float kb = m_knockBack;

    for (const MapCell& cellRef : m_stage->m_cells) {
        const MapCell* cell = &cellRef;
        if (IsPassThroughCell(cell)) continue;
        // Tested per cell, so a hit raised by an earlier cell already counts for the rest of the
        // loop. Skipped cells give no landing, no wall and no upkeep.
        if (m_stage->m_hit && (m_stage->m_hitKind == 'D' || m_stage->m_hitKind == 'E')) continue;
        if (m_insideBlackHole) continue;
        if (!cell->IsLive()) continue;

        const Vector2 c = cell->GetPosition();
        const float half = static_cast<float>(cell->GetHalfSize());
        const float cL = c.x - half;
        const float cR = c.x + half;
        const float cB = c.y - half;
        const float cT = c.y + half;
        const char type = cell->GetType();
        const bool platform = type == 'M' || type == 'U';

        if (R > cL && cR > L) {
            // A landing means the cell's top edge lies strictly between the feet and head of the
            // moved body. With the top at 32, feet at 30 and head at 90 land. This is tested
            // before the underside, so it wins if both hold.
            if (cT > movedB && movedT > cT) {
                OnTileContact(cell);
                // Contact with another kind of cell ends a ride; OnTileContact has just set the
                // flag for platforms.
                if (!platform) m_onPlatform = false;
            } else if (movedT > cB && cB > movedB) {
                const float bottom = cB;
                switch (type) {
                case 'D':
                    m_position.y = bottom - h;
                    m_velocity.y = -kb;
                    Damage(2.0f, type);
                    break;
                case 'E':
                    m_position.y = bottom - h;
                    m_velocity.y = -kb;
                    Damage(5.0f, type);
                    break;
                // Platforms are solid from above only, so the astronaut can jump up through them.
                case 'M':
                case 'U':
                    break;
                case 'P':
                    m_goalWarp = true;
                    m_position = Vector2(c.x, c.y - 20.0f);
                    break;
                default:
                    m_position.y = bottom - h;
                    m_velocity.y = 0.0f;
                    break;
                }
                if (!platform) m_onPlatform = false;
            }
        }

        // Both tests are strict: an astronaut resting on a floor has its feet exactly at that
        // floor's top, so the floor is outside the band and cannot act as a wall.
        if (!(T > cB && cT > B)) continue;

        const bool rightWall = movedR > cL && cL > movedL;
        const bool leftWall = !rightWall && cR > movedL && movedR > cR;
        if (rightWall || leftWall) {
            // A wall on the right turns the astronaut to face left, and the other way about.
            const float edge = rightWall ? c.x - 16.0f : c.x + 16.0f;
            // The centre ends 16 + h from the cell's centre, and the body reaches h - 20 sideways,
            // so its near side is 36 away. That clears a half size of 32 by 4 pixels, and a
            // motionless cling does not touch the wall again and renew its timer.
            const float side = rightWall ? -1.0f : 1.0f;
            const int away = rightWall ? PlayerDirection::Left : PlayerDirection::Right;
            switch (type) {
            case 'D':
                m_position.x = edge + side * h;
                m_scale.x = side;
                m_direction = away;
                m_clinging = false;
                m_clingTimer = -1;  // the upkeep at once swaps the knock-back for the run speed
                m_velocity.x = side * kb * 0.5f;
                m_velocity.y = -kb;
                Damage(2.0f, type);
                break;
            case 'E':
                m_position.x = edge + side * h;
                m_scale.x = side;
                m_direction = away;
                m_velocity.x = side * kb * 0.5f;
                m_velocity.y = -kb;
                Damage(5.0f, type);
                break;
            case 'M':
            case 'U':
                break;
            case 'P':
                m_goalWarp = true;
                m_position = Vector2(c.x, c.y - 20.0f);
                break;
            default:
                m_position.x = edge + side * h;
                m_scale.x = side;
                m_direction = away;
                // From the next frame HandleJump holds vertical speed at zero, so the astronaut
                // hangs on the wall.
                m_clingTimer = kClingFrames;
                m_clinging = true;
                break;
            }
            if (!platform) m_onPlatform = false;
        }

        // Upkeep for every solid cell in the astronaut's height band, touched or not:
        // so a cling runs out sooner the more solid cells share its band.
        if (m_onPlatform) {
            m_jumping = false;
            m_doubleJumped = false;
        }
        if (m_clinging) {
            --m_clingTimer;
            m_velocity.x = 0.0f;
            m_jumping = false;
            m_doubleJumped = false;
        }
        // Ends a cling that ran out or was jumped from. The direction already points away from the
        // wall, so the run leads off it. m_jumping is set but m_doubleJumped is clear, which
        // leaves one jump in the air. The timer stays negative, so later solid cells in the band
        // repeat this until a jump or a new wall sets it.
        if (!m_onPlatform && m_clingTimer < 0) {
            if (m_direction == PlayerDirection::Right) m_velocity.x = m_speed;
            if (m_direction == PlayerDirection::Left) m_velocity.x = -m_speed;
            m_clinging = false;
            m_jumping = true;
        }
    }

    // While the hit lasts, both timers are rewound each frame: red smoke comes every frame, and
    // the 60 hurt frames run down only afterwards.
    if (m_stage->m_hit) {
        m_hurtTimer = kHurtFrames;
        m_smokeCountdown = 0;
    }
    if (m_insideBlackHole) {
        m_rotation += 3.0f;
        m_velocity = Vector2(0.0f, 0.0f);
        m_scale.x *= 0.99f;
        m_scale.y *= 0.99f;
        m_scale.z *= 0.99f;
    }
    // The flag is good for one pass and must be set again before the next Update for the spin and
    // shrink to go on.
    m_insideBlackHole = false;
}

// Handles a landing. In each case but the goal, the feet are put exactly on the cell's top; the
// kinds differ in the velocity they leave.
void Player::OnTileContact(const MapCell* cell) {
    const Vector2 c = cell->GetPosition();
    const float top = c.y + static_cast<float>(cell->GetHalfSize());
    const float h = m_halfSize;
    switch (cell->GetType()) {
    case 'D':
        m_position.y = top + h;
        m_velocity.y = m_knockBack * 0.5f;
        Damage(2.0f, 'D');
        break;
    case 'E':
        m_position.y = top + h;
        // Landing on this kind costs 2, against 5 from the side or below.
        Damage(2.0f, 'E');
        m_velocity.y = m_bouncePower;
        break;
    case 'M': {
        // A platform that reversed at the end of its step already reports its
        // new direction; the rider still moved with the old one.
        m_onPlatform = true;
        const float vx = cell->GetMoverVelocityX();
        // If a platform moving right at 2 has just turned, it reports -2, and the rider gets 2.
        m_velocity.x = cell->HasMoverTurned() ? -vx : vx;
        m_velocity.y = 0.0f;
        m_position.y = top + h;
        m_jumping = false;
        break;
    }
    case 'U': {
        m_onPlatform = true;
        const float vy = cell->GetMoverVelocityY();
        // The rider's speed is 1 below the platform's: 1 when it rises at 2, -3 when it sinks at
        // 2. Each new contact sets the height afresh.
        m_velocity.y = cell->HasMoverTurned() ? -vy - 1.0f : vy - 1.0f;
        m_velocity.x = 0.0f;
        m_position.y = top + h;
        m_jumping = false;
        break;
    }
    case 'P':
        // The warp itself starts with the next Update.
        m_goalWarp = true;
        m_position = Vector2(c.x, c.y - 20.0f);
        m_velocity = Vector2(0.0f, 0.0f);
        break;
    default:
        m_velocity.y = 0.0f;
        m_position.y = top + h;
        // m_doubleJumped can stay as it is, since the next first jump clears it.
        m_jumping = false;
        break;
    }
}

void Player::UpdateMatrix() {
    // Without a camera the world position is used as the screen position.
    const Vector2 camera = m_camera != nullptr ? *m_camera : Vector2();
    MakeTransform(&m_world, 7, m_scale.x, m_scale.y, m_scale.z, m_rotation, m_position.x - camera.x,
                  m_position.y - camera.y);
}

void Player::Draw() {
    if (!m_goalWarp) {
        // Puffs are drawn first, so they lie behind the astronaut, and they still show after its
        // death.
        for (const std::unique_ptr<JetParticle>& jet : m_jets) jet->Draw();
    }
    if (!m_alive) return;
    SpriteTransformScope scope(m_world);
    const Vector2 pivot(0.5f, 0.5f);
    ZqSpriteShader& shader = ZqShaderManager::GetInstance().m_spriteShader;
    if (!m_goalWarp) {
        const Rectangle source(0, 0, 480, 480);
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        shader.DrawTex(m_texture, 0, 0, 70, 70, &source, &white, &pivot);
    } else {
        // Two frames side by side, switching every 20 frames, fading out in blue.
        const int sx = m_warpCounter % 40 <= 20 ? 0 : 480;
        const Rectangle source(sx, 0, 480, 480);
        // Falls from 1 towards 0: at counter 30 it is 0.75. Blue stays at 1, so the picture turns
        // bluer as it fades.
        const float g = static_cast<float>(kWarpFrames - m_warpCounter) / static_cast<float>(kWarpFrames);
        const Color fade(g, g, 1.0f, g);
        // The warp picture sits in the texture slot right after the normal one, so m_texture must
        // point into an array.
        shader.DrawTex(m_texture != nullptr ? m_texture + 1 : nullptr, 0, 0, 70, 70, &source, &fade, &pivot);
    }
}
