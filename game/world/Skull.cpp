#include "game/world/Skull.h"

using DirectX::SimpleMath::Vector2;

void Skull::SetStage(StageScene* stage) { m_stage = stage; }
void Skull::SetCamera(const Vector2* camera) { m_camera = camera; }
void Skull::SetPositionLink(Vector2* cellCentre) { m_positionLink = cellCentre; }
void Skull::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Skull::Init(float x, float y) { m_x = x; m_y = y; }
void Skull::Update() {}
void Skull::CheckHit() {}
void Skull::UpdateMatrix() {}
void Skull::Draw() {}
