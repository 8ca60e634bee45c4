/*
 * Ages, moves, scales and fades one puff from a reusable slot. Spawn fills in everything except
 * the age, Update advances the puff and builds its matrix, and Draw fades the colour before using
 * it, so Update comes first.
 */
#include "game/world/JetParticle.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "game/Application.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void JetParticle::Spawn(float x, float y, float vx, float vy, float scaleX, float scaleY, float scaleZ, float growX,
                        float growY, float growZ, Color colour, Color colourFade, float rotationDeg,
                        float rotationSpeedDeg, float lifeSeconds, bool live) {
    m_x = x;
    m_y = y;
    m_vx = vx;
    m_vy = vy;
    m_scale = {scaleX, scaleY, scaleZ};
    m_scaleGrowth = {growX, growY, growZ};
    m_colour = colour;
    m_colourFade = colourFade;
    m_rotation = rotationDeg;
    m_rotationSpeed = rotationSpeedDeg;
    m_life = lifeSeconds;
    // m_age is not set here: the expiry in Update puts it back to 0, so a slot that ran out there
    // starts its next life from 0.
    m_live = live;
}

void JetParticle::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void JetParticle::Update(Vector2 offset) {
    if (!m_live) return;
    // Age counts updates while m_life is in seconds: at a rate of 60 a life of 0.5 allows 30
    // updates, and the 31st ends the puff.
    m_age += 1.0f;
    // A second is the measured rate; before the first measurement (0) a puff ends at once.
    if (m_age > static_cast<float>(Application::GetInstance().m_fps) * m_life) {
        m_colour = Color(1.0f, 1.0f, 1.0f, 0.3f);
        m_live = false;
        m_age = 0.0f;
        m_scale = {0.0f, 0.0f, 0.0f};
        m_x = m_y = m_vx = m_vy = 0.0f;
    }
    // Growth is a factor, not an amount: 1 keeps the size, and 1.02 gives about 1.81 times the
    // size after 30 updates.
    m_scale.x *= m_scaleGrowth.x;
    m_scale.y *= m_scaleGrowth.y;
    m_scale.z *= m_scaleGrowth.z;
    m_rotation += m_rotationSpeed;
    m_x += m_vx;
    m_y += m_vy;
    // The offset goes only into the matrix, so m_x and m_y stay free of it and it does not add up.
    MakeTransform(&m_world, 7, m_scale.x, m_scale.y, m_scale.z, m_rotation, m_x + offset.x, m_y + offset.y);
}

void JetParticle::Draw() {
    if (!m_live) return;
    // The fade acts once per drawn frame, so a channel may rise above 1.
    m_colour.x *= m_colourFade.x;
    m_colour.y *= m_colourFade.y;
    m_colour.z *= m_colourFade.z;
    m_colour.w *= m_colourFade.w;
    SpriteTransformScope scope(m_world);
    const Rectangle source(0, 0, 32, 32);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_texture, 0, 0, 32, 32, &source, &m_colour, &pivot);
}
