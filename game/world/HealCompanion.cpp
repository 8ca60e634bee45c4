#include "game/world/HealCompanion.h"

using DirectX::SimpleMath::Vector2;

void HealCompanion::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void HealCompanion::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void HealCompanion::SetHealTexture(const ZqTexture*) {}
void HealCompanion::Reset() {}
void HealCompanion::Activate() {}
void HealCompanion::OnSparkleArrived() {}
void HealCompanion::Update() {}
void HealCompanion::UpdateMatrix() {}
void HealCompanion::Draw() {}
void HealCompanion::DrawHealSprites() {}
void HealCompanion::CheckWallOverlap() {}
