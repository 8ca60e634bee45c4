/*
 * Flies a dot to the astronaut at constant speed and reports its landing to the stage's companion.
 * Spawn starts an idle dot, Update steers and tests for arrival, and UpdateMatrix must then run
 * before Draw.
 */
#include "game/world/HomingSparkle.h"

#include <cmath>

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr float kArrivalHalfSize = 10.0f;
}  // namespace

void HomingSparkle::Spawn(float x, float y) {
    // A dot in flight is left as it is, so one slot cannot stand for two launches in the
    // companion's count.
    if (m_live) return;
    m_position = Vector2(x, y);
    m_velocity = Vector2();
    m_angle = 0.0f;
    m_live = true;
}

void HomingSparkle::Reset() {
    m_position = Vector2();
    m_velocity = Vector2();
    m_angle = 0.0f;
    m_live = false;
}

void HomingSparkle::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

void HomingSparkle::Update() {
    if (!m_live || m_stage == nullptr) return;
    const Vector2 p = m_stage->m_player.GetPosition();
    // Re-aimed every frame, straight at the astronaut.
    m_angle = std::atan2(p.y - m_position.y, p.x - m_position.x);
    // The speed is per frame, whatever the distance: an astronaut 30 to the right and 40 above
    // gives a step of (6, 8), which is 10 long.
    m_velocity = Vector2(std::cos(m_angle) * m_speed, std::sin(m_angle) * m_speed);
    m_position.x += m_velocity.x;
    m_position.y += m_velocity.y;

    const float r = m_radius;
    const float a = kArrivalHalfSize;
    // The dot has arrived when it is less than 10 + 5 = 15 away on both axes. That box is 30 wide
    // and a step is 10, so a dot heading for the centre cannot jump across it.
    if (m_position.y + r > p.y - a && p.y + a > m_position.y - r && m_position.x + r > p.x - a &&
        p.x + a > m_position.x - r) {
        // Going idle makes later Updates return at the top, so each flight is reported once.
        m_live = false;
        m_stage->m_companion.OnSparkleArrived();
    }
}

void HomingSparkle::UpdateMatrix() {
    if (!m_live) return;
    const Vector2 camera = m_stage != nullptr ? m_stage->m_camera : Vector2();
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_position.x - camera.x, m_position.y - camera.y);
}

void HomingSparkle::Draw() {
    if (!m_live) return;
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    {
        SpriteTransformScope scope(m_world);
        // Fresh channels every frame: the sparkles flicker.
        const float red = static_cast<float>(rand() / 32767.0);
        const float green = static_cast<float>(rand() / 32767.0);
        const float blue = static_cast<float>(rand() / 32767.0);
        const float alpha = static_cast<float>(rand() / 32767.0);
        const Color colour(red, green, blue, alpha);
        ZqShaderManager::GetInstance().m_spriteShader.DrawCircle(0, 0, static_cast<int>(m_radius), &colour, true);
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}
