/*
 * Carries one shot in a straight line from Fire until its life runs out or its owner clears the
 * live flag. ResetSpeed must come before the first Fire, because Fire sets no speed and the
 * default is zero.
 */
#include "game/world/AlienBullet.h"

#include <cmath>

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr int kLife = 120;
constexpr float kSpeed = 10.0f;
constexpr float kDegreesPerRadian = 57.2957763671875f;
}  // namespace

void AlienBullet::ResetSpeed() {
    m_speedX = kSpeed;
    m_speedY = kSpeed;
    m_live = false;
}

void AlienBullet::SetTexture(const ZqTexture* tileBase) {
    if (tileBase != nullptr) m_texture = tileBase;
}

void AlienBullet::SetCamera(const Vector2* camera) {
    if (camera != nullptr) m_camera = camera;
}

void AlienBullet::Fire(float x, float y, float angleRadians) {
    m_live = true;
    m_x = x;
    m_y = y;
    m_angle = angleRadians;
    m_life = kLife;
}

void AlienBullet::Move() {
    if (!m_live) return;
    m_x += std::cos(m_angle) * m_speedX;
    m_y += std::sin(m_angle) * m_speedY;
    // The last move ends the bullet before that frame's hit test.
    --m_life;
    // With 10 units a move, the 120th move ends the shot at 1200 units, so its last hit test is at
    // 1190.
    if (m_life <= 0) m_live = false;
}

void AlienBullet::UpdateMatrix() {
    const Vector2 camera = objectsprite::CameraOrOrigin(m_camera);
    // The angle stays in radians for the sine and cosine and becomes degrees only here.
    MakeTransform(&m_world, 6, 1.0f, 1.0f, 1.0f, m_angle * kDegreesPerRadian, m_x - camera.x, m_y - camera.y);
}

void AlienBullet::Draw() {
    if (!m_live) return;
    SpriteTransformScope scope(m_world);
    const int side = static_cast<int>(m_halfSize * 2.0f);
    objectsprite::Draw(objectsprite::SlotAfter(m_texture, 2), 0, 0, side, side, Rectangle(0, 0, 250, 250),
                       Color(0.7f, 0.1f, 0.1f, 1.0f));
}
