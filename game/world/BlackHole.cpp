#include "game/world/BlackHole.h"

using DirectX::SimpleMath::Vector2;

void BlackHole::SetStage(StageScene* stage) { m_stage = stage; }
void BlackHole::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void BlackHole::SetCamera(const Vector2* camera) { m_camera = camera; }
void BlackHole::SetRow(int row) { m_mapRow = row; }
void BlackHole::Init(float x, float y) { m_x = m_homeX = x; m_y = m_homeY = y; m_sheetRow = 0; m_frameCounter = 0; }
void BlackHole::Update() {}
void BlackHole::Drop() {}
void BlackHole::UpdateMatrix() {}
void BlackHole::Draw() {}
