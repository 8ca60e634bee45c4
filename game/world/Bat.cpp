#include "game/world/Bat.h"

using DirectX::SimpleMath::Vector2;

void Bat::SetStage(StageScene* stage) { m_stage = stage; }
void Bat::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Bat::SetCamera(const Vector2* camera) { m_camera = camera; }
void Bat::Init(float x, float y) { m_x = m_homeX = x; m_y = m_homeY = y; m_vx = m_vy = 0.0f; m_animationCount = 0; }
void Bat::Update() {}
void Bat::CheckHit() {}
void Bat::Strike() {}
void Bat::UpdateMatrix() {}
void Bat::Draw() {}
