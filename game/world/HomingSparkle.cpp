#include "game/world/HomingSparkle.h"

using DirectX::SimpleMath::Vector2;

void HomingSparkle::Spawn(float, float) {}
void HomingSparkle::Reset() {}
void HomingSparkle::SetStage(StageScene* stage) { if (stage != nullptr) m_stage = stage; }
void HomingSparkle::Update() {}
void HomingSparkle::UpdateMatrix() {}
void HomingSparkle::Draw() {}
