/*
 * Declares the 2D sprite renderer, the vertex it sends to the GPU and the two constant buffers it
 * fills. Init has to succeed before drawing; after that, shapes are drawn singly or grouped
 * between Begin and End, until Release drops the GPU objects.
 */
#pragma once
#include <memory>

#include "framework/ZqConstantBuffer.h"
#include "platform/D3D11.h"
#include "platform/SimpleMath.h"
#include "platform/SpriteBatch.h"

class ZqTexture;

// World matrix and colour of the sprite programs (slot 0 of both stages).
struct cbSprite {
    DirectX::SimpleMath::Matrix g_mTransform;
    DirectX::SimpleMath::Color g_color{1.0f, 1.0f, 1.0f, 1.0f};
};
// A matrix of 64 bytes plus a colour of 16. D3D11 wants constant buffer sizes in multiples of 16,
// so a new field may need padding.
static_assert(sizeof(cbSprite) == 80);

// Orthographic projection of the last Begin (slot 1).
struct cbProjection {
    DirectX::SimpleMath::Matrix g_mProj;
};
static_assert(sizeof(cbProjection) == 64);

// The 2D renderer: one quad, box or circle per call, in pixels from the centre of
// the viewport with y up.
class ZqSpriteShader {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
    };
    // This size is the stride of the draws, and the input layout has fixed offsets into it, so a
    // change here needs one there.
    static_assert(sizeof(Vertex) == 20);

    ZqSpriteShader() = default;
    ~ZqSpriteShader();
    // A copy would release the same COM pointers a second time.
    ZqSpriteShader(const ZqSpriteShader&) = delete;
    ZqSpriteShader& operator=(const ZqSpriteShader&) = delete;

    bool Init();
    void Release();
    void Begin(bool linearFilter, bool disableZBuffer);
    void End();
    void DrawTex(const ZqTexture* texture, int x, int y, int w, int h, const DirectX::SimpleMath::Rectangle* srcRect,
                 const DirectX::SimpleMath::Color* color, const DirectX::SimpleMath::Vector2* pivot);
    void DrawBox(int x, int y, int extentX, int extentY, const DirectX::SimpleMath::Color* color, bool fill);
    void DrawCircle(int x, int y, int radius, const DirectX::SimpleMath::Color* color, bool fill);

    ID3D11VertexShader* m_vertexShader = nullptr;
    ID3D11InputLayout* m_inputLayout = nullptr;
    ID3D11PixelShader* m_pixelShader = nullptr;
    ZqConstantBuffer<cbSprite> m_cbSprite;
    ZqConstantBuffer<cbProjection> m_cbProjection;
    // True from Begin to End. The draw methods read it to decide whether to open a batch of their
    // own.
    bool m_inside = false;
    ID3D11DepthStencilState* m_depthOffState = nullptr;
    ID3D11RasterizerState* m_cullNoneState = nullptr;
    ID3D11SamplerState* m_pointSampler = nullptr;
    ID3D11SamplerState* m_linearSampler = nullptr;
    // The saved states hold references from Begin until End puts them back.
    ID3D11DepthStencilState* m_savedDepthStencilState = nullptr;
    ID3D11RasterizerState* m_savedRasterizerState = nullptr;
    UINT m_savedStencilRef = 0;
    ID3D11SamplerState* m_savedSampler = nullptr;
    std::unique_ptr<DirectX::SpriteBatch> m_spriteBatch;

private:
    void UploadColour(const DirectX::SimpleMath::Color* color);
};
