#include "game/world/Crystal.h"

using DirectX::SimpleMath::Vector2;

void Crystal::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void Crystal::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void Crystal::SetSparkleTexture(const ZqTexture*) {}
void Crystal::Init(float x, float y) { m_live = true; m_x = x; m_y = y; }
void Crystal::CollideWithCells() {}
void Crystal::Update() {}
void Crystal::UpdateMatrix() {}
void Crystal::Draw() {}
