/*
 * Draws textured quads, boxes and circles in 2D through one vertex and one pixel program. Begin
 * saves the context's depth, rasterizer and sampler state and binds its own; End puts the saved
 * state back. A draw call made outside such a pair opens and closes one itself, while draws inside
 * a pair share its set-up. Vertices are built on the CPU in pixels, and the projection that Begin
 * uploads scales them to the viewport.
 */
#include "framework/ZqSpriteShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/ReleaseAndNull.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderPrograms.h"
#include "framework/ZqTexture.h"
#include "platform/SpriteBatch.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// Must match Vertex byte for byte: three floats of position fill bytes 0 to 11, so the texture
// coordinate starts at 12 and the vertex ends at 20.
constexpr D3D11_INPUT_ELEMENT_DESC kSpriteLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

constexpr unsigned kStride = sizeof(ZqSpriteShader::Vertex);

}  // namespace

ZqSpriteShader::~ZqSpriteShader() {
    Release();
    m_cbSprite.Release();
    m_cbProjection.Release();
}

// Releases first, so it can be called again. If a program or the input layout cannot be made, the
// ones made before it are released too, and false leaves no partial set behind.
bool ZqSpriteShader::Init() {
    Release();
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ID3D11Device* device = d3d.m_device;
    if (!device) return false;
    if (FAILED(device->CreateVertexShader(kSpriteVertexProgram, sizeof kSpriteVertexProgram, nullptr,
                                          &m_vertexShader))) {
        Release();
        return false;
    }
    // D3D11 checks the layout against the input signature of the vertex program, which is why the
    // program's bytes are passed a second time.
    if (FAILED(device->CreateInputLayout(kSpriteLayout, 2, kSpriteVertexProgram, sizeof kSpriteVertexProgram,
                                         &m_inputLayout))) {
        Release();
        return false;
    }
    if (FAILED(device->CreatePixelShader(kSpritePixelProgram, sizeof kSpritePixelProgram, nullptr,
                                         &m_pixelShader))) {
        Release();
        return false;
    }
    m_cbSprite.Create();
    m_cbProjection.Create();
    m_pointSampler = ZqDirect3D::CreateSamplerState(device, 0, 0, 0, false);
    m_linearSampler = ZqDirect3D::CreateSamplerState(device, 1, 0, 0, false);
    m_depthOffState = ZqDirect3D::CreateDepthStencilState(device, false, false);
    m_cullNoneState = ZqDirect3D::CreateRasterizerState(device, D3D11_CULL_NONE, D3D11_FILL_SOLID, true, false);
    m_spriteBatch = std::make_unique<DirectX::SpriteBatch>(d3d.m_context);
    return true;
}

// Covers the saved states as well, because between Begin and End this object holds references to
// them.
void ZqSpriteShader::Release() {
    ReleaseAndNull(m_vertexShader);
    ReleaseAndNull(m_pixelShader);
    ReleaseAndNull(m_inputLayout);
    m_cbSprite.Release();
    m_cbProjection.Release();
    ReleaseAndNull(m_depthOffState);
    ReleaseAndNull(m_cullNoneState);
    ReleaseAndNull(m_pointSampler);
    ReleaseAndNull(m_linearSampler);
    ReleaseAndNull(m_savedDepthStencilState);
    ReleaseAndNull(m_savedRasterizerState);
    ReleaseAndNull(m_savedSampler);
    m_spriteBatch.reset();
}

// Does nothing when a batch is already open, so a nested call keeps the filter and depth choice of
// the first one.
void ZqSpriteShader::Begin(bool linearFilter, bool disableZBuffer) {
    if (m_inside) return;
    ID3D11DeviceContext* context = ZqDirect3D::GetInstance().m_context;
    if (!context) return;
    // Set only after the context check: if Begin gave up for want of a context, End has nothing to
    // restore.
    m_inside = true;

    // Goes in as the room for one viewport and comes back as the number found.
    UINT count = 1;
    D3D11_VIEWPORT viewport{};
    context->RSGetViewports(&count, &viewport);
    Matrix projection;
    // Without a viewport there is no size to divide by; the identity stands in.
    if (count > 0 && viewport.Width > 0.0f && viewport.Height > 0.0f) {
        // Pixels from the centre become clip space: at a width of 1280, x = 640 times 2 / 1280
        // gives 1, the right edge. The origin is the centre, so no offset is needed. The matrix
        // starts as the identity and stays diagonal, so it reads the same in row or column order
        // and needs no transpose.
        projection.m[0][0] = 2.0f / viewport.Width;
        projection.m[1][1] = 2.0f / viewport.Height;
    }
    m_cbProjection.EditData().g_mProj = projection;
    m_cbProjection.Upload();

    // These Get calls add a reference to each object they return. End or Release must give the
    // references back, or the objects leak.
    context->OMGetDepthStencilState(&m_savedDepthStencilState, &m_savedStencilRef);
    context->RSGetState(&m_savedRasterizerState);
    context->PSGetSamplers(0, 1, &m_savedSampler);

    // With disableZBuffer false, the depth state already bound stays in force. End restores the
    // saved one either way.
    if (disableZBuffer) context->OMSetDepthStencilState(m_depthOffState, 0);
    context->PSSetSamplers(0, 1, linearFilter ? &m_linearSampler : &m_pointSampler);
    context->RSSetState(m_cullNoneState);
    // The programs, input layout and constant buffers are not saved, so they stay bound after End.
    // Code that draws something else must bind its own.
    context->VSSetShader(m_vertexShader, nullptr, 0);
    context->PSSetShader(m_pixelShader, nullptr, 0);
    context->IASetInputLayout(m_inputLayout);
    context->VSSetConstantBuffers(0, 1, m_cbSprite.GetBuffer());
    context->PSSetConstantBuffers(0, 1, m_cbSprite.GetBuffer());
    context->VSSetConstantBuffers(1, 1, m_cbProjection.GetBuffer());
    context->PSSetConstantBuffers(1, 1, m_cbProjection.GetBuffer());
}

// Without an open batch this does nothing, so a stray call does not overwrite the context's states
// with null ones.
void ZqSpriteShader::End() {
    if (!m_inside) return;
    m_inside = false;
    ID3D11DeviceContext* context = ZqDirect3D::GetInstance().m_context;
    if (context) {
        // A saved pointer may be null, which in D3D11 means the default state; setting null brings
        // that default back.
        context->OMSetDepthStencilState(m_savedDepthStencilState, m_savedStencilRef);
        context->RSSetState(m_savedRasterizerState);
        context->PSSetSamplers(0, 1, &m_savedSampler);
    }
    // The context keeps its own references to what is bound, so the ones taken in Begin can go
    // now.
    ReleaseAndNull(m_savedDepthStencilState);
    ReleaseAndNull(m_savedRasterizerState);
    ReleaseAndNull(m_savedSampler);
}

// A null colour writes no new colour; it does not reset the tint to white. Callers that need white
// must pass it.
void ZqSpriteShader::UploadColour(const Color* color) {
    if (color) m_cbSprite.EditData().g_color = *color;
    m_cbSprite.Upload();
}

// Draws a w by h pixel quad whose pivot point lies at x, y. The pivot is a fraction of the size
// measured from the left bottom corner, and null means the middle. srcRect is in texels, and null
// means the whole texture.
void ZqSpriteShader::DrawTex(const ZqTexture* texture, int x, int y, int w, int h, const Rectangle* srcRect,
                             const Color* color, const Vector2* pivot) {
    if (!texture) return;
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    if (!d3d.m_context) return;
    // Remembers whether the caller opened the batch, so that only a batch opened here is closed
    // here. A lone draw gets the point sampler and the depth-off state.
    const bool wasInside = m_inside;
    if (!wasInside) Begin(false, true);

    d3d.m_context->PSSetShaderResources(0, 1, &texture->m_srv);
    UploadColour(color);

    float uMin = 0.0f;
    float vMin = 0.0f;
    float uMax = 1.0f;
    float vMax = 1.0f;
    if (srcRect) {
        // Texels become fractions of the texture: in one 256 wide, x = 64 and width = 32 give u
        // from 0.25 to 0.375.
        const float tw = static_cast<float>(texture->m_desc.Width);
        const float th = static_cast<float>(texture->m_desc.Height);
        uMin = static_cast<float>(srcRect->x) / tw;
        vMin = static_cast<float>(srcRect->y) / th;
        uMax = static_cast<float>(srcRect->x + srcRect->width) / tw;
        vMax = static_cast<float>(srcRect->y + srcRect->height) / th;
    }

    // With x = 100, w = 64 and the default pivot, px is 32 and the quad runs from 68 to 132. A
    // pivot of (0, 0) would put its left bottom corner at x, y.
    const Vector2 p = pivot ? *pivot : Vector2(0.5f, 0.5f);
    const float px = static_cast<float>(w) * p.x;
    const float py = static_cast<float>(h) * p.y;
    // The far edges in 64 bits: x + w of two ints overflows for absurd input.
    const float left = static_cast<float>(x) - px;
    const float right = static_cast<float>(static_cast<long long>(x) + w) - px;
    const float bottom = static_cast<float>(y) - py;
    const float top = static_cast<float>(static_cast<long long>(y) + h) - py;

    // The top row of the source lands at the top of the quad: upright with y up.
    const Vertex vertices[4] = {
        {left, bottom, 0.0f, uMin, vMax},
        {left, top, 0.0f, uMin, vMin},
        {right, bottom, 0.0f, uMax, vMax},
        {right, top, 0.0f, uMax, vMin},
    };
    // The corner order matters to a strip: left bottom, left top, right bottom, right top make two
    // triangles that share the edge from left top to right bottom.
    d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4, vertices, kStride);

    // Empties the slot so the context no longer holds the texture's view, and the texture can be
    // bound as a render target next.
    ID3D11ShaderResourceView* none = nullptr;
    d3d.m_context->PSSetShaderResources(0, 1, &none);
    if (!wasInside) End();
}

// The extents are half sizes, unlike the w and h of DrawTex: x = 100 with extentX = 20 spans 80 to
// 120. With fill false only the outline is drawn.
void ZqSpriteShader::DrawBox(int x, int y, int extentX, int extentY, const Color* color, bool fill) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    if (!d3d.m_context) return;
    const bool wasInside = m_inside;
    if (!wasInside) Begin(false, true);

    // Plain shapes use the same pixel program as pictures, so the white texture takes the
    // picture's place and the vertices can share one texture coordinate. Unlike in DrawTex, the
    // view stays bound afterwards.
    ID3D11ShaderResourceView* white = d3d.m_whiteTexture ? d3d.m_whiteTexture->m_srv : nullptr;
    d3d.m_context->PSSetShaderResources(0, 1, &white);
    UploadColour(color);

    // Each int becomes a float before the sum, so the sum cannot overflow an int.
    const float left = static_cast<float>(x) - static_cast<float>(extentX);
    const float right = static_cast<float>(x) + static_cast<float>(extentX);
    const float bottom = static_cast<float>(y) - static_cast<float>(extentY);
    const float top = static_cast<float>(y) + static_cast<float>(extentY);
    if (fill) {
        const Vertex vertices[4] = {
            {left, bottom, 0.0f, 0.0f, 0.0f},
            {left, top, 0.0f, 0.0f, 0.0f},
            {right, bottom, 0.0f, 0.0f, 0.0f},
            {right, top, 0.0f, 0.0f, 0.0f},
        };
        d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4, vertices, kStride);
    } else {
        // The fifth point repeats the first, because a line strip does not close itself.
        const Vertex vertices[5] = {
            {left, bottom, 0.0f, 0.0f, 0.0f}, {left, top, 0.0f, 0.0f, 0.0f},     {right, top, 0.0f, 0.0f, 0.0f},
            {right, bottom, 0.0f, 0.0f, 0.0f}, {left, bottom, 0.0f, 0.0f, 0.0f},
        };
        d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 5, vertices, kStride);
    }
    if (!wasInside) End();
}

void ZqSpriteShader::DrawCircle(int x, int y, int radius, const Color* color, bool fill) {
    // A radius of 0 would give n = 1 below and a division by zero in step.
    if (radius <= 0) return;
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    if (!d3d.m_context) return;
    const bool wasInside = m_inside;
    if (!wasInside) Begin(false, true);

    ID3D11ShaderResourceView* white = d3d.m_whiteTexture ? d3d.m_whiteTexture->m_srv : nullptr;
    d3d.m_context->PSSetShaderResources(0, 1, &white);
    UploadColour(color);

    constexpr int kMaxPoints = 300;
    // The point count grows with the radius up to the size of the array: radius 10 gives 11
    // points, and 299 or more gives 300.
    const int n = radius >= kMaxPoints - 1 ? kMaxPoints : radius + 1;  // no overflow for huge radii
    // The last point falls on the first to close the ring, so n points make n - 1 segments. Radius
    // 10 has 11 points 36 degrees apart, and k = 10 is back at 360.
    const float step = 360.0f / static_cast<float>(n - 1);
    const float r = static_cast<float>(radius);
    const float cx = static_cast<float>(x);
    const float cy = static_cast<float>(y);
    // Fixed arrays: a circle allocates nothing.
    Vertex points[kMaxPoints];
    for (int k = 0; k < n; ++k) {
        // The step is in degrees but cos and sin take radians, hence the factor pi / 180.
        const float a = static_cast<float>(k) * step * 0.017453292f;
        points[k] = {r * static_cast<float>(std::cos(static_cast<double>(a))) + cx,
                     r * static_cast<float>(std::sin(static_cast<double>(a))) + cy, 0.0f, 0.0f, 0.0f};
    }
    if (fill) {
        // Each segment becomes its own triangle with the centre. At most 299 segments of 3
        // vertices make 897, exactly the room here, so raising the point cap also raises the stack
        // use of this array.
        Vertex fan[3 * (kMaxPoints - 1)];
        int count = 0;
        const Vertex centre{cx, cy, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k + 1 < n; ++k) {
            fan[count++] = centre;
            fan[count++] = points[k];
            fan[count++] = points[k + 1];
        }
        d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, static_cast<unsigned>(count), fan, kStride);
    } else {
        d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, static_cast<unsigned>(n), points, kStride);
    }
    if (!wasInside) End();
}
