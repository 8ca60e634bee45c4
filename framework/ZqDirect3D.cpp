/*
 * Brings up Direct3D for one window, holds the result in a single shared instance and offers
 * drawing and state changes on top of it. Init works in order of dependency: factory, device and
 * context, swap chain, back buffer view, depth buffer, then default states and the white texture.
 * DrawVertices afterwards copies vertices into one shared buffer and draws with whatever shaders,
 * textures and states are bound at that moment. The state setters build a state object through the
 * matching Create function, bind it and drop their own reference, so the context is what keeps it
 * alive. Without a context, drawing and state setting do nothing.
 */
#include "framework/ZqDirect3D.h"

#include <iterator>

#include "framework/ReleaseAndNull.h"
#include "framework/ZqTexture.h"

namespace {
// The step texts go to the 8-bit message box as they are: code page 932 bytes.
// ファクトリー作成失敗
constexpr char kFactoryFailed[] = "\x83\x74\x83\x40\x83\x4e\x83\x67\x83\x8a\x81\x5b\x8d\xec\x90\xac\x8e\xb8\x94\x73";
// Direct3D11デバイス作成失敗
constexpr char kDeviceFailed[] = "Direct3D11\x83\x66\x83\x6f\x83\x43\x83\x58\x8d\xec\x90\xac\x8e\xb8\x94\x73";
// スワップチェイン作成失敗
constexpr char kSwapChainFailed[] = "\x83\x58\x83\x8f\x83\x62\x83\x76\x83\x60\x83\x46\x83\x43\x83\x93\x8d\xec\x90\xac\x8e\xb8\x94\x73";
// バックバッファ取得失敗
constexpr char kBackBufferGetFailed[] = "\x83\x6f\x83\x62\x83\x4e\x83\x6f\x83\x62\x83\x74\x83\x40\x8e\xe6\x93\xbe\x8e\xb8\x94\x73";
// バックバッファ作成失敗
constexpr char kBackBufferViewFailed[] = "\x83\x6f\x83\x62\x83\x4e\x83\x6f\x83\x62\x83\x74\x83\x40\x8d\xec\x90\xac\x8e\xb8\x94\x73";
// Zバッファ作成失敗
constexpr char kDepthBufferFailed[] = "Z\x83\x6f\x83\x62\x83\x74\x83\x40\x8d\xec\x90\xac\x8e\xb8\x94\x73";
}  // namespace

// Built on the first call and destroyed at program exit, so the destructor's releases run after
// main has returned.
ZqDirect3D& ZqDirect3D::GetInstance() {
    static ZqDirect3D instance;
    return instance;
}

ZqDirect3D::~ZqDirect3D() {
    Release();
    m_whiteTexture.reset();
    m_vertexBuffer.Release();
}

// On failure errMsg names the step that failed and everything built so far is released again. On
// success errMsg is left untouched. The creation calls write straight into the members, so Release
// has to come between two Inits.
bool ZqDirect3D::Init(HWND window, int width, int height, bool debugDevice, std::string& errMsg) {
    ID3D11Texture2D* backBuffer = nullptr;
    ID3D11Texture2D* depthTexture = nullptr;
    // One way out for every failing step: both locals start as null and are captured by reference,
    // so it can run before or after they are created. It returns false so that a step can end in a
    // single return statement.
    auto fail = [&](const char* text) {
        errMsg = text;
        ReleaseAndNull(backBuffer);
        ReleaseAndNull(depthTexture);
        Release();
        return false;
    };

    if (FAILED(CreateDXGIFactory1(IID_PPV_ARGS(&m_factory)))) return fail(kFactoryFailed);

    // Direct3D tries the levels from first to last and takes the first one the hardware supports,
    // so the highest must stay in front.
    const D3D_FEATURE_LEVEL levels[] = {
        D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
        D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1,
    };
    const UINT flags = debugDevice ? static_cast<UINT>(D3D11_CREATE_DEVICE_DEBUG) : 0u;
    if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, levels,
                                 static_cast<UINT>(std::size(levels)), D3D11_SDK_VERSION, &m_device, nullptr,
                                 &m_context))) {
        return fail(kDeviceFailed);
    }

    DXGI_SWAP_CHAIN_DESC scd{};
    scd.BufferDesc.Width = static_cast<UINT>(width);
    scd.BufferDesc.Height = static_cast<UINT>(height);
    scd.BufferDesc.RefreshRate.Numerator = 0;
    scd.BufferDesc.RefreshRate.Denominator = 1;
    scd.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    scd.BufferDesc.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED;
    scd.BufferDesc.Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
    scd.SampleDesc.Count = 1;
    scd.SampleDesc.Quality = 0;
    scd.BufferUsage = DXGI_USAGE_SHADER_INPUT | DXGI_USAGE_RENDER_TARGET_OUTPUT;
    scd.BufferCount = 2;
    scd.OutputWindow = window;
    scd.Windowed = TRUE;
    scd.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    scd.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    if (FAILED(m_factory->CreateSwapChain(m_device, &scd, &m_swapChain))) return fail(kSwapChainFailed);

    // With the discard swap effect buffer 0 is the only one a program may access, so this one view
    // serves all frames even though the chain has two buffers.
    if (FAILED(m_swapChain->GetBuffer(0, IID_PPV_ARGS(&backBuffer)))) return fail(kBackBufferGetFailed);

    D3D11_TEXTURE2D_DESC backDesc{};
    backBuffer->GetDesc(&backDesc);
    D3D11_RENDER_TARGET_VIEW_DESC rtvDesc;
    rtvDesc.Format = backDesc.Format;
    rtvDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    rtvDesc.Texture2D.MipSlice = 0;
    if (FAILED(m_device->CreateRenderTargetView(backBuffer, &rtvDesc, &m_backBufferView))) {
        return fail(kBackBufferViewFailed);
    }
    // The view holds its own reference to the texture, so the local one can go. Keeping it would
    // hold the back buffer alive after Release.
    ReleaseAndNull(backBuffer);

    D3D11_TEXTURE2D_DESC depthDesc{};
    depthDesc.Width = static_cast<UINT>(width);
    depthDesc.Height = static_cast<UINT>(height);
    depthDesc.MipLevels = 1;
    depthDesc.ArraySize = 1;
    // Typeless because the texture is also allowed as a shader resource, which a plain depth
    // format does not permit. The depth view below names the real format, a 32-bit float. Width
    // and height equal those of the back buffer, as views bound together must match in size.
    depthDesc.Format = DXGI_FORMAT_R32_TYPELESS;
    depthDesc.SampleDesc.Count = 1;
    depthDesc.SampleDesc.Quality = 0;
    depthDesc.Usage = D3D11_USAGE_DEFAULT;
    depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
    depthDesc.CPUAccessFlags = 0;
    depthDesc.MiscFlags = 0;
    if (FAILED(m_device->CreateTexture2D(&depthDesc, nullptr, &depthTexture))) return fail(kDepthBufferFailed);

    D3D11_DEPTH_STENCIL_VIEW_DESC dsvDesc;
    dsvDesc.Format = DXGI_FORMAT_D32_FLOAT;
    dsvDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    dsvDesc.Flags = 0;
    dsvDesc.Texture2D.MipSlice = 0;
    if (FAILED(m_device->CreateDepthStencilView(depthTexture, &dsvDesc, &m_depthStencilView))) {
        return fail(kDepthBufferFailed);
    }
    ReleaseAndNull(depthTexture);

    m_context->OMSetRenderTargets(1, &m_backBufferView, m_depthStencilView);

    // Direct3D has no default viewport, so nothing would be rasterised without this one. It covers
    // the full back buffer and maps depth to 0 through 1.
    D3D11_VIEWPORT viewport;
    viewport.TopLeftX = 0.0f;
    viewport.TopLeftY = 0.0f;
    viewport.Width = static_cast<float>(width);
    viewport.Height = static_cast<float>(height);
    viewport.MinDepth = 0.0f;
    viewport.MaxDepth = 1.0f;
    m_context->RSSetViewports(1, &viewport);

    // These setters need the device and the context, so they come after both exist. Samplers 0 and
    // 1 are both anisotropic with a limit of 4; slot 0 repeats the texture beyond its edges, slot
    // 1 stretches the edge texels.
    SetBlendState(ZqBlendMode::Alpha);
    SetSamplerState(0, 2, 4, 0, false);
    SetSamplerState(1, 2, 4, 1, false);

    // Back faces are culled, and since FrontCounterClockwise is off, a triangle has to run
    // clockwise on screen to be seen.
    ID3D11RasterizerState* rasterizer = CreateRasterizerState(m_device, D3D11_CULL_BACK, D3D11_FILL_SOLID, true, false);
    m_context->RSSetState(rasterizer);
    ReleaseAndNull(rasterizer);

    ID3D11DepthStencilState* depthState = CreateDepthStencilState(m_device, true, true);
    m_context->OMSetDepthStencilState(depthState, 0);
    ReleaseAndNull(depthState);

    // White samples as 1.0 in every channel, so a shader that multiplies texel and colour gives
    // the plain colour. The row pitch is 1 texel of 4 bytes.
    m_whiteTexture = std::make_shared<ZqTexture>();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    D3D11_SUBRESOURCE_DATA texel{};
    texel.pSysMem = white;
    texel.SysMemPitch = 4;
    texel.SysMemSlicePitch = 0;
    m_whiteTexture->Create(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &texel);
    return true;
}

// Init also calls this halfway through, when the later members are still null. Direct3D objects
// hold a reference to their device, so the white texture may go after m_device. The pointers end
// up null, which is what turns later draws and state calls into no-ops.
void ZqDirect3D::Release() {
    m_vertexBuffer.Release();
    ReleaseAndNull(m_backBufferView);
    ReleaseAndNull(m_depthStencilView);
    ReleaseAndNull(m_swapChain);
    ReleaseAndNull(m_factory);
    ReleaseAndNull(m_context);
    ReleaseAndNull(m_device);
    m_whiteTexture.reset();
}

// The shared buffer only grows: 4 vertices of 20 bytes create 80 bytes, a later draw of 6 replaces
// that with 120, and the next draw of 4 reuses the 120. Shaders, input layout and textures must be
// bound by the caller, and stride must fit that layout.
void ZqDirect3D::DrawVertices(D3D11_PRIMITIVE_TOPOLOGY topology, unsigned vertexCount, const void* vertices,
                              unsigned stride) {
    if (!m_context) return;
    m_context->IASetPrimitiveTopology(topology);
    const std::uint32_t bytes = vertexCount * stride;
    // Also when there is no buffer at all: after a Release the width of the old
    // one is still remembered, and a second Init would otherwise never draw.
    if (!m_vertexBuffer.m_pBuffer || m_vertexBuffer.m_byteWidth < bytes) {
        m_vertexBuffer.Create(D3D11_BIND_VERTEX_BUFFER, bytes, D3D11_USAGE_DYNAMIC, nullptr);
    }
    // The discard map gives each draw fresh memory, so draws already queued keep the vertices they
    // were issued with.
    m_vertexBuffer.WriteData(vertices, bytes);
    const UINT offset = 0;
    // Bound anew for each draw, because Create may have replaced the buffer and the stride may
    // differ from the last call.
    m_context->IASetVertexBuffers(0, 1, &m_vertexBuffer.m_pBuffer, &stride, &offset);
    m_context->Draw(vertexCount, 0);
}

// Being static, it reaches the context through the instance. For an unknown mode CreateBlendState
// returns null, which Direct3D takes as its default state with blending off.
void ZqDirect3D::SetBlendState(int mode) {
    ZqDirect3D& self = GetInstance();
    if (!self.m_context) return;
    ID3D11BlendState* state = CreateBlendState(self.m_device, mode);
    // None of the modes uses a blend factor, so its value has no effect; the mask lets all samples
    // through.
    const FLOAT factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    self.m_context->OMSetBlendState(state, factor, 0xFFFFFFFFu);
    ReleaseAndNull(state);
}

// Filter 1 is linear, 2 anisotropic and any other value point sampling; address mode 0 wraps and 1
// clamps. The limit maxAnisotropy counts only for filter 2. The sampler is bound at the same slot
// for the vertex, pixel, geometry and compute stages.
void ZqDirect3D::SetSamplerState(int slot, int filter, int maxAnisotropy, int addressMode, bool comparison) {
    if (!m_context) return;
    ID3D11SamplerState* sampler =
        CreateSamplerState(m_device, filter, static_cast<unsigned>(maxAnisotropy), addressMode, comparison);
    const auto s = static_cast<UINT>(slot);
    m_context->VSSetSamplers(s, 1, &sampler);
    m_context->PSSetSamplers(s, 1, &sampler);
    m_context->GSSetSamplers(s, 1, &sampler);
    m_context->CSSetSamplers(s, 1, &sampler);
    ReleaseAndNull(sampler);
}

// The caller owns the returned state and must release it; null means no device or a refused
// description. This holds for the other Create functions below as well.
ID3D11BlendState* ZqDirect3D::CreateBlendState(ID3D11Device* device, int mode) {
    if (!device) return nullptr;
    D3D11_BLEND_DESC desc{};
    desc.AlphaToCoverageEnable = FALSE;
    // With this off, the settings of render target 0 apply to all targets, so filling in that one
    // entry is enough.
    desc.IndependentBlendEnable = FALSE;
    D3D11_RENDER_TARGET_BLEND_DESC& rt = desc.RenderTarget[0];
    rt.BlendEnable = TRUE;
    rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    switch (mode) {
        case ZqBlendMode::Opaque:
            rt.SrcBlend = D3D11_BLEND_ONE;
            rt.DestBlend = D3D11_BLEND_ZERO;
            rt.BlendOp = D3D11_BLEND_OP_ADD;
            rt.SrcBlendAlpha = D3D11_BLEND_ONE;
            rt.DestBlendAlpha = D3D11_BLEND_ZERO;
            rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
            break;
        case ZqBlendMode::Alpha:
            // A source of 1.0 at alpha 0.5 over 0.2 gives 1.0 * 0.5 + 0.2 * 0.5 = 0.6. The alpha
            // channel takes the source in full, so 0.5 over 0.5 becomes 0.5 + 0.5 * 0.5 = 0.75.
            rt.SrcBlend = D3D11_BLEND_SRC_ALPHA;
            rt.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
            rt.BlendOp = D3D11_BLEND_OP_ADD;
            rt.SrcBlendAlpha = D3D11_BLEND_ONE;
            rt.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
            rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
            break;
        case ZqBlendMode::Add:
            // The background is kept in full: 1.0 at alpha 0.5 over 0.2 gives 0.7. Sums above 1.0
            // are cut off by the back buffer's format, and source alpha still scales how much is
            // added.
            rt.SrcBlend = D3D11_BLEND_SRC_ALPHA;
            rt.DestBlend = D3D11_BLEND_ONE;
            rt.BlendOp = D3D11_BLEND_OP_ADD;
            rt.SrcBlendAlpha = D3D11_BLEND_ONE;
            rt.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
            rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
            break;
        default: break;  // left unset: the platform refuses it
    }
    ID3D11BlendState* state = nullptr;
    if (FAILED(device->CreateBlendState(&desc, &state))) return nullptr;
    return state;
}

ID3D11DepthStencilState* ZqDirect3D::CreateDepthStencilState(ID3D11Device* device, bool depthEnable,
                                                             bool depthWriteEnable) {
    if (!device) return nullptr;
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = depthEnable ? TRUE : FALSE;
    desc.DepthWriteMask = depthWriteEnable ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO;
    // Equal depth passes, so shapes drawn at the same depth cover each other in drawing order.
    // With less-than alone the first one would stay on top.
    desc.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    desc.StencilEnable = FALSE;
    desc.StencilReadMask = 0;
    desc.StencilWriteMask = 0;
    ID3D11DepthStencilState* state = nullptr;
    if (FAILED(device->CreateDepthStencilState(&desc, &state))) return nullptr;
    return state;
}

ID3D11RasterizerState* ZqDirect3D::CreateRasterizerState(ID3D11Device* device, D3D11_CULL_MODE cull,
                                                         D3D11_FILL_MODE fill, bool depthClipEnable,
                                                         bool scissorEnable) {
    if (!device) return nullptr;
    D3D11_RASTERIZER_DESC desc{};
    desc.FillMode = fill;
    desc.CullMode = cull;
    desc.FrontCounterClockwise = FALSE;
    desc.DepthBias = 0;
    desc.DepthBiasClamp = 0.0f;
    desc.SlopeScaledDepthBias = 0.0f;
    desc.DepthClipEnable = depthClipEnable ? TRUE : FALSE;
    desc.ScissorEnable = scissorEnable ? TRUE : FALSE;
    desc.MultisampleEnable = FALSE;
    desc.AntialiasedLineEnable = FALSE;
    ID3D11RasterizerState* state = nullptr;
    if (FAILED(device->CreateRasterizerState(&desc, &state))) return nullptr;
    return state;
}

ID3D11SamplerState* ZqDirect3D::CreateSamplerState(ID3D11Device* device, int filter, unsigned maxAnisotropy,
                                                   int addressMode, bool comparison) {
    if (!device) return nullptr;
    D3D11_SAMPLER_DESC desc{};
    switch (filter) {
        case 1: desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR; break;
        case 2:
            desc.Filter = D3D11_FILTER_ANISOTROPIC;
            desc.MaxAnisotropy = maxAnisotropy;
            break;
        default: desc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT; break;
    }
    switch (addressMode) {
        case 0: desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP; break;
        case 1: desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP; break;
        default: break;  // left unset: the platform refuses it
    }
    // A comparison sampler replaces the filter chosen above with a linear one, so even filter 2
    // loses its anisotropy here. The address mode is kept.
    if (comparison) {
        desc.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR;
        desc.ComparisonFunc = D3D11_COMPARISON_LESS_EQUAL;
    } else {
        desc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
    }
    desc.MipLODBias = 0.0f;
    desc.MinLOD = 0.0f;
    // No upper limit, so the whole mip chain of a texture can be used.
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    ID3D11SamplerState* state = nullptr;
    if (FAILED(device->CreateSamplerState(&desc, &state))) return nullptr;
    return state;
}
