#include "game/world/HealSprite.h"

using DirectX::SimpleMath::Vector2;

void HealSprite::Spawn() {}
void HealSprite::Reset() {}
void HealSprite::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void HealSprite::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void HealSprite::Update() {}
void HealSprite::UpdateMatrix() {}
void HealSprite::Draw() {}
