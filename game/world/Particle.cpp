/*
 * Moves and draws one particle under either of two rules, which share the same fields but end a
 * life differently: a burst ends when its scale falls below zero, a drift when its life count
 * does. Both rebuild the particle in place if m_respawn is set, and both leave the matrix that
 * Draw uses.
 */
#include "game/world/Particle.h"

#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// A fresh uniform draw, 0 to 1 inclusive, from the classic generator.
double Draw01() { return std::rand() / 32767.0; }

Matrix ScaleThenMove(float scale, float x, float y) {
    // Vectors multiply from the left here, so the scale acts first and the offset itself is not
    // scaled.
    return Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateTranslation(x, y, 0.0f);
}

}  // namespace

void Particle::Spawn(float x, float y, float vx, float vy, float scale, Color colour, int life, bool respawn) {
    m_x = x;
    m_y = y;
    m_vx = vx;
    m_vy = vy;
    m_scale = scale;
    m_colour = colour;
    m_life = life;
    m_respawn = respawn;
    m_live = true;
}

void Particle::Reset() {
    m_life = 0;
    // A scale of 0 is not yet below zero: the next UpdateBurst only shrinks it to -0.01, and the
    // call after that can start a new life.
    m_scale = 0.0f;
    m_live = false;
}

void Particle::Stop() {
    m_life = 0;
    m_live = false;
}

void Particle::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void Particle::UpdateBurst(float cx, float cy, float scale, bool relative) {
    // The burst counts down on every call, live or not, and never reads its life.
    --m_life;
    // The scale is the burst's real clock: at 0.01 per call, a start of 0.3 lasts about 30 calls.
    if (m_scale < 0.0f) {
        m_life = 0;
        if (!m_respawn) return;
        m_life = static_cast<int>(Draw01() * 60 + 10);
        m_colour.x = static_cast<float>(Draw01());
        m_colour.y = static_cast<float>(Draw01());
        m_colour.z = static_cast<float>(Draw01());
        m_vy = static_cast<float>(Draw01() * 2 - 1);
        m_vx = static_cast<float>(Draw01() * 2 - 1);
        // A relative burst stores offsets from the emitter and adds cx, cy when the matrix is
        // built, so it follows a moving emitter. Otherwise it stays where it was born.
        m_x = relative ? 0.0f : cx;
        m_y = relative ? 0.0f : cy;
        m_scale = scale;
        m_colour.w = 0.5f;
        m_respawn = true;
        m_live = true;
    }
    m_x += m_vx;
    m_y += m_vy;
    m_scale -= 0.01f;
    m_world = relative ? ScaleThenMove(m_scale, m_x + cx, m_y + cy) : ScaleThenMove(m_scale, m_x, m_y);
}

void Particle::UpdateDrift(bool twinkle) {
    if (!m_live) return;
    --m_life;
    if (m_life < 0) {
        m_life = 0;
        // Without respawn the star stays live and is still drawn, but no longer moves.
        if (!m_respawn) return;
        // The draws go into named locals because C++ leaves the order of evaluating arguments
        // open.
        const double r0 = Draw01();
        if (twinkle) {
            const float red = static_cast<float>(Draw01() * 0.5 + 0.5);
            const float green = static_cast<float>(Draw01() * 0.5 + 0.5);
            const float alpha = static_cast<float>((Draw01() + 0.5) * 0.5);
            const float y = static_cast<float>(Draw01() * 180 + 180);
            const float x = static_cast<float>(Draw01() * 1280 - 640);
            Spawn(x, y, 0.0f, 0.0f, 0.15f, Color(red, green, 1.0f, alpha), static_cast<int>(r0 * 50 + 10), true);
        } else {
            // A shooting star: down and to the right across the top of the screen.
            const float y = static_cast<float>(Draw01() * 180 + 180);
            const float x = static_cast<float>(Draw01() * 1280 - 640);
            Spawn(x, y, 5.0f, -5.0f, 0.15f, Color(1.0f, 1.0f, 0.0f, 0.7f), static_cast<int>(r0 * 200 + 10), true);
        }
    }
    m_x += m_vx;
    m_y += m_vy;
    m_world = ScaleThenMove(m_scale, m_x, m_y);
}

void Particle::Draw() const {
    if (!m_live || m_texture == nullptr) return;
    SpriteTransformScope scope(m_world);
    const Rectangle source(0, 0, 32, 32);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_texture, 0, 0, 32, 32, &source, &m_colour, &pivot);
}
