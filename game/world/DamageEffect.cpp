/*
 * Plays a short burst of three additive glows around one point. SetActive starts it, Update places
 * the glows and grows them until the time is up, UpdateMatrix turns place and scale into
 * camera-relative matrices, and Draw uses those, so the calls belong in that order each frame.
 * Draw does not look at m_active: resting glows stay unseen because their scale is 0.
 */
#include "game/world/DamageEffect.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/HelperBundle.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "game/Application.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void DamageEffect::Reset() {
    for (Glow& glow : m_glows) {
        glow.x = 0.0f;
        glow.y = 0.0f;
        glow.scale = {0.0f, 0.0f, 0.0f};
        // The flag starts false in the struct, and Draw skips a glow without it, so Reset is what
        // lets the glows show.
        glow.visible = true;
    }
    m_active = false;
    m_counter = 0;
}

void DamageEffect::Update(float x, float y) {
    for (Glow& glow : m_glows) {
        glow.x = x;
        glow.y = y;
    }
    if (!m_active) return;
    ++m_counter;
    // The burst grows for two thirds of a measured second; a new hit does not restart it.
    if (Application::GetInstance().m_fps / 1.5 > static_cast<double>(m_counter)) {
        constexpr float kGrowth[3] = {0.015f, 0.01f, 0.03f};
        // At a measured rate of 60 the test passes for counts 1 to 39, so the scales reach 0.585,
        // 0.39 and 1.17; count 40 clears them.
        for (int k = 0; k < 3; ++k) {
            m_glows[k].scale.x += kGrowth[k];
            m_glows[k].scale.y += kGrowth[k];
        }
    } else {
        m_active = false;
        m_counter = 0;
        for (Glow& glow : m_glows) glow.scale = {0.0f, 0.0f, 0.0f};
    }
}

void DamageEffect::UpdateMatrix(float cameraX, float cameraY) {
    for (Glow& glow : m_glows) {
        MakeTransform(&glow.world, 5, glow.scale.x, glow.scale.y, glow.scale.z, 0.0f, glow.x - cameraX,
                      glow.y - cameraY);
    }
}

void DamageEffect::Draw(const ZqTexture* base) {
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    const Rectangle source(0, 0, 500, 500);
    const Color red(1.0f, 0.0f, 0.0f, 0.9f);
    const Vector2 pivot(0.5f, 0.5f);
    for (int k = 0; k < 3; ++k) {
        if (!m_glows[k].visible) continue;
        SpriteTransformScope scope(m_glows[k].world);
        // The three glow textures are neighbours in one array that starts at base.
        ZqShaderManager::GetInstance().m_spriteShader.DrawTex(base != nullptr ? base + k : nullptr, 0, 0, 100, 100,
                                                              &source, &red, &pivot);
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}
