#include "game/world/Saw.h"

using DirectX::SimpleMath::Vector2;

void Saw::SetCamera(const Vector2* camera) { if (camera != nullptr) m_camera = camera; }
void Saw::SetPositionLink(Vector2* cellCentre) { m_positionLink = cellCentre; }
void Saw::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Saw::SetStage(StageScene* stage) { m_stage = stage; }
void Saw::Init(float x, float y) { m_x = x; m_y = y; m_active = true; m_frameCounter = 0; m_animationFrame = 0; }
void Saw::Update() {}
void Saw::CheckHit() {}
void Saw::UpdateMatrix() {}
void Saw::Draw() {}
