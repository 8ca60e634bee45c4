/*
 * Lets a crystal fall onto solid cells, wait there with sparkles around it, and vanish when the
 * astronaut touches it. Update applies gravity, has CollideWithCells correct speed and height,
 * tests for the pickup and only then moves. A pickup clears m_live, which stops Update,
 * UpdateMatrix and Draw alike until Init sets it again. Cells, player, camera and companion are
 * all reached through the stage.
 */
#include "game/world/Crystal.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/Game.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void Crystal::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

void Crystal::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void Crystal::SetSparkleTexture(const ZqTexture* texture) {
    if (texture == nullptr) return;
    for (CrystalSparkle& sparkle : m_sparkles) sparkle.SetTexture(texture);
}

void Crystal::Init(float x, float y) {
    m_live = true;
    m_x = x;
    m_y = y;
    m_vx = 0.0f;
    m_vy = 0.0f;
    for (CrystalSparkle& sparkle : m_sparkles) sparkle.Reset();
    for (CrystalSparkle& sparkle : m_sparkles) sparkle.SpawnRandom();
}

void Crystal::CollideWithCells() {
    if (m_stage == nullptr) return;
    const float c = m_halfSize;
    const float h = m_cellHalfSize;
    // Taken once: a correction does not move the boxes for the later cells.
    const float left = m_x - c;
    const float right = m_x + c;
    const float nextBottom = m_y + m_vy - c;
    const float nextTop = m_y + m_vy + c;
    for (const MapCell& cell : m_stage->m_cells) {
        if (IsPassThroughCell(&cell)) continue;
        const Vector2 p = cell.GetPosition();
        // Only cells sharing part of the crystal's width can stop it; the sideways test uses the
        // present position, not the next one.
        if (!(p.x + h > left && right > p.x - h)) continue;
        const float cellTop = p.y + h;
        const float cellBottom = p.y - h;
        // Landing: the next box would straddle the cell's top. With a top at 100 and a half size
        // of 20 the crystal is put at 120.
        if (cellTop > nextBottom && nextTop > cellTop) {
            m_vy = 0.0f;
            m_y = cellTop + c;
        } else if (nextTop > cellBottom && cellBottom > nextBottom) {
            // The same from below: the crystal is set under the cell and loses its upward speed.
            m_vy = 0.0f;
            m_y = cellBottom - c;
        }
    }
}

void Crystal::Update() {
    if (!m_live || m_stage == nullptr) return;
    // A resting crystal gains this speed on every update and loses it again in the cell test, so
    // it never builds up.
    m_vy -= m_gravity;
    CollideWithCells();

    const Player& player = m_stage->m_player;
    const Vector2 p = player.GetPosition();
    const float ph = player.GetHalfSize();
    const float c = m_halfSize;
    if (m_y + c > p.y - ph && p.y + ph > m_y - c && m_x + c > p.x - ph && p.x + ph > m_x - c) {
        // Counted at once, whether or not the stage is cleared later; a busy companion ignores the call.
        m_live = false;
        m_stage->m_companion.Activate();
        if (m_stage->m_game != nullptr) m_stage->m_game->m_rankRecord.CountItem();
    }

    m_x += m_vx;
    m_y += m_vy;

    const Vector2 camera = m_stage->m_camera;
    // The sparkles get a camera-relative position, which is why Draw shows them outside the
    // crystal's own transform.
    for (CrystalSparkle& sparkle : m_sparkles) sparkle.Update(m_x - camera.x, m_y - camera.y);
}

void Crystal::UpdateMatrix() {
    if (!m_live) return;
    const Vector2 camera = m_stage != nullptr ? m_stage->m_camera : Vector2();
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
}

void Crystal::Draw() {
    if (!m_live) return;
    {
        SpriteTransformScope scope(m_world);
        objectsprite::Draw(m_texture, 0, -10, 64, 64, Rectangle(0, 0, 480, 480), Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    for (CrystalSparkle& sparkle : m_sparkles) sparkle.Draw();
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}
