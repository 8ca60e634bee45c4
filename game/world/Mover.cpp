#include "game/world/Mover.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void Mover::SetCamera(const Vector2* camera) { m_camera = camera; }

void Mover::SetStage(StageScene* stage) {
    if (stage != nullptr) m_stage = stage;
}

void Mover::SetPositionLink(Vector2* cellCentre) {
    if (cellCentre != nullptr) m_positionLink = cellCentre;
}

void Mover::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void Mover::SetType(char type) { m_type = type; }

void Mover::InitHorizontal(float x, float y) {
    m_x = x;
    m_y = y;
    m_state = kRight;
    m_stepCount = 0;
    m_active = true;
}

void Mover::InitVertical(float x, float y) {
    m_x = x;
    m_y = y;
    m_state = kUp;
    m_stepCount = 0;
    m_active = true;
}

void Mover::Step(int forward, int backward, float& axis) {
    if (!m_active) return;
    if (m_state == forward) {
        ++m_stepCount;
        axis += static_cast<float>(m_speed);
    } else if (m_state == backward) {
        ++m_stepCount;
        axis -= static_cast<float>(m_speed);
    } else {
        // A step along the other axis leaves this mover entirely alone.
        return;
    }
    // A leg is one step longer than its count: the turn comes after step 121.
    if (m_stepCount > m_stepsPerLeg) {
        m_state = m_state == forward ? backward : forward;
        m_turned = true;
        m_stepCount = 0;
    } else {
        m_turned = false;
    }
}

void Mover::UpdateHorizontal() { Step(kRight, kLeft, m_x); }

void Mover::UpdateVertical() { Step(kUp, kDown, m_y); }

float Mover::GetVelocityX() const {
    if (m_state == kRight) return static_cast<float>(m_speed);
    if (m_state == kLeft) return -static_cast<float>(m_speed);
    return 0.0f;
}

float Mover::GetVelocityY() const {
    if (m_state == kUp) return static_cast<float>(m_speed);
    if (m_state == kDown) return -static_cast<float>(m_speed);
    return 0.0f;
}

void Mover::UpdateMatrix() {
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - camera.x, m_y - camera.y);
    // The cell box follows only here, after the astronaut's update: it collides
    // with where the block stood at the end of the previous frame.
    if (m_positionLink != nullptr) *m_positionLink = Vector2(m_x, m_y);
}

void Mover::Draw() {
    if (!m_active) return;
    SpriteTransformScope scope(m_world);
    switch (m_type) {
    case 'E': {
        // The spike picture overhangs its 64-pixel box.
        const int side = static_cast<int>(static_cast<double>(m_size) * 1.3);
        objectsprite::Draw(m_texture, 0, 0, side, side, Rectangle(100, 100, 860, 860), Color(1.0f, 1.0f, 1.0f, 1.0f));
        break;
    }
    case 'M':
    case 'U':
        objectsprite::Draw(m_texture, 0, 0, 68, 64, Rectangle(0, 0, 540, 540), Color(1.0f, 0.0f, 1.0f, 1.0f));
        break;
    default:
        break;
    }
}
