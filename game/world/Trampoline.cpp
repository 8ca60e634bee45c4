#include "game/world/Trampoline.h"

using DirectX::SimpleMath::Vector2;

void Trampoline::SetStage(StageScene* stage) { m_stage = stage; }
void Trampoline::SetTexture(const ZqTexture* texture) { m_texture = texture; }
void Trampoline::SetCamera(const Vector2* camera) { m_camera = camera; }
void Trampoline::Init(float x, float y, bool active) { m_x = x; m_y = y; m_active = active; m_animating = false; m_animationCount = 0; }
void Trampoline::Update() {}
void Trampoline::LateUpdate() {}
void Trampoline::Draw() {}
