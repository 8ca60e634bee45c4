#include "game/world/Mover.h"

using DirectX::SimpleMath::Vector2;

void Mover::SetCamera(const Vector2* camera) { m_camera = camera; }
void Mover::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void Mover::SetPositionLink(Vector2* cellCentre) { if (cellCentre != nullptr) m_positionLink = cellCentre; }
void Mover::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void Mover::SetType(char type) { m_type = type; }
void Mover::InitHorizontal(float x, float y) { m_x = x; m_y = y; m_state = kRight; m_stepCount = 0; m_active = true; }
void Mover::InitVertical(float x, float y) { m_x = x; m_y = y; m_state = kUp; m_stepCount = 0; m_active = true; }
void Mover::UpdateHorizontal() {}
void Mover::UpdateVertical() {}
void Mover::Step(int, int, float&) {}
float Mover::GetVelocityX() const { return 0.0f; }
float Mover::GetVelocityY() const { return 0.0f; }
void Mover::UpdateMatrix() {}
void Mover::Draw() {}
