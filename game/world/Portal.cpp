#include "game/world/Portal.h"

using DirectX::SimpleMath::Vector2;

void Portal::SetTextures(const ZqTexture* tileBase, const ZqTexture* particleTexture) { m_tileBase = tileBase; m_particleTexture = particleTexture; }
void Portal::Init(float x, float y) { m_x = x; m_y = y; }
void Portal::Update(const Vector2*) {}
void Portal::UpdateMatrix(const Vector2*) {}
void Portal::Draw() {}
