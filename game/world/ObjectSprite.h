#pragma once
#include <limits>
#include <numeric>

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

// The frame after `frame` on a strip of side-wide frames. The sampler wraps a source rectangle
// that runs past the sheet's end, so the index wraps where the pictures come round again (a
// whole number of sheet widths): the same picture as without the wrap, and no overflow however
// long the sheet turns (days frozen under the menu).
inline int NextStripFrame(int frame, const ZqTexture* sheet, int side) {
    const long long next = static_cast<long long>(frame) + 1;
    const long long width = sheet != nullptr ? static_cast<long long>(sheet->m_desc.Width) : 0;
    if (width <= 0 || side <= 0) return next > std::numeric_limits<int>::max() ? 0 : static_cast<int>(next);
    const long long period = width / std::gcd(width, static_cast<long long>(side));
    return static_cast<int>(next % period);
}

// One picture centred on the origin of the world matrix currently in force.
inline void Draw(const ZqTexture* texture, int x, int y, int w, int h, const DirectX::SimpleMath::Rectangle& source,
                 const DirectX::SimpleMath::Color& colour) {
    const DirectX::SimpleMath::Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, x, y, w, h, &source, &colour, &pivot);
}

}  // namespace objectsprite
