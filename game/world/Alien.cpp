#include "game/world/Alien.h"

using DirectX::SimpleMath::Vector2;

void Alien::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void Alien::SetBulletTexture(const ZqTexture* tileBase) { if (tileBase != nullptr) m_bulletTextureBase = tileBase; }
void Alien::SetPositionLink(Vector2* cellCentre) { if (cellCentre != nullptr) m_positionLink = cellCentre; }
void Alien::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void Alien::SetCamera(const Vector2* camera) { if (camera != nullptr) m_camera = camera; }
void Alien::SetRange(float range) { m_range = range; }
void Alien::Init(float x, float y) { m_x = x; m_y = y; }
void Alien::Update() {}
void Alien::UpdateMatrix() {}
void Alien::Draw() {}
