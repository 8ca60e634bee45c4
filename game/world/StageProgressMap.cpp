/*
 * Draws a miniature of the climb: a bar with the goal at its top and a marker that moves with the
 * player's height. SetTextures must come before Enter, which passes the particle picture on, and
 * SetRange before Update, which divides by the scale it sets. Update rebuilds the matrices that
 * Draw uses.
 */
#include "game/world/StageProgressMap.h"

#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// Scale comes first in the product, so it shrinks the sprite about its own origin and leaves x and
// y unscaled.
Matrix ScaleThenMove(float scale, float x, float y) {
    return Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateTranslation(x, y, 0.0f);
}

void DrawSprite(const Matrix& world, const ZqTexture* texture, int w, int h, const Rectangle& source,
                const Color& colour) {
    SpriteTransformScope scope(world);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, 0, 0, w, h, &source, &colour, &pivot);
}

}  // namespace

void StageProgressMap::SetTextures(const ZqTexture* particle, const ZqTexture* frame, const ZqTexture* astronaut,
                                   const ZqTexture* portal) {
    m_particleTexture = particle;
    m_frameTexture = frame;
    m_astronautTexture = astronaut;
    m_portalTexture = portal;
}

void StageProgressMap::Enter() {
    m_bar.x = -600.0f;
    m_bar.y = -50.0f;
    m_marker.x = -600.0f;
    m_marker.y = -290.0f;
    m_goal.x = -600.0f;
    m_goal.y = 200.0f;
    for (Particle& particle : m_particles) {
        particle.SetTexture(m_particleTexture);
        particle.Reset();
        particle.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f), 0, true);
    }
}

// 500 is the bar's drawn length, 1000 at scale 0.5. With rows 9500 apart the scale is 19, so a
// player at height 950 lifts the marker by 50.
void StageProgressMap::SetRange(float goalY, float startY) { m_scale = (goalY - startY) / 500.0f; }

void StageProgressMap::Update(float /*playerX*/, float playerY) {
    m_bar.world = ScaleThenMove(0.5f, m_bar.x, m_bar.y);
    m_goal.world = ScaleThenMove(0.25f, m_goal.x, m_goal.y);
    // A map whose top and bottom rows coincide has no range; the marker then stays at its base.
    const float climb = m_scale != 0.0f ? playerY / m_scale : 0.0f;
    m_marker.world = ScaleThenMove(0.25f, m_marker.x, m_marker.y + climb);
    for (Particle& particle : m_particles) {
        // Sizes range from 0 to 0.5, given the Windows rand maximum of 32767.
        const float size = static_cast<float>(std::rand() / 32767.0 * 0.5);
        particle.UpdateBurst(m_goal.x, m_goal.y, size, false);
    }
}

void StageProgressMap::Draw() {
    DrawSprite(m_bar.world, m_frameTexture, 100, 1000, Rectangle(0, 0, 100, 500), Color(1.0f, 0.0f, 0.0f, 1.0f));

    // Additive blending is confined to the particles, so the goal and marker are drawn over the
    // glow normally.
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    for (const Particle& particle : m_particles) particle.Draw();
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);

    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    DrawSprite(m_goal.world, m_portalTexture, 216, 216, Rectangle(0, 0, 540, 540), white);
    DrawSprite(m_marker.world, m_astronautTexture, 120, 120, Rectangle(0, 0, 480, 480), white);
}
