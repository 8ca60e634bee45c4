#pragma once
// The recorded draws of the sprite shader, read back as sprites: the quad as the game
// gave it, the world matrix and colour it was drawn with, and the texture it sampled.
#include <cstring>
#include <vector>

#include "framework/ZqSpriteShader.h"
#include "platform/TestSeam.h"

namespace spritedraws {

struct Sprite {
    float left = 0, bottom = 0, right = 0, top = 0;  // the quad before the world matrix
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    DirectX::SimpleMath::Matrix world;
    DirectX::SimpleMath::Color colour;
    const ID3D11Texture2D* texture = nullptr;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    // Where the quad's centre lands on the screen (row vectors: scale, then translation).
    float ScreenX() const { return (left + right) * 0.5f * world.m[0][0] + world.m[3][0]; }
    float ScreenY() const { return (bottom + top) * 0.5f * world.m[1][1] + world.m[3][1]; }
};

// The quads (triangle strips of four sprite vertices) among the records, in order.
inline std::vector<Sprite> Sprites(const std::vector<testseam::DrawRecord>& records) {
    std::vector<Sprite> sprites;
    for (const testseam::DrawRecord& r : records) {
        if (r.vertexCount != 4 || r.stride != sizeof(ZqSpriteShader::Vertex)) continue;
        ZqSpriteShader::Vertex v[4];
        std::memcpy(v, r.vertices.data(), sizeof v);
        Sprite s;
        s.left = v[0].x;
        s.bottom = v[0].y;
        s.right = v[3].x;
        s.top = v[3].y;
        s.uMin = v[1].u;
        s.vMin = v[1].v;
        s.uMax = v[2].u;
        s.vMax = v[2].v;
        if (r.constants.size() >= sizeof(cbSprite)) {
            cbSprite block;
            std::memcpy(&block, r.constants.data(), sizeof block);
            s.world = block.g_mTransform;
            s.colour = block.g_color;
        }
        s.texture = r.texture;
        sprites.push_back(s);
    }
    return sprites;
}

}  // namespace spritedraws
