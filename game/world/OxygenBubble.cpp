/*
 * Runs one bubble of the gauge display: once set live it drifts, shrinks, and after a time puts
 * itself back at its starting place, ready for the next release. Update builds the matrix that
 * Draw uses, so it comes first in a frame.
 */
#include "game/world/OxygenBubble.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "game/Application.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void OxygenBubble::TakeStartValues() {
    m_colour = Color(1.0f, 1.0f, 1.0f, 0.3f);
    m_live = false;
    m_age = 0;
    // Just right of the gauge's right end. The scale is drawn before the drift.
    m_x = -200.0f;
    m_y = 300.0f;
    m_scale = static_cast<float>(std::rand() / 32767.0 + 0.5);
    // A sideways drift of 0 to 1 pixel per update, in steps of 1/25.
    m_vx = RandomRange(0, 25) / 25.0f;
    m_vy = 1.0f;
}

void OxygenBubble::Reset() { TakeStartValues(); }

void OxygenBubble::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void OxygenBubble::Update() {
    if (!m_live) return;
    ++m_age;
    // Life is counted in updates against m_fps. The restart clears m_live, so Draw skips the
    // bubble from this call on.
    if (m_age > Application::GetInstance().m_fps) TakeStartValues();
    m_scale = static_cast<float>(m_scale * 0.99);
    m_x += m_vx;
    m_y += m_vy;
    // Part of the heads-up display: screen pixels, no camera.
    MakeTransform(&m_world, 5, m_scale, m_scale, 1.0f, 0.0f, m_x, m_y);
}

void OxygenBubble::Draw() {
    if (!m_live) return;
    SpriteTransformScope scope(m_world);
    const Rectangle source(0, 0, 400, 400);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_texture, 0, 0, 32, 32, &source, &m_colour, &pivot);
}
