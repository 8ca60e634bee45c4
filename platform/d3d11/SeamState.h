#pragma once
// What the graphics half of the test seam reaches inside platform/: refused calls to
// inject, counters, the draw records and the read-back frame. Only the test seam's
// build (ZQ_TEST_SEAM) has this state; the program has the types at most. No GL here:
// tests see these types through platform/TestSeam.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/D3D11.h"

class ID3D11Texture2D;

namespace d3d11detail {

// Platform calls that a test can make fail, one call at a time.
enum class GfxCall : int {
    CreateFactory,
    CreateDevice,
    CreateSwapChain,
    GetBuffer,
    CreateRenderTargetView,
    CreateTexture2D,
    CreateDepthStencilView,
    CreateShaderResourceView,
    CreateBuffer,
    CreateVertexShader,
    CreatePixelShader,
    CreateInputLayout,
    Count,
};

struct DrawRecord {
    int topology = 0;  // D3D11_PRIMITIVE_TOPOLOGY
    unsigned vertexCount = 0;
    unsigned stride = 0;
    std::vector<std::uint8_t> vertices;  // from input slot 0, vertexCount * stride bytes
    // The texture the pixel shader sampled: the one behind the view in slot 0, or null.
    // A test maps it back to a slot of the texture table through ZqTexture::m_resource.
    const ID3D11Texture2D* texture = nullptr;
    // The vertex stage's constant block 0 as the draw read it, when it is a dynamic
    // buffer (the sprite shader's: world matrix, then colour); else empty.
    std::vector<std::uint8_t> constants;
    // The fixed-function states the draw used, as the descriptions they were made from;
    // where none was bound, Direct3D's default state.
    D3D11_RENDER_TARGET_BLEND_DESC blend;  // render target 0
    D3D11_DEPTH_STENCIL_DESC depth;
    D3D11_RASTERIZER_DESC rasterizer;
    D3D11_SAMPLER_DESC sampler;  // pixel stage, slot 0
};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    std::uint64_t presents = 0;      // Present calls when it was read
};

struct SeamState {
    std::array<int, static_cast<std::size_t>(GfxCall::Count)> failIn{};  // 0: never
    std::array<std::uint64_t, static_cast<std::size_t>(GfxCall::Count)> calls{};
    int live = 0;  // Direct3D and DXGI objects alive
    bool recording = false;
    std::vector<DrawRecord> draws;
    bool readBack = false;
    std::uint64_t presents = 0;
    Frame frame;
};
SeamState& Seam();

}  // namespace d3d11detail
