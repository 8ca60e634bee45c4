/*
 * Checks the device singleton: what Init leaves bound on the context, how blend and sampler states
 * are made and swapped, how the shared vertex buffer grows, and how Release and a failing Init
 * clean up. The fixture tests start from a device that is already up and query the context or read
 * pixels back. The Direct3DInit tests drive Init themselves, with platform calls made to fail.
 * Shaders depend on the device, so the shader manager is released before it and initialised after
 * it.
 */
#include "framework/ZqDirect3D.h"

#include <cstring>

#include "framework/ToWideString.h"
#include "framework/ZqTexture.h"
#include "platform/Utf.h"
#include "tests/framework/GraphicsFixture.h"

using Direct3D = GraphicsTest;

namespace {
// The step texts are code page 932 bytes, as the message box takes them; this is how it shows them.
std::string AsShown(const std::string& cp932) { return Utf16ToUtf8(ToWideString(cp932, 932)); }
}  // namespace

TEST_F(Direct3D, ClearColourReadsBackAsTheFrameShows) {
    // Both levels fall on a half, 0.3 x 255 = 76.5 and 0.5 x 255 = 127.5, so rounding may go
    // either way. The check below therefore leaves Near's last argument at its default instead of
    // passing the 0 used for exact colours.
    Clear(0.3f, 0.3f, 0.5f);
    const testseam::Frame& f = Present();
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {640, 360}}) {
        const Rgba p = Pixel(f, x, y);
        EXPECT_TRUE(Near(p, 76, 76, 128)) << "at " << x << "," << y << ": " << p;
    }
}

TEST_F(Direct3D, InitLeavesTheOutputViewportAndStatesReady) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ID3D11DeviceContext* c = d3d.m_context;

    ID3D11RenderTargetView* target = nullptr;
    ID3D11DepthStencilView* depth = nullptr;
    // The context's Get calls add a reference to each object they return, so both views are
    // released below; otherwise the live object counts would stay too high.
    c->OMGetRenderTargets(1, &target, &depth);
    EXPECT_EQ(target, d3d.m_backBufferView);
    EXPECT_EQ(depth, d3d.m_depthStencilView);
    target->Release();
    depth->Release();

    // The count goes in as the room in the array and comes back as the number of viewports bound.
    UINT count = 1;
    D3D11_VIEWPORT vp{};
    c->RSGetViewports(&count, &vp);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(vp.Width, 1280.0f);
    EXPECT_EQ(vp.Height, 720.0f);
    EXPECT_EQ(vp.MaxDepth, 1.0f);

    D3D11_TEXTURE2D_DESC back{};
    GetTextureInfo(d3d.m_backBufferView, back);
    EXPECT_EQ(back.Width, 1280u);
    EXPECT_EQ(back.Height, 720u);
    EXPECT_EQ(back.Format, DXGI_FORMAT_R8G8B8A8_UNORM);

    // Anisotropic samplers, wrapping at slot 0 and clamping at slot 1, on every stage.
    using Getter = void (ID3D11DeviceContext::*)(UINT, UINT, ID3D11SamplerState**);
    const Getter stages[] = {&ID3D11DeviceContext::VSGetSamplers, &ID3D11DeviceContext::PSGetSamplers,
                             &ID3D11DeviceContext::GSGetSamplers, &ID3D11DeviceContext::CSGetSamplers};
    // Each shader stage has its own sampler slots, so a sampler bound for one stage says nothing
    // about the others and each is asked in turn.
    for (Getter get : stages) {
        ID3D11SamplerState* s[2] = {};
        (c->*get)(0, 2, s);
        ASSERT_NE(s[0], nullptr);
        ASSERT_NE(s[1], nullptr);
        D3D11_SAMPLER_DESC d0{}, d1{};
        s[0]->GetDesc(&d0);
        s[1]->GetDesc(&d1);
        EXPECT_EQ(d0.Filter, D3D11_FILTER_ANISOTROPIC);
        EXPECT_EQ(d0.MaxAnisotropy, 4u);
        EXPECT_EQ(d0.AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
        EXPECT_EQ(d1.AddressV, D3D11_TEXTURE_ADDRESS_CLAMP);
        EXPECT_EQ(d1.ComparisonFunc, D3D11_COMPARISON_ALWAYS);
        s[0]->Release();
        s[1]->Release();
    }

    ID3D11RasterizerState* rs = nullptr;
    c->RSGetState(&rs);
    ASSERT_NE(rs, nullptr);
    D3D11_RASTERIZER_DESC rd{};
    rs->GetDesc(&rd);
    rs->Release();
    EXPECT_EQ(rd.CullMode, D3D11_CULL_BACK);
    EXPECT_EQ(rd.FillMode, D3D11_FILL_SOLID);
    EXPECT_TRUE(rd.DepthClipEnable);
    EXPECT_FALSE(rd.FrontCounterClockwise);

    ID3D11DepthStencilState* ds = nullptr;
    // Starts at a value Init does not use, so the 0 expected below must have been written by the
    // call.
    UINT ref = 7;
    c->OMGetDepthStencilState(&ds, &ref);
    ASSERT_NE(ds, nullptr);
    D3D11_DEPTH_STENCIL_DESC dd{};
    ds->GetDesc(&dd);
    ds->Release();
    EXPECT_EQ(ref, 0u);
    EXPECT_TRUE(dd.DepthEnable);
    EXPECT_EQ(dd.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
    // With LESS_EQUAL a later draw at the same depth as an earlier one still passes the test.
    EXPECT_EQ(dd.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    EXPECT_FALSE(dd.StencilEnable);
}

TEST_F(Direct3D, WhiteTextureHoldsOneOpaqueWhiteTexel) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ASSERT_TRUE(d3d.m_whiteTexture);
    ASSERT_NE(d3d.m_whiteTexture->m_srv, nullptr);
    EXPECT_EQ(d3d.m_whiteTexture->m_desc.Width, 1u);
    EXPECT_EQ(d3d.m_whiteTexture->m_desc.Height, 1u);
    const auto texel = testseam::ReadTexture(d3d.m_whiteTexture->m_resource, 0);
    EXPECT_EQ(texel, (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

namespace {
// Copies out the description of the bound blend state and drops the reference the query added, so
// the caller owns nothing. With no state bound the description comes back all zero. The factor
// array must have room for four floats.
D3D11_BLEND_DESC BoundBlend(ID3D11DeviceContext* c, float factor[4], UINT& mask) {
    ID3D11BlendState* s = nullptr;
    c->OMGetBlendState(&s, factor, &mask);
    D3D11_BLEND_DESC d{};
    if (s) {
        s->GetDesc(&d);
        s->Release();
    }
    return d;
}
}  // namespace

TEST_F(Direct3D, AddThenAlphaLeavesTheBlendStateInitSet) {
    ID3D11DeviceContext* c = ZqDirect3D::GetInstance().m_context;
    float factor0[4];
    UINT mask0 = 0;
    const D3D11_BLEND_DESC initial = BoundBlend(c, factor0, mask0);

    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    float factor[4];
    UINT mask = 0;
    const D3D11_BLEND_DESC add = BoundBlend(c, factor, mask);
    // Add keeps the whole destination and adds the source scaled by its alpha; Alpha, checked
    // below, scales the destination by one minus that alpha.
    EXPECT_EQ(add.RenderTarget[0].DestBlend, D3D11_BLEND_ONE);
    EXPECT_EQ(add.RenderTarget[0].SrcBlend, D3D11_BLEND_SRC_ALPHA);

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
    const D3D11_BLEND_DESC back = BoundBlend(c, factor, mask);
    // Comparing the whole structure covers all eight render target entries, not just the first one
    // that the checks below look at.
    EXPECT_EQ(std::memcmp(&back, &initial, sizeof back), 0);
    EXPECT_EQ(std::memcmp(factor, factor0, sizeof factor), 0);
    EXPECT_EQ(mask, 0xFFFFFFFFu);
    EXPECT_EQ(initial.RenderTarget[0].DestBlend, D3D11_BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(initial.RenderTarget[0].SrcBlendAlpha, D3D11_BLEND_ONE);
    EXPECT_TRUE(initial.RenderTarget[0].BlendEnable);
    EXPECT_EQ(initial.RenderTarget[0].RenderTargetWriteMask, D3D11_COLOR_WRITE_ENABLE_ALL);
}

TEST_F(Direct3D, RefusedDescriptionsGiveNullAndBindTheDefault) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    EXPECT_EQ(ZqDirect3D::CreateBlendState(d3d.m_device, 3), nullptr);
    EXPECT_EQ(ZqDirect3D::CreateBlendState(d3d.m_device, -1), nullptr);
    EXPECT_EQ(ZqDirect3D::CreateSamplerState(d3d.m_device, 0, 0, 2, false), nullptr);
    // The last argument turns the sampler into a comparison sampler: the filter becomes its
    // COMPARISON form and LESS_EQUAL replaces the ALWAYS seen on the samplers Init binds.
    ID3D11SamplerState* compare = ZqDirect3D::CreateSamplerState(d3d.m_device, 0, 0, 1, true);
    ASSERT_NE(compare, nullptr);
    D3D11_SAMPLER_DESC cd{};
    compare->GetDesc(&cd);
    compare->Release();
    EXPECT_EQ(cd.Filter, D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR);
    EXPECT_EQ(cd.ComparisonFunc, D3D11_COMPARISON_LESS_EQUAL);
    EXPECT_EQ(cd.MaxLOD, D3D11_FLOAT32_MAX);

    // An unknown blend mode binds the platform default (no blending), releasing nothing.
    const int live = testseam::LiveGfxObjects();
    ZqDirect3D::SetBlendState(7);
    // A pointer that is not null to begin with, so the null below can only come from the query.
    ID3D11BlendState* bound = reinterpret_cast<ID3D11BlendState*>(1);
    d3d.m_context->OMGetBlendState(&bound, nullptr, nullptr);
    EXPECT_EQ(bound, nullptr);
    // The context's binding was the last reference to the old state, so replacing the binding
    // destroys it and the count falls by one.
    EXPECT_EQ(testseam::LiveGfxObjects(), live - 1) << "only the old blend state goes";
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}

TEST_F(Direct3D, VertexBufferGrowsToTheLargestDrawAndNeverShrinks) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ZqShaderManager::GetInstance().m_spriteShader.Begin(false, true);
    std::vector<std::uint8_t> vertices(300 * 20);
    struct Case {
        unsigned count;
        unsigned bytes;
        bool sameBuffer;
    };
    // At 20 bytes a vertex, 4 vertices create a buffer of 80 bytes. The next 3 need only 60 and
    // reuse it, 300 need 6000 and force a new one, and the last 4 fit in that without shrinking
    // it.
    const Case cases[] = {{4, 80, false}, {3, 80, true}, {300, 6000, false}, {4, 6000, true}};
    ID3D11Buffer* previous = nullptr;
    for (const Case& c : cases) {
        d3d.DrawVertices(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, c.count, vertices.data(), 20);
        EXPECT_EQ(d3d.m_vertexBuffer.m_byteWidth, c.bytes) << c.count << " vertices";
        EXPECT_EQ(d3d.m_vertexBuffer.m_usage, D3D11_USAGE_DYNAMIC);
        // Only reuse is checked by address. A new buffer may be given the address of the one just
        // freed, so growth is judged by the width instead.
        if (c.sameBuffer) {
            EXPECT_EQ(d3d.m_vertexBuffer.m_pBuffer, previous) << c.count << " vertices";
        }
        previous = d3d.m_vertexBuffer.m_pBuffer;
    }
    ZqShaderManager::GetInstance().m_spriteShader.End();
}

TEST_F(Direct3D, SecondReleaseDoesNothingAndInitWorksAgain) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    // The shaders hold device objects of their own. Unless they go first, the count of live
    // objects below could not reach 0.
    ZqShaderManager::GetInstance().Release();
    d3d.Release();
    d3d.Release();
    EXPECT_EQ(d3d.m_device, nullptr);
    EXPECT_FALSE(d3d.m_whiteTexture);
    EXPECT_EQ(testseam::LiveGfxObjects(), 0);

    std::string err;
    ASSERT_TRUE(d3d.Init(m_window.m_hWnd, kWidth, kHeight, false, err));
    ZqShaderManager::GetInstance().Init();
    // The vertex buffer remembers its old width; a draw must still find a buffer.
    testseam::RecordDraws(true);
    ZqShaderManager::GetInstance().m_spriteShader.DrawBox(0, 0, 10, 10, nullptr, true);
    EXPECT_NE(d3d.m_vertexBuffer.m_pBuffer, nullptr);
    Clear(0.0f, 0.0f, 0.0f);
    const DirectX::SimpleMath::Color white{1, 1, 1, 1};
    // The box sits at the game's origin, the screen centre, which is pixel (640, 360) of the 1280
    // x 720 frame. White there shows that device, shaders and vertex buffer all work after the
    // restart.
    ZqShaderManager::GetInstance().m_spriteShader.DrawBox(0, 0, 10, 10, &white, true);
    EXPECT_TRUE(Near(Pixel(Present(), 640, 360), 255, 255, 255, 0));
}

// Without the fixture's Init: each step of Init made to fail in turn.
TEST(Direct3DInit, EachFailingStepGivesItsOwnTextAndReleasesEverything) {
    ZqWindow window;
    ASSERT_TRUE(window.Create(1280, 720, "GfxInit", "GfxInitWindow"));
    struct Case {
        testseam::GfxCall call;
        // Which call of that kind fails, counted from 1 within one Init.
        int nth;
        const char* text;
    };
    // The swap chain makes its back buffer with the device's CreateTexture2D, so
    // the depth texture is the second such call.
    const Case cases[] = {
        {testseam::GfxCall::CreateFactory, 1, "ファクトリー作成失敗"},
        {testseam::GfxCall::CreateDevice, 1, "Direct3D11デバイス作成失敗"},
        {testseam::GfxCall::CreateSwapChain, 1, "スワップチェイン作成失敗"},
        {testseam::GfxCall::GetBuffer, 1, "バックバッファ取得失敗"},
        {testseam::GfxCall::CreateRenderTargetView, 1, "バックバッファ作成失敗"},
        {testseam::GfxCall::CreateTexture2D, 2, "Zバッファ作成失敗"},
        {testseam::GfxCall::CreateDepthStencilView, 1, "Zバッファ作成失敗"},
    };
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    for (const Case& c : cases) {
        // Removes whatever the previous case armed, so that only this case's step can fail.
        testseam::ClearGfxFailures();
        testseam::FailGfxCall(c.call, c.nth);
        std::string err;
        EXPECT_FALSE(d3d.Init(window.m_hWnd, 1280, 720, false, err)) << c.text;
        // Init reports in code page 932, so the text is converted before it is compared with the
        // literal. The depth texture and the depth view share one text, so these two steps cannot
        // be told apart by the message.
        EXPECT_EQ(AsShown(err), c.text);
        EXPECT_EQ(d3d.m_device, nullptr) << c.text;
        EXPECT_EQ(d3d.m_context, nullptr) << c.text;
        EXPECT_EQ(d3d.m_factory, nullptr) << c.text;
        EXPECT_EQ(d3d.m_swapChain, nullptr) << c.text;
        EXPECT_EQ(d3d.m_backBufferView, nullptr) << c.text;
        EXPECT_EQ(d3d.m_depthStencilView, nullptr) << c.text;
        EXPECT_FALSE(d3d.m_whiteTexture) << c.text;
        EXPECT_EQ(testseam::LiveGfxObjects(), 0) << c.text << ": something was not released";
    }
    testseam::ClearGfxFailures();
    std::string err;
    // The same singleton and window are used again after seven failures, which shows that a failed
    // Init leaves nothing in the way of a good one.
    EXPECT_TRUE(d3d.Init(window.m_hWnd, 1280, 720, false, err)) << err;
    d3d.Release();
    EXPECT_EQ(testseam::LiveGfxObjects(), 0);
    window.Release();
}

TEST(Direct3DInit, NoWindowFailsAtTheSwapChain) {
    std::string err;
    // The factory and the device do not need a window, so they are made before the failure and
    // must be released again.
    EXPECT_FALSE(ZqDirect3D::GetInstance().Init(nullptr, 1280, 720, false, err));
    EXPECT_EQ(AsShown(err), "スワップチェイン作成失敗");
    EXPECT_EQ(testseam::LiveGfxObjects(), 0);
}

