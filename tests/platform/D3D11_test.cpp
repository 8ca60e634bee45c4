/*
 * Drives the platform's Direct3D 11 interface through its public calls and judges it by results,
 * reference counts and the pixels of finished frames. Helpers in the unnamed namespace build
 * descriptions, buffers, state objects and a small shader pair, and the tests combine them with
 * the fixture's clear, present and pixel reads. Tests on the shared device bind state on one
 * context, so several put blending, depth, culling or the gathering switch back before they end.
 * Drawing tests that concern gathering run the same scene with it on and off and expect the same
 * picture. The last two tests make a device of their own, so there the count of live objects has
 * to reach zero.
 */
#include "platform/D3D11.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "framework/ZqShaderPrograms.h"
#include "framework/ZqTexture.h"
#include "tests/framework/GraphicsFixture.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Vector2;

namespace {

// Hands out the shared device without adding a reference, so callers must not release it. The same
// goes for the context below.
ID3D11Device* Device() { return ZqDirect3D::GetInstance().m_device; }
ID3D11DeviceContext* Context() { return ZqDirect3D::GetInstance().m_context; }

// The plain valid case: one level, one slice, one sample, readable by shaders. Tests change single
// fields of it, so a refusal can be put down to the field they changed.
D3D11_TEXTURE2D_DESC TextureDesc(UINT w, UINT h) {
    D3D11_TEXTURE2D_DESC d{};
    d.Width = w;
    d.Height = h;
    d.MipLevels = 1;
    d.ArraySize = 1;
    d.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    d.SampleDesc.Count = 1;
    d.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    return d;
}

// The caller owns the one reference returned. A failed creation is recorded but does not stop the
// test, and the pointer is then still the null it started as.
ID3D11Buffer* MakeBuffer(UINT bind, const void* bytes, UINT size) {
    D3D11_BUFFER_DESC d{};
    d.ByteWidth = size;
    d.Usage = D3D11_USAGE_DEFAULT;
    d.BindFlags = bind;
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = bytes;
    ID3D11Buffer* b = nullptr;
    EXPECT_EQ(Device()->CreateBuffer(&d, &data, &b), S_OK);
    return b;
}

// Quads in clip space, clockwise on the screen as the platform's front faces are (but
// the one marked back-facing); the halves' centres are pixels (320, 360) and (960, 360).
using Quad = float[4][4];
// The order is bottom left, top left, bottom right, top right. As a strip the first triangle goes
// up, then down to the right, which is clockwise on the screen.
const Quad kLeft = {{-1, -1, 0, 1}, {-1, 1, 0, 1}, {0, -1, 0, 1}, {0, 1, 0, 1}};
const Quad kRight = {{0, -1, 0, 1}, {0, 1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}};
// Top and bottom are swapped within each pair, so the same area is wound counter-clockwise and
// counts as a back face.
const Quad kRightBackFacing = {{0, 1, 0, 1}, {0, -1, 0, 1}, {1, 1, 0, 1}, {1, -1, 0, 1}};
using Colour = std::array<float, 4>;

// The input is named by the semantic and its index together: POSITION0 is fed by the layout
// element "POSITION" with index 0.
const char kPlainVertex[] = "#version 330 core\nin vec4 POSITION0;\nvoid main() { gl_Position = POSITION0; }\n";
// To GLSL the slot line is just a comment, but it pairs the block's name with b0, the slot that
// DrawStrip binds the colour to. Keep the two names the same.
const char kColourPixel[] = "#version 330 core\n// slot cbColour b0\n"
                            "layout(std140) uniform cbColour { vec4 g_colour; };\n"
                            "out vec4 SV_Target;\nvoid main() { SV_Target = g_colour; }\n";

// A program pair of the test's own, drawing quads as any caller would: each draw's colour
// is in the constant buffer of slot 0 of both stages.
class Quads {
public:
    // Sizes count the terminating zero, as sizeof does for the programs held in char arrays. The
    // checks here do not end the test, so a caller asks Made() before it draws.
    Quads(const std::string& vs, const std::string& ps) {
        EXPECT_EQ(Device()->CreateVertexShader(vs.c_str(), vs.size() + 1, nullptr, &m_vs), S_OK) << vs;
        EXPECT_EQ(Device()->CreatePixelShader(ps.c_str(), ps.size() + 1, nullptr, &m_ps), S_OK) << ps;
        const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                               D3D11_INPUT_PER_VERTEX_DATA, 0};
        EXPECT_EQ(Device()->CreateInputLayout(&element, 1, vs.c_str(), vs.size() + 1, &m_layout), S_OK);
    }
    // A creation that failed leaves its pointer null, hence the check. The list spells out
    // IUnknown because the three pointers have different types.
    ~Quads() {
        for (IUnknown* o : std::initializer_list<IUnknown*>{m_vs, m_ps, m_layout}) {
            if (o) o->Release();
        }
    }
    // A copy would release the same three references a second time.
    Quads(const Quads&) = delete;
    Quads& operator=(const Quads&) = delete;

    bool Made() const { return m_vs && m_ps && m_layout; }
    // The number of draws this pair can put in one call; the tests expect 64 for programs the
    // gathering rewrite understands and 0 for those drawn as written.
    unsigned GatheredDraws() const { return testseam::GatheredDraws(m_vs, m_ps); }

    void Draw(const Quad& quad, const Colour& colour) { DrawStrip(quad, 4, colour); }
    // Makes fresh buffers for each draw, so consecutive draws differ in buffer objects as well as
    // in contents. A vertex is four floats, 16 bytes: a quad takes 64 bytes with a stride of 16.
    // The colour is 16 bytes too, which meets the rule that a constant buffer's size is a multiple
    // of 16.
    void DrawStrip(const float (*strip)[4], UINT count, const Colour& colour) {
        ID3D11Buffer* vertices = MakeBuffer(D3D11_BIND_VERTEX_BUFFER, strip, count * sizeof strip[0]);
        ID3D11Buffer* constants = MakeBuffer(D3D11_BIND_CONSTANT_BUFFER, colour.data(), sizeof colour);
        const UINT stride = sizeof strip[0];
        const UINT offset = 0;
        Context()->IASetInputLayout(m_layout);
        Context()->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
        Context()->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        Context()->VSSetShader(m_vs, nullptr, 0);
        Context()->PSSetShader(m_ps, nullptr, 0);
        // Both stages get the same buffer, so a vertex program with a block of its own in slot 0
        // reads the draw's colour as well.
        Context()->VSSetConstantBuffers(0, 1, &constants);
        Context()->PSSetConstantBuffers(0, 1, &constants);
        Context()->Draw(count, 0);
        vertices->Release();  // the context holds them while they are bound
        constants->Release();
    }

private:
    ID3D11VertexShader* m_vs = nullptr;
    ID3D11PixelShader* m_ps = nullptr;
    ID3D11InputLayout* m_layout = nullptr;
};

// Each binds a state made for the call and lets go of it: the context holds the only reference.
void BindBlend(BOOL enable, D3D11_BLEND src, D3D11_BLEND dest) {
    // Zeroing leaves independent blending off, so the first target's entry holds for every target.
    D3D11_BLEND_DESC d{};
    D3D11_RENDER_TARGET_BLEND_DESC& rt = d.RenderTarget[0];
    rt.BlendEnable = enable;
    rt.SrcBlend = src;
    rt.DestBlend = dest;
    rt.BlendOp = D3D11_BLEND_OP_ADD;
    // Alpha takes the source value unchanged, whatever factors the caller picks for colour.
    rt.SrcBlendAlpha = D3D11_BLEND_ONE;
    rt.DestBlendAlpha = D3D11_BLEND_ZERO;
    rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    ID3D11BlendState* state = nullptr;
    EXPECT_EQ(Device()->CreateBlendState(&d, &state), S_OK);
    // A null factor stands for ones, and the full mask lets every sample through.
    Context()->OMSetBlendState(state, nullptr, 0xFFFFFFFFu);
    if (state) state->Release();
}

// The reference value is not part of the state object; it is handed over with the binding, so one
// description can serve several references.
void BindDepthStencil(const D3D11_DEPTH_STENCIL_DESC& d, UINT stencilRef) {
    ID3D11DepthStencilState* state = nullptr;
    EXPECT_EQ(Device()->CreateDepthStencilState(&d, &state), S_OK);
    Context()->OMSetDepthStencilState(state, stencilRef);
    if (state) state->Release();
}

// Stencil stays off through the zeroed description; only the depth comparison varies, and a
// passing pixel writes its depth.
void BindDepth(D3D11_COMPARISON_FUNC func) {
    D3D11_DEPTH_STENCIL_DESC d{};
    d.DepthEnable = TRUE;
    d.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    d.DepthFunc = func;
    BindDepthStencil(d, 0);
}

// By default clockwise triangles are the front, which suits the quads above. Passing TRUE swaps
// front and back for the same vertices.
void BindRasterizer(D3D11_CULL_MODE cull, BOOL frontCounterClockwise = FALSE) {
    D3D11_RASTERIZER_DESC d{};
    d.FillMode = D3D11_FILL_SOLID;
    d.CullMode = cull;
    d.FrontCounterClockwise = frontCounterClockwise;
    // Has to be set by hand: zeroing would turn depth clipping off, while the platform's default
    // state has it on.
    d.DepthClipEnable = TRUE;
    ID3D11RasterizerState* state = nullptr;
    EXPECT_EQ(Device()->CreateRasterizerState(&d, &state), S_OK);
    Context()->RSSetState(state);
    if (state) state->Release();
}

}  // namespace

using D3D11 = GraphicsTest;

TEST_F(D3D11, ReferencesCountAsOnThePlatformAndTheContextKeepsItsOwn) {
    // The device already holds objects of its own, so the test compares against this count and not
    // against zero.
    const int live = testseam::LiveGfxObjects();
    // Linear and clamped: a description nothing else holds, so the device makes a new object.
    ID3D11SamplerState* sampler = ZqDirect3D::CreateSamplerState(Device(), 1, 0, 1, false);
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(testseam::LiveGfxObjects(), live + 1);
    // Both calls return the count after the change: the creator's 1 becomes 2, then 1 again.
    EXPECT_EQ(sampler->AddRef(), 2u);
    EXPECT_EQ(sampler->Release(), 1u);

    Context()->PSSetSamplers(5, 1, &sampler);
    // This gives up the test's own reference. From here the binding in slot 5 alone keeps the
    // sampler alive, and the pointer stays usable only as long as that binding.
    sampler->Release();
    EXPECT_EQ(testseam::LiveGfxObjects(), live + 1) << "the bound sampler went away";

    ID3D11SamplerState* got = nullptr;
    Context()->PSGetSamplers(5, 1, &got);
    EXPECT_EQ(got, sampler);
    got->Release();  // the getter's reference

    // An array holding a null pointer empties the slot. That drops the last reference, so neither
    // sampler nor got may be used after this call.
    ID3D11SamplerState* none = nullptr;
    Context()->PSSetSamplers(5, 1, &none);
    EXPECT_EQ(testseam::LiveGfxObjects(), live) << "unbinding lets the last reference go";
}

TEST_F(D3D11, ViewsKeepTheirTextureAndQueryInterfaceChecksTheKind) {
    const D3D11_TEXTURE2D_DESC desc = TextureDesc(4, 4);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(Device()->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(Device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    // The view holds a reference to its texture, so the texture lives on and can still be reached
    // through GetResource below.
    texture->Release();

    ID3D11Resource* resource = nullptr;
    view->GetResource(&resource);
    ASSERT_NE(resource, nullptr);
    ID3D11Texture2D* asTexture = nullptr;
    EXPECT_EQ(resource->QueryInterface(&asTexture), S_OK);
    // Starts as a non-null marker so the check can tell that a refused query writes null, and not
    // merely that it left the pointer alone.
    ID3D11Buffer* asBuffer = reinterpret_cast<ID3D11Buffer*>(1);
    EXPECT_EQ(resource->QueryInterface(&asBuffer), E_NOINTERFACE);
    EXPECT_EQ(asBuffer, nullptr);
    // GetResource and the successful query each added a reference, so each gets its own release.
    // The view goes last and takes the texture with it.
    asTexture->Release();
    resource->Release();
    view->Release();
}

TEST_F(D3D11, RefusedDescriptionsCreateNothing) {
    const int live = testseam::LiveGfxObjects();
    D3D11_BLEND_DESC blend{};
    blend.RenderTarget[0].BlendEnable = TRUE;  // factors left at zero
    D3D11_DEPTH_STENCIL_DESC depth{};          // depth function left at zero
    D3D11_RASTERIZER_DESC raster{};            // fill and cull left at zero
    D3D11_SAMPLER_DESC sampler{};              // addressing left at zero
    // The comparison is given a valid value so that the addressing modes are what the refusal
    // turns on.
    sampler.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
    ID3D11BlendState* b = nullptr;
    ID3D11DepthStencilState* d = nullptr;
    ID3D11RasterizerState* r = nullptr;
    ID3D11SamplerState* s = nullptr;
    EXPECT_EQ(Device()->CreateBlendState(&blend, &b), E_INVALIDARG);
    EXPECT_EQ(Device()->CreateDepthStencilState(&depth, &d), E_INVALIDARG);
    EXPECT_EQ(Device()->CreateRasterizerState(&raster, &r), E_INVALIDARG);
    EXPECT_EQ(Device()->CreateSamplerState(&sampler, &s), E_INVALIDARG);
    EXPECT_TRUE(!b && !d && !r && !s);

    struct BufferCase {
        const char* name;
        UINT width;
        D3D11_USAGE usage;
        UINT bind;
        UINT cpu;
    };
    // Each row breaks one rule. 72 is not a multiple of 16, as a constant buffer's size must be;
    // 80 is 5 times 16, so the rows using it cannot fail for their size and must fail for the
    // reason in their name.
    const BufferCase buffers[] = {
        {"no bytes", 0, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE},
        {"constant of 72", 72, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE},
        {"constant and vertex", 80, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER,
         D3D11_CPU_ACCESS_WRITE},
        {"dynamic without write", 80, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, 0},
        {"staging bound", 80, D3D11_USAGE_STAGING, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_READ},
        {"default with cpu access", 80, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE},
    };
    for (const BufferCase& c : buffers) {
        D3D11_BUFFER_DESC bd{};
        bd.ByteWidth = c.width;
        bd.Usage = c.usage;
        bd.BindFlags = c.bind;
        bd.CPUAccessFlags = c.cpu;
        ID3D11Buffer* buffer = nullptr;
        // Accepts any failure code, unlike the state objects above, which must give E_INVALIDARG.
        // The name tells which row failed.
        EXPECT_TRUE(FAILED(Device()->CreateBuffer(&bd, nullptr, &buffer))) << c.name;
        EXPECT_EQ(buffer, nullptr) << c.name;
    }

    struct TextureCase {
        const char* name;
        D3D11_TEXTURE2D_DESC desc;
    };
    std::vector<TextureCase> textures;
    textures.push_back({"no width", TextureDesc(0, 4)});
    // The width limit for 2D textures at feature level 11 is 16384.
    textures.push_back({"too large", TextureDesc(20000, 4)});
    textures.push_back({"more mips than the chain", TextureDesc(4, 4)});
    // A 4 by 4 picture has the levels 4, 2 and 1, three in all, so asking for four is one too
    // many.
    textures.back().desc.MipLevels = 4;
    textures.push_back({"depth format as a render target", TextureDesc(4, 4)});
    textures.back().desc.Format = DXGI_FORMAT_D32_FLOAT;
    textures.back().desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    textures.push_back({"colour format as depth", TextureDesc(4, 4)});
    textures.back().desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    textures.push_back({"multisampled", TextureDesc(4, 4)});
    // The rest of the description is the plain valid one, so the four samples are what gets
    // refused.
    textures.back().desc.SampleDesc.Count = 4;
    for (const TextureCase& c : textures) {
        ID3D11Texture2D* t = nullptr;
        EXPECT_TRUE(FAILED(Device()->CreateTexture2D(&c.desc, nullptr, &t))) << c.name;
        EXPECT_EQ(t, nullptr) << c.name;
    }
    // A refusal must not leave a half-made object behind, even when the out pointer was correctly
    // left null.
    EXPECT_EQ(testseam::LiveGfxObjects(), live);
}

TEST_F(D3D11, InputLayoutMustFeedEveryInputOfTheProgram) {
    // Leaves the program's texture coordinate without an element, and that alone must be enough
    // for a refusal.
    const D3D11_INPUT_ELEMENT_DESC positionOnly[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    // The appended element starts after the 12 bytes of the position and takes 8 bytes, which ends
    // at 20, where the colour begins. The sprite program has no use for the colour, and an element
    // too many is no error.
    const D3D11_INPUT_ELEMENT_DESC withExtra[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    // Semantic names are compared without regard to case, so the lower-case entry repeats TEXCOORD
    // 0 although its offset is different.
    const D3D11_INPUT_ELEMENT_DESC twice[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"texcoord", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    // The semantics cover the program's inputs here; only the depth format, which no vertex input
    // can be read from, is wrong.
    const D3D11_INPUT_ELEMENT_DESC badFormat[] = {
        {"POSITION", 0, DXGI_FORMAT_D32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    struct Case {
        const char* name;
        const D3D11_INPUT_ELEMENT_DESC* elements;
        UINT count;
        bool accepted;
    };
    const Case cases[] = {
        {"an input with no element", positionOnly, 1, false},
        {"an element the program does not read", withExtra, 3, true},
        {"the same semantic twice", twice, 3, false},
        {"a format no input reads", badFormat, 2, false},
    };
    for (const Case& c : cases) {
        ID3D11InputLayout* layout = nullptr;
        const HRESULT hr = Device()->CreateInputLayout(c.elements, c.count, kSpriteVertexProgram,
                                                       sizeof kSpriteVertexProgram, &layout);
        // The result code and the pointer are checked separately, so a refusal that still hands
        // out a layout is caught as well.
        EXPECT_EQ(SUCCEEDED(hr), c.accepted) << c.name;
        EXPECT_EQ(layout != nullptr, c.accepted) << c.name;
        if (layout) layout->Release();
    }
}

TEST_F(D3D11, EveryProgramPairLinksWithTheBlockLayoutsOfTheGame) {
    struct Program {
        const char* name;
        const char* vs;
        size_t vsSize;
        const char* ps;
        size_t psSize;
    };
    const Program programs[] = {
        {"sprite", kSpriteVertexProgram, sizeof kSpriteVertexProgram, kSpritePixelProgram, sizeof kSpritePixelProgram},
        {"standard", kStandardVertexProgram, sizeof kStandardVertexProgram, kStandardPixelProgram,
         sizeof kStandardPixelProgram},
        {"effect", kEffectVertexProgram, sizeof kEffectVertexProgram, kEffectPixelProgram, sizeof kEffectPixelProgram},
    };
    struct Offset {
        const char* program;
        const char* member;
        int offset;
    };
    // Offsets count from the start of the block a member belongs to, which is why one program has
    // several members at 0. They follow std140 packing: a float fits behind a vec3, so Emissive at
    // 16 puts Metallic at 16 + 12 = 28, and a 64-byte matrix puts the next member at 64. The game
    // fills these buffers as plain bytes, so a shifted member would read another one's value.
    const Offset offsets[] = {
        {"sprite", "g_mTransform", 0},       {"sprite", "g_color", 64},
        {"sprite", "g_mProj", 0},            {"standard", "g_mW", 0},
        {"standard", "g_UVOffset", 64},      {"standard", "g_UVTiling", 72},
        {"standard", "g_LightEnable", 80},   {"standard", "g_Material.BaseColor", 0},
        {"standard", "g_Material.Emissive", 16}, {"standard", "g_Material.Metallic", 28},
        {"standard", "g_Material.Roughness", 32}, {"standard", "g_mV", 0},
        {"standard", "g_mP", 64},            {"standard", "g_CamPos", 128},
        {"standard", "g_DistanceFogEnable", 140}, {"standard", "g_DistanceFogColor", 144},
        {"standard", "g_DistanceFogDensity", 156}, {"standard", "g_AmbientLight", 0},
        {"standard", "g_DL_Dir", 16},        {"standard", "g_DL_Color", 32},
        {"effect", "g_UVOffset", 64},        {"effect", "g_UVTiling", 72},
    };
    for (const Program& p : programs) {
        ID3D11VertexShader* vs = nullptr;
        ID3D11PixelShader* ps = nullptr;
        ASSERT_EQ(Device()->CreateVertexShader(p.vs, p.vsSize, nullptr, &vs), S_OK) << p.name;
        ASSERT_EQ(Device()->CreatePixelShader(p.ps, p.psSize, nullptr, &ps), S_OK) << p.name;
        // Compiling each stage proves little about the pair; linking is where the stages' shared
        // inputs, outputs and blocks have to agree.
        EXPECT_TRUE(testseam::LinkShaders(vs, ps)) << p.name;
        EXPECT_EQ(testseam::GatheredDraws(vs, ps), 64u) << p.name;
        for (const Offset& o : offsets) {
            // Compares the text, not the two addresses, because equal literals need not share one.
            if (std::string(o.program) != p.name) continue;
            EXPECT_EQ(testseam::UniformOffset(vs, ps, o.member), o.offset) << p.name << " " << o.member;
        }
        vs->Release();
        ps->Release();
    }
    // The undeclared name makes compilation fail, and the error must surface at creation with a
    // null pointer, not later at the first draw.
    const char broken[] = "#version 330 core\nvoid main() { gl_Position = nonsense; }\n";
    ID3D11VertexShader* vs = nullptr;
    EXPECT_TRUE(FAILED(Device()->CreateVertexShader(broken, sizeof broken, nullptr, &vs)));
    EXPECT_EQ(vs, nullptr);
}

TEST_F(D3D11, EmptyTextureSlotDrawsNothingAndOneLevelPicturesSampleWithMipFilters) {
    ZqTexture picture;
    const std::uint8_t red[4] = {255, 0, 0, 255};
    D3D11_SUBRESOURCE_DATA data{};
    // One opaque red pixel of four bytes, so the row pitch is 4 as well.
    data.pSysMem = red;
    data.SysMemPitch = 4;
    ASSERT_TRUE(picture.Create(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
    ZqTexture empty;  // no view: the slot is bound empty

    Clear(0.0f, 0.0f, 1.0f);
    const Color white{1, 1, 1, 1};
    const Vector2 centre{0.5f, 0.5f};
    Sprites().Begin(false, true);
    Sprites().DrawTex(&empty, -100, 0, 32, 32, nullptr, &white, &centre);
    Sprites().End();
    // The linear sampler filters between mips; a one-level picture must not turn black.
    Sprites().Begin(true, true);
    Sprites().DrawTex(&picture, 100, 0, 32, 32, nullptr, &white, &centre);
    Sprites().End();
    const testseam::Frame& f = Present();
    // Sprite positions count from the middle of the screen: 640 - 100 = 540 and 640 + 100 = 740.
    // The sprite without a picture must leave the blue of the clear exactly as it was.
    EXPECT_TRUE(Near(Pixel(f, 540, 360), 0, 0, 255, 0)) << Pixel(f, 540, 360);
    EXPECT_TRUE(Near(Pixel(f, 740, 360), 255, 0, 0, 0)) << Pixel(f, 740, 360);
}

// Each stage reads the constant buffer bound to its own slot, also where both stages
// name the same block: the vertex stage's slot holds green, the pixel stage's red. So
// too where the program draws one call a draw as written (its #extension line after a
// comment is past what the gathering form reads).
TEST_F(D3D11, EachStageReadsTheBlockBoundToItsOwnSlot) {
    const std::string psBody = "// slot cbTint b0\nlayout(std140) uniform cbTint { vec4 g_tint; };\n"
                               "out vec4 SV_Target;\nvoid main() { SV_Target = g_tint; }\n";
    const std::string gatheredPs = "#version 330 core\n" + psBody;
    // The same pixel body as above, so the two forms differ only in the lines in front of it.
    const std::string singlePs =
        "#version 330 core\n/* single */\n#extension GL_ARB_explicit_attrib_location : enable\n" + psBody;
    // One vertex stage only names the block; the other reads it (green's 1 keeps the quad whole).
    const char declares[] = "#version 330 core\n// slot cbTint b0\n"
                            "layout(std140) uniform cbTint { vec4 g_tint; };\n"
                            "in vec4 POSITION0;\nvoid main() { gl_Position = POSITION0; }\n";
    // Scaling by the green channel shows which buffer the vertex stage got. With its own green
    // buffer the factor is 1 and the quad fills the screen; with the pixel stage's red one it is
    // 0, the quad shrinks to a point and the middle stays blue.
    const char reads[] = "#version 330 core\n// slot cbTint b0\n"
                         "layout(std140) uniform cbTint { vec4 g_tint; };\n"
                         "in vec4 POSITION0;\nvoid main() { gl_Position = vec4(POSITION0.xy * g_tint.g, 0.0, 1.0); }\n";
    const float quad[4][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}};
    const float green[4] = {0, 1, 0, 1};
    const float red[4] = {1, 0, 0, 1};
    ID3D11Buffer* vertices = MakeBuffer(D3D11_BIND_VERTEX_BUFFER, quad, sizeof quad);
    ID3D11Buffer* vertexTint = MakeBuffer(D3D11_BIND_CONSTANT_BUFFER, green, sizeof green);
    ID3D11Buffer* pixelTint = MakeBuffer(D3D11_BIND_CONSTANT_BUFFER, red, sizeof red);

    // The size travels beside the text because the array decays to a pointer in the tuple, after
    // which sizeof would give the pointer's size.
    for (const auto& [vsText, vsSize, label, psText] :
         {std::make_tuple(declares, sizeof declares, "names", gatheredPs),
          std::make_tuple(reads, sizeof reads, "reads", gatheredPs),
          std::make_tuple(declares, sizeof declares, "names, one call a draw", singlePs),
          std::make_tuple(reads, sizeof reads, "reads, one call a draw", singlePs)}) {
        ID3D11PixelShader* ps = nullptr;
        ASSERT_EQ(Device()->CreatePixelShader(psText.c_str(), psText.size() + 1, nullptr, &ps), S_OK) << label;
        ID3D11VertexShader* vs = nullptr;
        ASSERT_EQ(Device()->CreateVertexShader(vsText, vsSize, nullptr, &vs), S_OK) << label;
        const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                               D3D11_INPUT_PER_VERTEX_DATA, 0};
        ID3D11InputLayout* layout = nullptr;
        ASSERT_EQ(Device()->CreateInputLayout(&element, 1, vsText, vsSize, &layout), S_OK) << label;
        // The same objects are used for both ways of drawing, so a difference in the picture can
        // only come from the gathering switch.
        for (bool gathered : {true, false}) {
            testseam::GatherDraws(gathered);
            Clear(0.0f, 0.0f, 1.0f);
            const UINT stride = sizeof quad[0];
            const UINT offset = 0;
            Context()->IASetInputLayout(layout);
            Context()->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
            Context()->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
            Context()->VSSetShader(vs, nullptr, 0);
            Context()->PSSetShader(ps, nullptr, 0);
            Context()->VSSetConstantBuffers(0, 1, &vertexTint);
            Context()->PSSetConstantBuffers(0, 1, &pixelTint);
            ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
            Context()->Draw(4, 0);
            const testseam::Frame& f = Present();
            // Red means the pixel stage read its own slot. Green would mean it got the vertex
            // stage's buffer, and blue that the quad was not drawn.
            EXPECT_TRUE(Near(Pixel(f, 640, 360), 255, 0, 0))
                << Pixel(f, 640, 360) << " the vertex stage " << label << (gathered ? ", gathered" : "");
        }
        layout->Release();
        vs->Release();
        ps->Release();
    }
    // The switch outlives the test, and the loop ends with it off, so it is put back on here.
    testseam::GatherDraws(true);
    for (IUnknown* o : std::initializer_list<IUnknown*>{vertices, vertexTint, pixelTint}) o->Release();
}

// The platform tells state objects apart by what they are, not where they are: the state
// made next takes the memory of the one just let go of, and must still be itself.
TEST_F(D3D11, AStateMadeWhereAFreedOneWasIsItsOwn) {
    Quads quads(kPlainVertex, kColourPixel);
    ASSERT_TRUE(quads.Made());
    struct Case {
        const char* name;
        void (*bind)(int which);  // the state drawn first, the one that frees it, the one made then
        Rgba second;              // the second draw, red at half alpha over blue
    };
    const Case cases[] = {
        {"blend: alpha, additive, opaque",
         [](int which) {
             // Red at half alpha over blue gives 128, 0, 127, the colour expected of the first
             // draw in each case.
             if (which == 0) BindBlend(TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA);
             if (which == 1) BindBlend(TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE);
             // Writes the source as it is, 255, 0, 0. Were the freed alpha state still in force,
             // the right half would read 128, 0, 127; the additive one would give 255, 0, 255.
             if (which == 2) BindBlend(FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO);
         },
         {255, 0, 0, 0}},
        {"depth: always, less, never",
         [](int which) {
             // The first lets the left quad through and the last rejects everything, so the right
             // half must keep the blue of the clear.
             const D3D11_COMPARISON_FUNC funcs[] = {D3D11_COMPARISON_ALWAYS, D3D11_COMPARISON_LESS,
                                                    D3D11_COMPARISON_NEVER};
             BindDepth(funcs[which]);
         },
         {0, 0, 255, 0}},
        {"rasterizer: no culling, back, front",  // the first wound the other way: a state only this holds
         [](int which) {
             // The quads face the viewer, so culling the front removes the right one. The first
             // state culls nothing, so its reversed winding does not change the left one.
             const D3D11_CULL_MODE culls[] = {D3D11_CULL_NONE, D3D11_CULL_BACK, D3D11_CULL_FRONT};
             BindRasterizer(culls[which], which == 0);
         },
         {0, 0, 255, 0}},
    };
    const Colour red{1, 0, 0, 0.5f};
    for (const Case& c : cases) {
        // Starts each case from the same three states, as the case before left one of them
        // altered. Only the kind under test then differs.
        ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
        BindDepth(D3D11_COMPARISON_LESS_EQUAL);
        BindRasterizer(D3D11_CULL_BACK);
        Clear(0.0f, 0.0f, 1.0f);
        c.bind(0);
        quads.Draw(kLeft, red);
        // Three states are needed for the reuse. The second is made while the first is still
        // bound, so it gets other memory; binding it frees the first. Only the third can then land
        // at the first one's address, with no draw in between to show the change.
        c.bind(1);
        c.bind(2);
        quads.Draw(kRight, red);
        const testseam::Frame& f = Present();
        EXPECT_TRUE(Near(Pixel(f, 320, 360), 128, 0, 127)) << c.name << ": first draw " << Pixel(f, 320, 360);
        const Rgba& want = c.second;
        EXPECT_TRUE(Near(Pixel(f, 960, 360), want.r, want.g, want.b)) << c.name << ": " << Pixel(f, 960, 360);
    }
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}

// Two-sided stencil: each face of a draw gets its own face's test and operations. The
// left quad faces the viewer, the right one faces away.
TEST_F(D3D11, TwoSidedStencilGivesEachFaceItsOwn) {
    // The test brings its own depth buffer, in a format with 8 stencil bits and in the size of the
    // back buffer it is bound with.
    D3D11_TEXTURE2D_DESC td = TextureDesc(kWidth, kHeight);
    td.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    td.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    ID3D11Texture2D* depth = nullptr;
    ASSERT_EQ(Device()->CreateTexture2D(&td, nullptr, &depth), S_OK);
    ID3D11DepthStencilView* depthView = nullptr;
    ASSERT_EQ(Device()->CreateDepthStencilView(depth, nullptr, &depthView), S_OK);
    // The view keeps the texture from here on.
    depth->Release();
    Quads quads(kPlainVertex, kColourPixel);
    ASSERT_TRUE(quads.Made());

    auto face = [](D3D11_COMPARISON_FUNC func, D3D11_STENCIL_OP pass) {
        D3D11_DEPTH_STENCILOP_DESC f;
        f.StencilFunc = func;
        f.StencilPassOp = pass;
        return f;
    };
    struct Pass {
        D3D11_DEPTH_STENCILOP_DESC front, back;
        UINT ref;
        Colour colour;
    };
    struct Case {
        const char* name;
        std::vector<Pass> passes;  // over both quads, the stencil cleared to 0
        Rgba front, back;
    };
    const Colour red{1, 0, 0, 1};
    const Colour green{0, 1, 0, 1};
    // In the second case both faces start at 0. The front is incremented to 1, while inverting all
    // eight bits behind gives 255. The second pass lets through only what equals 1, so the front
    // turns green and the back stays red from the first pass.
    const Case cases[] = {
        {"the faces' tests: equal in front, never behind",
         {{face(D3D11_COMPARISON_EQUAL, D3D11_STENCIL_OP_KEEP), face(D3D11_COMPARISON_NEVER, D3D11_STENCIL_OP_KEEP), 0,
           green}},
         {0, 255, 0, 0},
         {0, 0, 255, 0}},
        {"the faces' operations: increment in front, invert behind, then green where 1",
         {{face(D3D11_COMPARISON_ALWAYS, D3D11_STENCIL_OP_INCR_SAT),
           face(D3D11_COMPARISON_ALWAYS, D3D11_STENCIL_OP_INVERT), 0, red},
          {face(D3D11_COMPARISON_EQUAL, D3D11_STENCIL_OP_KEEP), face(D3D11_COMPARISON_EQUAL, D3D11_STENCIL_OP_KEEP), 1,
           green}},
         {0, 255, 0, 0},
         {255, 0, 0, 0}},
    };
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    for (const Case& c : cases) {
        Clear(0.0f, 0.0f, 1.0f);
        Context()->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
        Context()->OMSetRenderTargets(1, &d3d.m_backBufferView, depthView);
        // One of the quads faces away and would be dropped with back faces culled, before its
        // stencil operations could run.
        BindRasterizer(D3D11_CULL_NONE);
        for (const Pass& p : c.passes) {
            D3D11_DEPTH_STENCIL_DESC d{};
            // Both passes draw at the same depth, so the depth test is off and the stencil alone
            // decides.
            d.DepthEnable = FALSE;
            // Needed even with the test off: a depth function of zero is refused, as
            // RefusedDescriptionsCreateNothing checks.
            d.DepthFunc = D3D11_COMPARISON_ALWAYS;
            d.StencilEnable = TRUE;
            // Zeroed masks would hide the stored value from the test and keep the operations from
            // writing it.
            d.StencilReadMask = d.StencilWriteMask = 0xFF;
            d.FrontFace = p.front;
            d.BackFace = p.back;
            BindDepthStencil(d, p.ref);
            quads.Draw(kLeft, p.colour);
            quads.Draw(kRightBackFacing, p.colour);
        }
        const testseam::Frame& f = Present();
        const Rgba front = Pixel(f, 320, 360);
        const Rgba back = Pixel(f, 960, 360);
        EXPECT_TRUE(Near(front, c.front.r, c.front.g, c.front.b)) << c.name << ": front " << front;
        EXPECT_TRUE(Near(back, c.back.r, c.back.g, c.back.b)) << c.name << ": back " << back;
    }
    // Puts the device's own depth view back before the test lets go of its own. The context's
    // reference ends with this call, so the release below is the last one for view and texture.
    Context()->OMSetRenderTargets(1, &d3d.m_backBufferView, d3d.m_depthStencilView);
    BindDepth(D3D11_COMPARISON_LESS_EQUAL);
    BindRasterizer(D3D11_CULL_BACK);
    depthView->Release();
}

// The back buffer of R8G8B8A8_UNORM holds every one of the 256 levels of each channel.
TEST_F(D3D11, TheBackBufferKeepsEightBitsAChannel) {
    Quads quads(kPlainVertex, kColourPixel);
    ASSERT_TRUE(quads.Made());
    // With blending off the colour reaches the buffer unmixed, so a wrong level can only come from
    // storing or reading it.
    BindBlend(FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO);
    Clear(0.0f, 0.0f, 0.0f);
    for (int level = 0; level < 256; ++level) {  // strips 5 pixels wide
        // The screen is 2 units wide in clip space, and 256 strips of 1/128 fill it. Level 10
        // starts at -1 + 10/128, which is pixel 50.
        const float left = -1.0f + level / 128.0f;
        const float right = left + 1.0f / 128.0f;
        const Quad strip = {{left, -1, 0, 1}, {left, 1, 0, 1}, {right, -1, 0, 1}, {right, 1, 0, 1}};
        // Green runs the other way, so swapped channels show up: level 10 must read 10, 245, 10.
        const float v = level / 255.0f;
        quads.Draw(strip, {v, 1.0f - v, v, 1.0f});
    }
    const testseam::Frame& f = Present();
    int wrong = 0;
    for (int level = 0; level < 256; ++level) {
        // The middle pixel of the strip, two away from either edge: level 10 covers 50 to 54 and
        // is read at 52.
        const Rgba p = Pixel(f, level * 5 + 2, 360);
        if (p.r != level || p.g != 255 - level || p.b != level) {
            // Only the first four wrong levels are printed, while the count goes on for the check
            // after the loop.
            if (wrong++ < 4) ADD_FAILURE() << "level " << level << " reads " << p;
        }
    }
    EXPECT_EQ(wrong, 0);
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
}

// Programs the gathering rewrite must understand, or else draw one call each exactly as
// written: never a lost draw, never a block left without its constants.
TEST_F(D3D11, ProgramsOfEveryFormDrawWhatTheySay) {
    const std::string version = "#version 330 core\n";
    const std::string extension = "#extension GL_ARB_explicit_attrib_location : enable\n";
    const std::string vertexBody = "in vec4 POSITION0;\nvoid main() { gl_Position = POSITION0; }\n";
    const std::string pixelBody = "// slot cbColour b0\nlayout(std140) uniform cbColour { vec4 g_colour; };\n"
                                  "out vec4 SV_Target;\nvoid main() { SV_Target = g_colour; }\n";
    struct Case {
        const char* name;
        std::string vs, ps;
        unsigned gathered;  // draws a call
    };
    const Case cases[] = {
        {"a pixel block with an instance name", kPlainVertex,
         version + "// slot cbColour b0\nlayout(std140) uniform cbColour { vec4 colour; } tint;\n"
                   "out vec4 SV_Target;\nvoid main() { SV_Target = tint.colour; }\n",
         64},
        {"a vertex block with an instance name",
         version + "// slot cbScale b0\nlayout(std140) uniform cbScale { vec4 colour; } scale;\n"
                   "in vec4 POSITION0;\nvoid main() { gl_Position = POSITION0 * scale.colour.a; }\n",
         kColourPixel, 64},
        {"an #extension line in each stage", version + extension + vertexBody, version + extension + pixelBody, 64},
        {"an #extension line after a block comment", version + "/* pixels */\n" + extension + vertexBody,
         version + "/* pixels */\n" + extension + pixelBody, 0},
        {"both, with a pixel block's instance name", version + "/* pixels */\n" + extension + vertexBody,
         version + "/* pixels */\n" + extension +
             "// slot cbColour b0\nlayout(std140) uniform cbColour { vec4 colour; } tint;\n"
             "out vec4 SV_Target;\nvoid main() { SV_Target = tint.colour; }\n",
         0},
    };
    // Alpha also feeds the vertex program with the cbScale block. It scales all four coordinates,
    // so 1 leaves the quad in place, while a block left at zero would give w = 0 and no quad at
    // all.
    const Colour red{1, 0, 0, 1};
    const Colour green{0, 1, 0, 1};
    for (const Case& c : cases) {
        Quads quads(c.vs, c.ps);
        ASSERT_TRUE(quads.Made()) << c.name;
        // Pins down which way each form takes. Without it a program that needlessly fell back to
        // single draws would still pass on its pixels.
        EXPECT_EQ(quads.GatheredDraws(), c.gathered) << c.name;
        for (bool gathered : {true, false}) {
            testseam::GatherDraws(gathered);
            Clear(0.0f, 0.0f, 1.0f);
            // Two draws in different colours: a gathered call that used one draw's constants for
            // both would paint the halves alike.
            quads.Draw(kLeft, red);
            quads.Draw(kRight, green);
            const testseam::Frame& f = Present();
            const char* how = gathered ? ", gathered" : "";
            EXPECT_TRUE(Near(Pixel(f, 320, 360), 255, 0, 0)) << c.name << how << ": left " << Pixel(f, 320, 360);
            EXPECT_TRUE(Near(Pixel(f, 960, 360), 0, 255, 0)) << c.name << how << ": right " << Pixel(f, 960, 360);
        }
    }
    testseam::GatherDraws(true);
}

// A frame of over a megabyte of constants outgrows the uniform stream's first storage,
// also between the blocks of one call: every draw still reads its own. 4096 one-pixel
// draws, each placed by its vertex block and coloured by its pixel block.
TEST_F(D3D11, EveryDrawReadsItsOwnConstantsWhenTheFrameOutgrowsTheStream) {
    const char vsText[] = "#version 330 core\n// slot cbPlace b0\n"
                          "layout(std140) uniform cbPlace { vec4 g_at; };\n"
                          "in vec4 POSITION0;\nvoid main() { gl_Position = vec4(POSITION0.xy + g_at.xy, 0.0, 1.0); }\n";
    // The unused array pads the block to 16 + 15 * 16 = 256 bytes, which makes every draw use up a
    // good deal of the stream.
    const char psText[] = "#version 330 core\n// slot cbColour b0\n"
                          "layout(std140) uniform cbColour { vec4 g_colour; vec4 g_unused[15]; };\n"
                          "out vec4 SV_Target;\nvoid main() { SV_Target = g_colour; }\n";
    // 64 by 64 draws, one for each pixel of the target. Their colour blocks alone take 4096 * 256
    // = 1048576 bytes, and the 16-byte place blocks add 65536 more.
    constexpr UINT kSide = 64;
    ID3D11VertexShader* vs = nullptr;
    ID3D11PixelShader* ps = nullptr;
    ASSERT_EQ(Device()->CreateVertexShader(vsText, sizeof vsText, nullptr, &vs), S_OK);
    ASSERT_EQ(Device()->CreatePixelShader(psText, sizeof psText, nullptr, &ps), S_OK);
    const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                           D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(Device()->CreateInputLayout(&element, 1, vsText, sizeof vsText, &layout), S_OK);
    // Like MakeBuffer, but null bytes make a buffer without first contents, for the two that are
    // filled before each draw.
    auto buffer = [](UINT bind, UINT size, const void* bytes) {
        D3D11_BUFFER_DESC d{};
        d.ByteWidth = size;
        d.Usage = D3D11_USAGE_DEFAULT;
        d.BindFlags = bind;
        D3D11_SUBRESOURCE_DATA data{bytes, 0, 0};
        ID3D11Buffer* b = nullptr;
        EXPECT_EQ(Device()->CreateBuffer(&d, bytes ? &data : nullptr, &b), S_OK);
        return b;
    };
    const float origin[4] = {0, 0, 0, 1};
    ID3D11Buffer* vertex = buffer(D3D11_BIND_VERTEX_BUFFER, sizeof origin, origin);
    ID3D11Buffer* place = buffer(D3D11_BIND_CONSTANT_BUFFER, 16, nullptr);
    ID3D11Buffer* colour = buffer(D3D11_BIND_CONSTANT_BUFFER, 256, nullptr);
    D3D11_TEXTURE2D_DESC td = TextureDesc(kSide, kSide);
    // Takes the place of the shader binding, since this texture is only drawn to and read back.
    td.BindFlags = D3D11_BIND_RENDER_TARGET;
    ID3D11Texture2D* target = nullptr;
    ASSERT_EQ(Device()->CreateTexture2D(&td, nullptr, &target), S_OK);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(Device()->CreateRenderTargetView(target, nullptr, &view), S_OK);

    for (bool gathered : {true, false}) {
        testseam::GatherDraws(gathered);
        const float black[4] = {0, 0, 0, 1};
        Context()->ClearRenderTargetView(view, black);
        Context()->OMSetRenderTargets(1, &view, nullptr);
        const D3D11_VIEWPORT viewport{0, 0, kSide, kSide, 0, 1};
        Context()->RSSetViewports(1, &viewport);
        const UINT stride = sizeof origin;
        const UINT offset = 0;
        Context()->IASetInputLayout(layout);
        Context()->IASetVertexBuffers(0, 1, &vertex, &stride, &offset);
        // With one vertex a draw, each point covers a single pixel and no two draws overlap, so a
        // wrong pixel names the draw at fault.
        Context()->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
        Context()->VSSetShader(vs, nullptr, 0);
        Context()->PSSetShader(ps, nullptr, 0);
        Context()->VSSetConstantBuffers(0, 1, &place);
        Context()->PSSetConstantBuffers(0, 1, &colour);
        for (UINT i = 0; i < kSide * kSide; ++i) {
            const UINT x = i % kSide;
            const UINT y = i / kSide;  // rows from the top
            // Aims at the pixel's centre: x = 0 gives 1/64 - 1 = -0.984375 and x = 63 gives
            // 0.984375. Clip space points up, so y is turned over to make row 0 the top one.
            const float at[4] = {(2.0f * x + 1) / kSide - 1, 1 - (2.0f * y + 1) / kSide, 0, 0};
            // Steps of 4 give each column and row its own level, up to 63 * 4 = 252, which still
            // fits in a byte. The update reads 256 bytes from here, so the array has to be as long
            // as the block.
            const float rgba[64] = {static_cast<float>(x * 4) / 255, static_cast<float>(y * 4) / 255, 1, 1};  // the whole block
            // The same two buffers are overwritten for each draw, so a draw has to keep the
            // constants as they stood when it was issued, even if it is carried out later.
            Context()->UpdateSubresource(place, 0, nullptr, at, 0, 0);
            Context()->UpdateSubresource(colour, 0, nullptr, rgba, 0, 0);
            Context()->Draw(1, 0);
        }
        // Reading the target back must include draws that were still waiting to be gathered.
        const std::vector<std::uint8_t> pixels = testseam::ReadTexture(target, 0);
        ASSERT_EQ(pixels.size(), kSide * kSide * 4);
        int wrong = 0;
        for (UINT i = 0; i < kSide * kSide; ++i) {
            const std::uint8_t* p = &pixels[i * 4];
            // Blue tells a lost draw from a dark one: draw 0 must read 0, 0, 255, while the
            // cleared target has 0 there.
            if (p[0] != (i % kSide) * 4 || p[1] != (i / kSide) * 4 || p[2] != 255) {
                if (wrong++ == 0) {
                    ADD_FAILURE() << "draw " << i << " reads (" << int{p[0]} << ", " << int{p[1]} << ", "
                                  << int{p[2]} << ")" << (gathered ? ", gathered" : "");
                }
            }
        }
        EXPECT_EQ(wrong, 0) << (gathered ? "gathered" : "one draw a call");
        ZqDirect3D::GetInstance().m_swapChain->Present(0, 0);  // the next frame starts its stream afresh
    }
    testseam::GatherDraws(true);
    // The context still holds what the last round bound. Letting go of that first makes the
    // releases below the last ones.
    Context()->ClearState();
    for (IUnknown* o : std::initializer_list<IUnknown*>{view, target, colour, place, vertex, layout, ps, vs}) {
        o->Release();
    }
}

// Strips of any length drawn in one call come out as each drawn on its own: every
// triangle, the second, fourth... of a strip too (turned the other way, and culled if
// taken wrongly), with the same pixels.
TEST_F(D3D11, GatheredStripsDrawAsEachOnItsOwn) {
    Quads quads(kPlainVertex, kColourPixel);
    ASSERT_TRUE(quads.Made());
    // Bands across the screen, bottom and top edge in turn; 5, 6 and 7 vertices.
    auto band = [](float bottom, float top, int vertices) {
        std::vector<std::array<float, 4>> strip;
        for (int i = 0; i < vertices; ++i) {
            // The whole-number i / 2 gives a bottom and a top vertex the same x. Five vertices
            // make columns at -0.9, 0 and 0.9, the last with only a bottom vertex; six complete
            // that column, and seven spread over four.
            const float x = -0.9f + 1.8f * static_cast<float>(i / 2) / static_cast<float>((vertices - 1) / 2);
            strip.push_back({x, i % 2 ? top : bottom, 0, 1});
        }
        return strip;
    };
    const std::vector<std::array<float, 4>> bands[] = {band(0.5f, 0.8f, 5), band(-0.2f, 0.3f, 6),
                                                       band(-0.9f, -0.4f, 7)};
    const Colour colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 1, 1}};
    // Indexed by the switch: 0 holds the frame drawn one call at a time, 1 the gathered one.
    std::vector<std::uint8_t> frames[2];
    for (bool gathered : {true, false}) {
        testseam::GatherDraws(gathered);
        Clear(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < 3; ++i) {
            // An array of four floats has the layout of a plain float[4], and the vector keeps
            // them in one run.
            quads.DrawStrip(reinterpret_cast<const float(*)[4]>(bands[i].data()), static_cast<UINT>(bands[i].size()),
                            colours[i]);
        }
        const testseam::Frame& f = Present();
        // Inside each band's second triangle, the first turned the other way.
        EXPECT_TRUE(Near(Pixel(f, 200, 85), 255, 0, 0)) << Pixel(f, 200, 85) << (gathered ? ", gathered" : "");
        EXPECT_TRUE(Near(Pixel(f, 200, 270), 0, 255, 0)) << Pixel(f, 200, 270) << (gathered ? ", gathered" : "");
        frames[gathered] = f.rgba;
    }
    testseam::GatherDraws(true);
    // Compares whole frames, which covers the third band and every edge that the two sampled
    // pixels miss.
    EXPECT_TRUE(frames[0] == frames[1]) << "the gathered strips differ from the strips drawn one a call";
}

// A dynamic buffer can be written by the processor but not read, and only one mapping may be open
// at a time. A refused call must also leave the result's pointer null.
TEST_F(D3D11, MapFollowsTheUsage) {
    D3D11_BUFFER_DESC d{};
    d.ByteWidth = 16;
    d.Usage = D3D11_USAGE_DYNAMIC;
    d.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    ID3D11Buffer* b = nullptr;
    ASSERT_EQ(Device()->CreateBuffer(&d, nullptr, &b), S_OK);
    D3D11_MAPPED_SUBRESOURCE m{};
    EXPECT_EQ(Context()->Map(b, 0, D3D11_MAP_READ, 0, &m), E_INVALIDARG);
    EXPECT_EQ(m.pData, nullptr);
    ASSERT_EQ(Context()->Map(b, 0, D3D11_MAP_WRITE_DISCARD, 0, &m), S_OK);
    EXPECT_NE(m.pData, nullptr);
    D3D11_MAPPED_SUBRESOURCE again{};
    // The first mapping is still open here; Unmap has to come before the next Map of the same
    // buffer.
    EXPECT_EQ(Context()->Map(b, 0, D3D11_MAP_WRITE_DISCARD, 0, &again), E_INVALIDARG) << "mapped twice";
    Context()->Unmap(b, 0);
    b->Release();
}

// The device and its context may go before the objects made on them (the game's
// white texture outlives the device at shutdown): the GL context stays until the last.
TEST(D3D11Lifetime, ObjectsMayOutliveTheirDevice) {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                &device, nullptr, &context),
              S_OK);
    const D3D11_TEXTURE2D_DESC desc = TextureDesc(8, 8);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(device->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    // The binding gives the context a reference to the view, which has to end with the context and
    // not keep the view alive.
    context->PSSetShaderResources(0, 1, &view);
    context->Release();
    device->Release();
    // A non-null marker again: with the device gone, GetDevice has to write null and not leave the
    // old value or hand out a dead pointer.
    ID3D11Device* owner = reinterpret_cast<ID3D11Device*>(1);
    texture->GetDevice(&owner);
    EXPECT_EQ(owner, nullptr);
    view->Release();
    // The read-back needs a working GL context, which by now only the texture can be keeping. 8 by
    // 8 pixels of 4 bytes make 256.
    EXPECT_EQ(testseam::ReadTexture(texture, 0).size(), 8u * 8u * 4u) << "the texture still works";
    texture->Release();
    // No fixture device exists here, so the count must come down to zero, not to an earlier level.
    EXPECT_EQ(testseam::LiveGfxObjects(), 0);
}

TEST(D3D11Lifetime, FeatureLevelsBelowElevenRefuseTheShaders) {
    // With a single level on offer the device cannot settle on a higher one.
    const D3D_FEATURE_LEVEL low[] = {D3D_FEATURE_LEVEL_10_0};
    ID3D11Device* device = nullptr;
    D3D_FEATURE_LEVEL got{};
    // The null last argument asks for no context, so the device is the only reference to give
    // back.
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, low, 1, D3D11_SDK_VERSION, &device,
                                &got, nullptr),
              S_OK);
    EXPECT_EQ(got, D3D_FEATURE_LEVEL_10_0);
    ID3D11VertexShader* vs = nullptr;
    // The sprite program is accepted on the game's own device, so the refusal here comes from the
    // feature level and not from its text.
    EXPECT_TRUE(FAILED(device->CreateVertexShader(kSpriteVertexProgram, sizeof kSpriteVertexProgram, nullptr, &vs)));
    device->Release();
    EXPECT_EQ(testseam::LiveGfxObjects(), 0);
}
