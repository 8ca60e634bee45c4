#pragma once
// The recorded draws of the sprite shader, read back as sprites: the quad as the game
// gave it, the world matrix and colour it was drawn with, the texture it sampled and the
// states it was drawn in.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "framework/ZqSpriteShader.h"
#include "platform/TestSeam.h"

namespace spritedraws {

// The framework's blend modes as a draw's blend state reads; Other for any other state.
enum class Blend { Opaque, Alpha, Add, Other };

inline Blend BlendOf(const D3D11_RENDER_TARGET_BLEND_DESC& b) {
    if (!b.BlendEnable) return Blend::Opaque;
    if (b.BlendOp != D3D11_BLEND_OP_ADD || b.BlendOpAlpha != D3D11_BLEND_OP_ADD) return Blend::Other;
    if (b.SrcBlend == D3D11_BLEND_ONE && b.DestBlend == D3D11_BLEND_ZERO && b.SrcBlendAlpha == D3D11_BLEND_ONE &&
        b.DestBlendAlpha == D3D11_BLEND_ZERO) {
        return Blend::Opaque;
    }
    // Alpha and Add keep the target's alpha the same way; they differ in colour only.
    if (b.SrcBlendAlpha != D3D11_BLEND_ONE || b.DestBlendAlpha != D3D11_BLEND_INV_SRC_ALPHA ||
        b.SrcBlend != D3D11_BLEND_SRC_ALPHA) {
        return Blend::Other;
    }
    if (b.DestBlend == D3D11_BLEND_INV_SRC_ALPHA) return Blend::Alpha;
    if (b.DestBlend == D3D11_BLEND_ONE) return Blend::Add;
    return Blend::Other;
}

inline std::ostream& operator<<(std::ostream& os, Blend b) {
    switch (b) {
        case Blend::Opaque: return os << "Opaque";
        case Blend::Alpha: return os << "Alpha";
        case Blend::Add: return os << "Add";
        default: return os << "Other";
    }
}

struct Sprite {
    // A picture or filled box is a quad; an outline or a circle is read as its bounds.
    bool quad = true;
    float left = 0, bottom = 0, right = 0, top = 0;  // the quad before the world matrix
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    DirectX::SimpleMath::Matrix world;
    DirectX::SimpleMath::Color colour;
    const ID3D11Texture2D* texture = nullptr;
    Blend blend = Blend::Other;
    bool depthTest = false;     // the depth buffer tested (the sprite shader normally turns it off)
    bool linearFilter = false;  // slot 0 sampled between texels rather than the nearest one
    bool culled = false;        // back faces were culled (the sprite shader draws both)

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    // Where the quad's centre lands on the screen (row vectors: scale, then translation).
    float ScreenX() const { return (left + right) * 0.5f * world.m[0][0] + world.m[3][0]; }
    float ScreenY() const { return (bottom + top) * 0.5f * world.m[1][1] + world.m[3][1]; }
    float ScreenWidth() const { return Width() * world.m[0][0]; }
    float ScreenHeight() const { return Height() * world.m[1][1]; }
};

// The colour a draw of the sprite shader used (its constant block 0 after the world
// matrix); clear black for a draw without that block.
inline DirectX::SimpleMath::Color ColourOf(const testseam::DrawRecord& r) {
    if (r.constants.size() < sizeof(cbSprite)) return {0.0f, 0.0f, 0.0f, 0.0f};
    cbSprite block;
    std::memcpy(&block, r.constants.data(), sizeof block);
    return block.g_color;
}

// Every draw of the sprite shader among the records, in order: pictures and filled boxes
// as quads, outlines and circles by the bounds of their points (their source stays 0).
inline std::vector<Sprite> Draws(const std::vector<testseam::DrawRecord>& records) {
    std::vector<Sprite> sprites;
    for (const testseam::DrawRecord& r : records) {
        if (r.vertexCount == 0 || r.stride != sizeof(ZqSpriteShader::Vertex)) continue;
        std::vector<ZqSpriteShader::Vertex> v(r.vertexCount);
        std::memcpy(v.data(), r.vertices.data(), v.size() * sizeof v[0]);
        Sprite s;
        s.quad = r.vertexCount == 4 && r.topology == D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
        if (s.quad) {
            s.left = v[0].x;
            s.bottom = v[0].y;
            s.right = v[3].x;
            s.top = v[3].y;
            s.uMin = v[1].u;
            s.vMin = v[1].v;
            s.uMax = v[2].u;
            s.vMax = v[2].v;
        } else {
            s.left = s.right = v[0].x;
            s.bottom = s.top = v[0].y;
            for (const ZqSpriteShader::Vertex& p : v) {
                s.left = std::min(s.left, p.x);
                s.right = std::max(s.right, p.x);
                s.bottom = std::min(s.bottom, p.y);
                s.top = std::max(s.top, p.y);
            }
        }
        if (r.constants.size() >= sizeof(cbSprite)) {
            cbSprite block;
            std::memcpy(&block, r.constants.data(), sizeof block);
            s.world = block.g_mTransform;
            s.colour = block.g_color;
        }
        s.texture = r.texture;
        s.blend = BlendOf(r.blend);
        s.depthTest = r.depth.DepthEnable != FALSE;
        s.linearFilter = r.sampler.Filter != D3D11_FILTER_MIN_MAG_MIP_POINT;
        s.culled = r.rasterizer.CullMode != D3D11_CULL_NONE;
        sprites.push_back(s);
    }
    return sprites;
}

// The quads (triangle strips of four sprite vertices) among the records, in order.
inline std::vector<Sprite> Sprites(const std::vector<testseam::DrawRecord>& records) {
    std::vector<Sprite> quads;
    for (const Sprite& s : Draws(records)) {
        if (s.quad) quads.push_back(s);
    }
    return quads;
}

}  // namespace spritedraws
