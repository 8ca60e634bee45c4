#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// Draws the spike pictures and the tinted blocks of the map.
class CellSprite {
public:
    void SetTexture(const ZqTexture* tileBase);
    void DrawSpike(DirectX::SimpleMath::Matrix world, DirectX::SimpleMath::Color colour, char type);
    void DrawBlock(DirectX::SimpleMath::Matrix world, DirectX::SimpleMath::Color colour);

private:
    const ZqTexture* m_tileBase = nullptr;
    HelperBundle m_helpers;
};
