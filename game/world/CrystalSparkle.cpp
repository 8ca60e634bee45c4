#include "game/world/CrystalSparkle.h"

using DirectX::SimpleMath::Vector2;

void CrystalSparkle::SetTexture(const ZqTexture* texture) { if (texture != nullptr) m_texture = texture; }
void CrystalSparkle::Reset() {}
void CrystalSparkle::Spawn(float, float, float, float, float, float, bool, int, float) {}
void CrystalSparkle::SpawnRandom() {}
void CrystalSparkle::Update(float, float) {}
void CrystalSparkle::Draw() {}
