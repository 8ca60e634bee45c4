#include "game/world/AlienBullet.h"

using DirectX::SimpleMath::Vector2;

void AlienBullet::ResetSpeed() { m_speedX = 10.0f; m_speedY = 10.0f; m_live = false; }
void AlienBullet::SetTexture(const ZqTexture* tileBase) { if (tileBase != nullptr) m_texture = tileBase; }
void AlienBullet::SetCamera(const Vector2* camera) { if (camera != nullptr) m_camera = camera; }
void AlienBullet::Fire(float x, float y, float angleRadians) { m_live = true; m_x = x; m_y = y; m_angle = angleRadians; m_life = 120; }
void AlienBullet::Move() {}
void AlienBullet::UpdateMatrix() {}
void AlienBullet::Draw() {}
