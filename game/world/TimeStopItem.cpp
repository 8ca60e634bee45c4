#include "game/world/TimeStopItem.h"

using DirectX::SimpleMath::Vector2;

void TimeStopItem::Place(float x, float y) { m_x = x; m_y = y; }
void TimeStopItem::Update(float, float, Game*) {}
void TimeStopItem::LateUpdate(const Vector2*) {}
void TimeStopItem::Draw(const ZqTexture*) {}
