/*
 * Catches an astronaut within reach, pulls it towards the centre a little on each update, and then
 * throws it out on a random open square. The player's m_insideBlackHole flag is the shared lock:
 * Update sets it on capture and Drop clears it. Drop searches the stage's cells around the row
 * given by SetRow, so that row must match the hole's place in the map. Update also advances the
 * picture that Draw cuts from the sheet.
 */
#include "game/world/BlackHole.h"

#include <algorithm>
#include <cmath>

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/world/ObjectSprite.h"
#include "game/world/PlayerDirection.h"
#include "game/world/StageScene.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;
using DirectX::SimpleMath::Vector3;

namespace {
constexpr int kFramesPerRow = 10;
constexpr int kSheetFrame = 512;
constexpr int kLastRow = StageScene::kRows - 1;
constexpr int kColumns = StageScene::kColumns;
constexpr float kDropSpeed = 7.0f;
}  // namespace

void BlackHole::SetStage(StageScene* stage) { m_stage = stage; }
void BlackHole::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void BlackHole::SetCamera(const Vector2* camera) { m_camera = camera; }
void BlackHole::SetRow(int row) { m_mapRow = row; }

void BlackHole::Init(float x, float y) {
    m_x = x;
    m_y = y;
    m_homeX = x;
    m_homeY = y;
    m_sheetRow = 0;
    m_frameCounter = 0;
}

void BlackHole::Update() {
    if (!m_active || m_stage == nullptr) return;

    ++m_frameCounter;
    // Draw splits these ten updates between two columns, so with two rows the cycle has four
    // pictures and lasts 20 updates.
    if (m_frameCounter == kFramesPerRow) {
        m_frameCounter = 0;
        m_sheetRow = m_sheetRow == 0 ? 1 : 0;
    }

    Player& player = m_stage->m_player;
    const Vector2 p = player.GetPosition();
    const float dx = p.x - m_homeX;
    const float dy = p.y - m_homeY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // One black hole a frame: the first in cell order that reaches the astronaut holds it.
    if (!(distance < m_captureRadius + (player.GetHalfSize() - 20.0f)) || player.m_insideBlackHole) return;

    player.m_insideBlackHole = true;
    // If nothing else moves the astronaut, 10 units become 8, 6, 4 and 2, and the fifth update
    // drops it. Ending within one step keeps it from swinging past the centre.
    if (distance > static_cast<float>(m_pullSpeed)) {
        const float angle = std::atan2(m_y - p.y, m_x - p.x);
        const float pull = static_cast<float>(m_pullSpeed);
        player.SetPosition(p.x + std::cos(angle) * pull, p.y + std::sin(angle) * pull);
        player.ClearJumpFlags();
        return;
    }
    Drop();
}

void BlackHole::Drop() {
    Player& player = m_stage->m_player;

    int lo = m_mapRow - m_rowSpan;
    if (lo < 0) lo = 1;
    // The cap keeps r * kColumns + c inside the cell array for holes near the last row.
    const int hi = std::min(m_mapRow + m_rowSpan, kLastRow);

    // Only a black hole in row 0 can face a range without an open square; the
    // random search would never end there, so such a drop lands on its own square.
    bool anyOpen = false;
    for (int r = lo; r <= hi && !anyOpen; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (IsPassThroughCell(&m_stage->m_cells[r * kColumns + c])) {
                anyOpen = true;
                break;
            }
        }
    }
    Vector2 landing(m_x, m_y);
    if (anyOpen) {
        for (;;) {
            // Both ends can be drawn: lo 5 and hi 7 give 5 plus 0, 1 or 2. Closed squares are
            // simply drawn again, which ends because an open one is known to exist.
            const int r = lo + rand() % (hi - lo + 1);
            const int c = rand() % kColumns;
            const MapCell& cell = m_stage->m_cells[r * kColumns + c];
            if (IsPassThroughCell(&cell)) {
                landing = cell.GetPosition();
                break;
            }
        }
    }

    // One toss decides velocity, scale and direction together, so the astronaut faces the way it
    // flies out.
    const float v = rand() % 2 == 1 ? kDropSpeed : -kDropSpeed;
    player.SetPosition(landing.x, landing.y);
    player.m_velocity = Vector2(v, 0.0f);
    player.ClearJumpFlags();
    // Must be cleared here: while it is set, no hole takes hold and bats treat the astronaut as
    // out of reach.
    player.m_insideBlackHole = false;
    player.m_rotation = 0.0f;
    player.m_scale = Vector3(v > 0.0f ? 1.0f : -1.0f, 1.0f, 1.0f);
    player.SetDirection(v > 0.0f ? PlayerDirection::Right : PlayerDirection::Left);
    // The companion catches up with the astronaut on this flag.
    player.m_blackHoleExit = true;
}

void BlackHole::UpdateMatrix() {
    if (!m_active) return;
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
}

void BlackHole::Draw() {
    if (!m_active) return;
    // Additive blending makes the hole glow over what is behind it. Alpha has to be set again
    // afterwards, or later sprites would be added too.
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    {
        SpriteTransformScope scope(m_world);
        // Counts 0 to 4 show the left column, 5 to 9 the right one.
        objectsprite::Draw(m_texture, 0, 0, m_drawSize, m_drawSize,
                           Rectangle((m_frameCounter / 5) * kSheetFrame, m_sheetRow * kSheetFrame, kSheetFrame, kSheetFrame),
                           Color(1.0f, 0.1f, 1.0f, 1.0f));
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}
