#pragma once
#include "platform/SimpleMath.h"

class ZqTexture;

// A sprite placed on a screen: its centre, and the world matrix that the screen's
// update rebuilds from it every frame (the draw only reads the matrix).
struct Widget {
    float x = 0.0f;
    float y = 0.0f;
    DirectX::SimpleMath::Matrix world;
};

// A widget that draws one picture of the texture table.
struct TexturedWidget : Widget {
    const ZqTexture* texture = nullptr;
};

// A widget that takes clicks; its width and height give the hit and hover box.
struct ButtonWidget : Widget {
    float width = 0.0f;
    float height = 0.0f;
};
