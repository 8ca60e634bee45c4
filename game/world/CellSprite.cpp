#include "game/world/CellSprite.h"

#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// The tile base is slot 4; the spike pictures sit at slots 18 to 21.
struct SpikeLook {
    char type;
    int slotOffset;
    int x;
    int y;
    Rectangle source;
};

constexpr SpikeLook kSpikes[] = {
    {'*', 19 - 4, -2, 0, Rectangle(180, 0, 290, 480)},
    // '+' sits far right of its square, unlike '*'; that is how the pictures line up on a wall.
    {'+', 20 - 4, 43, 0, Rectangle(180, 0, 290, 480)},
    {'-', 21 - 4, 0, 20, Rectangle(0, 0, 480, 480)},
    {'/', 18 - 4, 0, -20, Rectangle(0, 0, 480, 480)},
};

}  // namespace

void CellSprite::SetTexture(const ZqTexture* tileBase) {
    if (tileBase != nullptr) m_tileBase = tileBase;
}

void CellSprite::DrawSpike(Matrix world, Color colour, char type) {
    SpriteTransformScope scope(world);
    const Vector2 pivot(0.5f, 0.5f);
    for (const SpikeLook& spike : kSpikes) {
        if (spike.type != type || m_tileBase == nullptr) continue;
        ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_tileBase + spike.slotOffset, spike.x, spike.y, 64, 64,
                                                              &spike.source, &colour, &pivot);
    }
}

void CellSprite::DrawBlock(Matrix world, Color colour) {
    SpriteTransformScope scope(world);
    // 68 wide: neighbouring blocks overlap a little so no seam shows between them.
    const Rectangle source(0, 0, 540, 540);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_tileBase, 0, 0, 68, 64, &source, &colour, &pivot);
}
