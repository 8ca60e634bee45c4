#pragma once
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "platform/SimpleMath.h"


// Small drawing conveniences shared by the map objects.
namespace objectsprite {

// Objects that were never wired draw and aim as if the camera sat at the origin.
inline DirectX::SimpleMath::Vector2 CameraOrOrigin(const DirectX::SimpleMath::Vector2* camera) {
    return camera != nullptr ? *camera : DirectX::SimpleMath::Vector2();
}

// A slot k places after a family's first slot; null stays null (no arithmetic on a null pointer).
inline const ZqTexture* SlotAfter(const ZqTexture* first, int k) { return first != nullptr ? first + k : nullptr; }

// One picture centred on the origin of the world matrix currently in force.
inline void Draw(const ZqTexture* texture, int x, int y, int w, int h, const DirectX::SimpleMath::Rectangle& source,
                 const DirectX::SimpleMath::Color& colour) {
    const DirectX::SimpleMath::Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, x, y, w, h, &source, &colour, &pivot);
}

}  // namespace objectsprite
