/*
 * Lets a small sprite rise from the astronaut's feet to its head and then frees it for reuse.
 * Positions are kept relative to the astronaut and become screen positions only in UpdateMatrix,
 * which therefore runs after Update and before Draw.
 */
#include "game/world/HealSprite.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void HealSprite::Spawn() {
    if (m_stage == nullptr) return;
    // Anywhere across the astronaut's width, at its feet; the rise speed stays from Reset.
    const float half = m_stage->m_player.GetHalfSize();
    // With a half size of 32 this gives x from -32 to 31 and y = -32.
    m_position = Vector2(static_cast<float>(rand() % 64) - half, -half);
    m_live = true;
}

void HealSprite::Reset() {
    m_position = Vector2();
    // Reset has to run before the first Spawn: without it the velocity is zero, and the sprite
    // would neither rise nor end.
    m_velocity = Vector2(0.0f, m_riseSpeed);
    m_live = false;
}

void HealSprite::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

void HealSprite::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void HealSprite::Update() {
    if (!m_live || m_stage == nullptr) return;
    m_position.x += m_velocity.x;
    m_position.y += m_velocity.y;
    // With a half size of 32 and a rise of 3, the 22nd step reaches 34 and ends the sprite.
    if (m_position.y > m_stage->m_player.GetHalfSize()) m_live = false;
}

void HealSprite::UpdateMatrix() {
    if (!m_live || m_stage == nullptr) return;
    // Relative to the astronaut, so it rises with it wherever it runs.
    const Vector2 p = m_stage->m_player.GetPosition();
    const Vector2 camera = m_stage->m_camera;
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_position.x + p.x - camera.x, m_position.y + p.y - camera.y);
}

void HealSprite::Draw() {
    if (!m_live) return;
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    {
        // The inner block ends the transform scope before the blend mode is put back.
        SpriteTransformScope scope(m_world);
        objectsprite::Draw(m_texture, 0, 0, 16, 16, Rectangle(0, 0, 250, 250), Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}
