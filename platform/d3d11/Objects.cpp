// Reference counting, interface identities and the GL context every device owns.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sched.h>
#include <sstream>

#include "platform/Win32Internal.h"
#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace {

// Keeps the D3D11-style objects alive by count, answers which interfaces they have, and carries
// their work out on an OpenGL context held by Core. Core::Start has to succeed first, since the
// rest of Core needs its context; the objects below then share that Core through m_core.
// Destructors that can touch a gathered draw or a cached GL name flush first, then take themselves
// out of Core's lists and caches. A shader pair reaches GL through Core::ProgramFor, which has
// GatheredSource rewrite both texts so that one program can hold the blocks of many draws, and
// falls back on the pair's single form when GL refuses that. Calls that disturb GL bindings raise
// m_glStateStale, so that cached state is not relied on afterwards.
IID MakeIid(std::uint32_t n) {
    IID id;
    id.Data1 = 0x5a510000u | n;
    id.Data2 = 0x3d11;
    return id;
}

// Which interfaces each kind of object answers to, most derived first.
bool Answers(Kind kind, REFIID riid) {
    // Answered here for all kinds, so the cases below list only the interfaces above it. A new
    // Kind needs a case of its own: without one it drops out of the switch and answers to nothing
    // but IUnknown.
    if (riid == IUnknown::Iid()) return true;
    switch (kind) {
        case Kind::Device: return riid == ID3D11Device::Iid();
        case Kind::Context: return riid == ID3D11DeviceContext::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::Buffer:
            return riid == ID3D11Buffer::Iid() || riid == ID3D11Resource::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::Texture2D:
            return riid == ID3D11Texture2D::Iid() || riid == ID3D11Resource::Iid() ||
                   riid == ID3D11DeviceChild::Iid();
        case Kind::ShaderResourceView:
            return riid == ID3D11ShaderResourceView::Iid() || riid == ID3D11View::Iid() ||
                   riid == ID3D11DeviceChild::Iid();
        case Kind::RenderTargetView:
            return riid == ID3D11RenderTargetView::Iid() || riid == ID3D11View::Iid() ||
                   riid == ID3D11DeviceChild::Iid();
        case Kind::DepthStencilView:
            return riid == ID3D11DepthStencilView::Iid() || riid == ID3D11View::Iid() ||
                   riid == ID3D11DeviceChild::Iid();
        case Kind::BlendState: return riid == ID3D11BlendState::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::DepthStencilState:
            return riid == ID3D11DepthStencilState::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::RasterizerState: return riid == ID3D11RasterizerState::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::SamplerState: return riid == ID3D11SamplerState::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::VertexShader: return riid == ID3D11VertexShader::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::PixelShader: return riid == ID3D11PixelShader::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::InputLayout: return riid == ID3D11InputLayout::Iid() || riid == ID3D11DeviceChild::Iid();
        case Kind::Factory:
            // The factory and the swap chain are not device children: ID3D11DeviceChild is refused
            // for them, and CoreOf has no case for them either.
            return riid == IDXGIFactory1::Iid() || riid == IDXGIFactory::Iid() || riid == IDXGIObject::Iid();
        case Kind::SwapChain: return riid == IDXGISwapChain::Iid() || riid == IDXGIObject::Iid();
    }
    return false;
}

}  // namespace

// ---- IUnknown ----------------------------------------------------------------

IUnknown::IUnknown(Kind kind) : m_kind(kind) { CountLive(+1); }
// Balances the +1 of the constructor, so an object counts as live from construction until its
// derived destructors have run.
IUnknown::~IUnknown() { CountLive(-1); }

ULONG IUnknown::AddRef() { return ++m_refs; }

ULONG IUnknown::Release() {
    // The count is copied out first because delete takes m_refs with it; reading the member for
    // the return value would touch freed memory.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

// A successful query hands the caller a reference of its own, to be given back with Release. On a
// refusal the out pointer is already null, so it never keeps a stale value. The same address
// serves whichever interface was asked for, so the interface classes must share the address of
// their IUnknown part.
HRESULT IUnknown::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!Answers(m_kind, riid)) return E_NOINTERFACE;
    AddRef();
    *object = this;
    return S_OK;
}

// Each identity is built on first use and then lives to the end of the process. The number is the
// only part that varies, placed in the low bits of Data1 (4 gives 0x5a510004), so two interfaces
// with the same number would pass for one another in Answers.
#define ZQ_IID(T, n)                    \
    const IID& T::Iid() {               \
        static const IID id = MakeIid(n); \
        return id;                      \
    }
ZQ_IID(IUnknown, 1)
ZQ_IID(ID3D11DeviceChild, 2)
ZQ_IID(ID3D11Resource, 3)
ZQ_IID(ID3D11Buffer, 4)
ZQ_IID(ID3D11Texture2D, 5)
ZQ_IID(ID3D11View, 6)
ZQ_IID(ID3D11ShaderResourceView, 7)
ZQ_IID(ID3D11RenderTargetView, 8)
ZQ_IID(ID3D11DepthStencilView, 9)
ZQ_IID(ID3D11BlendState, 10)
ZQ_IID(ID3D11DepthStencilState, 11)
ZQ_IID(ID3D11RasterizerState, 12)
ZQ_IID(ID3D11SamplerState, 13)
ZQ_IID(ID3D11VertexShader, 14)
ZQ_IID(ID3D11PixelShader, 15)
ZQ_IID(ID3D11InputLayout, 16)
ZQ_IID(ID3D11DeviceContext, 17)
ZQ_IID(ID3D11Device, 18)
ZQ_IID(IDXGIObject, 19)
ZQ_IID(IDXGISwapChain, 20)
ZQ_IID(IDXGIFactory, 21)
ZQ_IID(IDXGIFactory1, 22)
#undef ZQ_IID

// ---- Children ----------------------------------------------------------------

namespace {
// Each body keeps its own m_core, so the kind has to pick the cast before the member can be read.
// The kind given to the constructor must therefore match the real class. The pointer is borrowed
// from the object, and is null for kinds that are not device children.
Core* CoreOf(ID3D11DeviceChild* child) {
    switch (Access::KindOf(child)) {
        case Kind::Context: return Impl<ContextImpl>(child)->m_core.get();
        case Kind::Buffer: return Impl<BufferImpl>(child)->m_core.get();
        case Kind::Texture2D: return Impl<Texture2DImpl>(child)->m_core.get();
        case Kind::ShaderResourceView: return Impl<ShaderResourceViewImpl>(child)->m_core.get();
        case Kind::RenderTargetView: return Impl<RenderTargetViewImpl>(child)->m_core.get();
        case Kind::DepthStencilView: return Impl<DepthStencilViewImpl>(child)->m_core.get();
        case Kind::BlendState: return Impl<BlendStateImpl>(child)->m_core.get();
        case Kind::DepthStencilState: return Impl<DepthStencilStateImpl>(child)->m_core.get();
        case Kind::RasterizerState: return Impl<RasterizerStateImpl>(child)->m_core.get();
        case Kind::SamplerState: return Impl<SamplerStateImpl>(child)->m_core.get();
        case Kind::VertexShader: return Impl<VertexShaderImpl>(child)->m_core.get();
        case Kind::PixelShader: return Impl<PixelShaderImpl>(child)->m_core.get();
        case Kind::InputLayout: return Impl<InputLayoutImpl>(child)->m_core.get();
        default: return nullptr;
    }
}
}  // namespace

// The caller receives a counted reference and must release it. When there is no core, or the core
// has no device, the out pointer is set to null and nothing is counted.
void ID3D11DeviceChild::GetDevice(ID3D11Device** device) {
    if (!device) return;
    Core* core = CoreOf(this);
    *device = core ? core->m_device : nullptr;
    if (*device) (*device)->AddRef();
}

// Only buffers and two-dimensional textures are told apart: whatever is not a buffer is reported
// as a texture, so a further resource kind would need a test here.
void ID3D11Resource::GetType(D3D11_RESOURCE_DIMENSION* dimension) {
    if (!dimension) return;
    *dimension = Access::KindOf(this) == Kind::Buffer ? D3D11_RESOURCE_DIMENSION_BUFFER
                                                      : D3D11_RESOURCE_DIMENSION_TEXTURE2D;
}

// Copies the description stored at creation. A null pointer is ignored, here and in the GetDesc
// methods below.
void ID3D11Buffer::GetDesc(D3D11_BUFFER_DESC* desc) {
    if (desc) *desc = Impl<BufferImpl>(this)->m_desc;
}

void ID3D11Texture2D::GetDesc(D3D11_TEXTURE2D_DESC* desc) {
    if (desc) *desc = Impl<Texture2DImpl>(this)->m_desc;
}

// The texture pointer sits in a different class for each view kind, so the kind chooses the cast.
// The reference is added before the pointer is handed out and belongs to the caller; the view
// keeps its own.
void ID3D11View::GetResource(ID3D11Resource** resource) {
    if (!resource) return;
    Texture2DImpl* texture = nullptr;
    switch (Access::KindOf(this)) {
        case Kind::ShaderResourceView: texture = Impl<ShaderResourceViewImpl>(this)->m_texture; break;
        case Kind::RenderTargetView: texture = Impl<RenderTargetViewImpl>(this)->m_texture; break;
        case Kind::DepthStencilView: texture = Impl<DepthStencilViewImpl>(this)->m_texture; break;
        default: break;
    }
    if (texture) texture->AddRef();
    *resource = texture;
}

void ID3D11ShaderResourceView::GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) {
    if (desc) *desc = Impl<ShaderResourceViewImpl>(this)->m_desc;
}
void ID3D11RenderTargetView::GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc) {
    if (desc) *desc = Impl<RenderTargetViewImpl>(this)->m_desc;
}
void ID3D11DepthStencilView::GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) {
    if (desc) *desc = Impl<DepthStencilViewImpl>(this)->m_desc;
}
void ID3D11BlendState::GetDesc(D3D11_BLEND_DESC* desc) {
    if (desc) *desc = Impl<BlendStateImpl>(this)->m_desc;
}
void ID3D11DepthStencilState::GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) {
    if (desc) *desc = Impl<DepthStencilStateImpl>(this)->m_desc;
}
void ID3D11RasterizerState::GetDesc(D3D11_RASTERIZER_DESC* desc) {
    if (desc) *desc = Impl<RasterizerStateImpl>(this)->m_desc;
}
void ID3D11SamplerState::GetDesc(D3D11_SAMPLER_DESC* desc) {
    if (desc) *desc = Impl<SamplerStateImpl>(this)->m_desc;
}

// ---- Object bodies -------------------------------------------------------------

namespace d3d11detail {

BufferImpl::BufferImpl(CoreRef core, const D3D11_BUFFER_DESC& desc)
    : ID3D11Buffer(Kind::Buffer), m_core(std::move(core)), m_desc(desc) {}
BufferImpl::~BufferImpl() = default;

Texture2DImpl::Texture2DImpl(CoreRef core, const D3D11_TEXTURE2D_DESC& desc)
    : ID3D11Texture2D(Kind::Texture2D), m_core(std::move(core)), m_desc(desc) {}
Texture2DImpl::~Texture2DImpl() {
    // Gathered draws may still read this texture, so they are sent while its GL name exists.
    // m_core is still valid here, as members are destroyed only after this body.
    m_core->FlushDraws();
    if (m_gl) {
        m_core->MakeCurrent();
        // Framebuffers are cached under texture names, and GL may give a deleted name to the next
        // texture. An entry left behind would then match that new texture and return a framebuffer
        // made for the old one.
        m_core->ForgetTexture(m_gl);
        glDeleteTextures(1, &m_gl);
        // Deleting a bound texture resets its binding to 0, so what is remembered about bindings
        // may no longer be true.
        m_core->m_glStateStale = true;
    }
}

// Sets the mip range that sampling may use, and skips GL when it is unchanged. The calls act on
// whatever GL_TEXTURE_2D is bound to the active unit, so this texture must be bound there first;
// otherwise another texture is changed while the remembered levels say this one was.
void Texture2DImpl::UseLevels(GLint base, GLint max) {
    if (base == m_baseLevel && max == m_maxLevel) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, max);
    m_baseLevel = base;
    m_maxLevel = max;
}

ShaderResourceViewImpl::ShaderResourceViewImpl(CoreRef core, Texture2DImpl* texture,
                                               const D3D11_SHADER_RESOURCE_VIEW_DESC& desc)
    : ID3D11ShaderResourceView(Kind::ShaderResourceView), m_core(std::move(core)), m_texture(texture), m_desc(desc) {
    // The view counts a reference of its own, so the texture outlives the caller's last Release
    // for as long as a view of it exists. The destructor gives it back, which may delete the
    // texture there. The other two view classes do the same.
    m_texture->AddRef();
}
ShaderResourceViewImpl::~ShaderResourceViewImpl() { m_texture->Release(); }

RenderTargetViewImpl::RenderTargetViewImpl(CoreRef core, Texture2DImpl* texture,
                                           const D3D11_RENDER_TARGET_VIEW_DESC& desc)
    : ID3D11RenderTargetView(Kind::RenderTargetView), m_core(std::move(core)), m_texture(texture), m_desc(desc) {
    m_texture->AddRef();
}
RenderTargetViewImpl::~RenderTargetViewImpl() { m_texture->Release(); }

DepthStencilViewImpl::DepthStencilViewImpl(CoreRef core, Texture2DImpl* texture,
                                           const D3D11_DEPTH_STENCIL_VIEW_DESC& desc)
    : ID3D11DepthStencilView(Kind::DepthStencilView), m_core(std::move(core)), m_texture(texture), m_desc(desc) {
    m_texture->AddRef();
}
DepthStencilViewImpl::~DepthStencilViewImpl() { m_texture->Release(); }

// The counter goes up before it is returned, so the first serial is 1 and 0 is not handed out. It
// is a plain static without a lock, so calls must not overlap.
std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

BlendStateImpl::BlendStateImpl(CoreRef core, const D3D11_BLEND_DESC& desc)
    : ID3D11BlendState(Kind::BlendState), m_core(std::move(core)), m_desc(desc) {}
namespace {
// A state object leaves the device's list when it goes; a gathered draw that uses it
// is sent first.
template <class T>
void Leave(Core& core, std::vector<T*>& list, T* object) {
    // The flush comes before the erase and before the object's memory goes, because a gathered
    // draw may still refer to this state.
    core.FlushDraws();
    // std::remove moves the remaining pointers forward and erase cuts off the tail. An object that
    // was never put in the list is simply not found, and the list stays as it was.
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}
}  // namespace

BlendStateImpl::~BlendStateImpl() { Leave(*m_core, m_core->m_blendStates, this); }

DepthStencilStateImpl::DepthStencilStateImpl(CoreRef core, const D3D11_DEPTH_STENCIL_DESC& desc)
    : ID3D11DepthStencilState(Kind::DepthStencilState), m_core(std::move(core)), m_desc(desc) {}
DepthStencilStateImpl::~DepthStencilStateImpl() { Leave(*m_core, m_core->m_depthStates, this); }

RasterizerStateImpl::RasterizerStateImpl(CoreRef core, const D3D11_RASTERIZER_DESC& desc)
    : ID3D11RasterizerState(Kind::RasterizerState), m_core(std::move(core)), m_desc(desc) {}
RasterizerStateImpl::~RasterizerStateImpl() { Leave(*m_core, m_core->m_rasterizerStates, this); }

SamplerStateImpl::SamplerStateImpl(CoreRef core, const D3D11_SAMPLER_DESC& desc)
    : ID3D11SamplerState(Kind::SamplerState), m_core(std::move(core)), m_desc(desc) {}
SamplerStateImpl::~SamplerStateImpl() {
    Leave(*m_core, m_core->m_samplerStates, this);
    // The GL sampler is deleted only where one exists, and after Leave has sent the draws that may
    // use it. The context must be current, or the name would be deleted in some other context.
    if (m_gl) {
        m_core->MakeCurrent();
        glDeleteSamplers(1, &m_gl);
        m_core->m_glStateStale = true;
    }
}

// The slots are parsed from m_source, not from the parameter, which has been moved from by then.
// Members are initialized in the order the class declares them, so m_source has to stay declared
// before m_slots. The same holds for the pixel shader.
VertexShaderImpl::VertexShaderImpl(CoreRef core, GLuint shader, GLuint single, std::string source,
                                   std::vector<Attribute> attributes)
    : ID3D11VertexShader(Kind::VertexShader),
      m_core(std::move(core)),
      m_gl(shader),
      m_single(single),
      m_source(std::move(source)),
      m_attributes(std::move(attributes)),
      m_slots(ParseSlots(m_source)) {}
VertexShaderImpl::~VertexShaderImpl() {
    m_core->FlushDraws();
    m_core->MakeCurrent();
    // Linked programs are cached under the addresses of their two shaders. A later shader could be
    // allocated at this very address and would be given the old program if the entry stayed.
    m_core->ForgetShader(this);
    // Either name may be 0 when a form did not compile; glDeleteShader ignores 0.
    glDeleteShader(m_gl);
    glDeleteShader(m_single);
}

PixelShaderImpl::PixelShaderImpl(CoreRef core, GLuint shader, GLuint single, std::string source)
    : ID3D11PixelShader(Kind::PixelShader),
      m_core(std::move(core)),
      m_gl(shader),
      m_single(single),
      m_source(std::move(source)),
      m_slots(ParseSlots(m_source)) {}
// Same order as for the vertex shader: send the gathered draws, make the context current, drop the
// programs linked from this shader, then delete its two GL shaders.
PixelShaderImpl::~PixelShaderImpl() {
    m_core->FlushDraws();
    m_core->MakeCurrent();
    m_core->ForgetShader(this);
    glDeleteShader(m_gl);
    glDeleteShader(m_single);
}

InputLayoutImpl::InputLayoutImpl(CoreRef core, std::vector<Element> elements)
    : ID3D11InputLayout(Kind::InputLayout), m_core(std::move(core)), m_elements(std::move(elements)) {}
// A gathered draw may still need the elements of this layout, so it is sent before they are freed.
InputLayoutImpl::~InputLayoutImpl() { m_core->FlushDraws(); }

// Reads the slot lines a shader's text carries as comments. "// slot Frame b1" gives the name
// Frame, kind b and slot 1; "// slot albedo t3 s2" gives texture slot 3 read through sampler slot
// 2. Directives keep the order of the text.
std::vector<SlotDirective> ParseSlots(const std::string& source) {
    std::vector<SlotDirective> out;
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string slashes, keyword, name, first, second;
        words >> slashes >> keyword >> name >> first >> second;
        // The words must be separated by blanks: "//slot" reads as one word and is passed over.
        // The size test asks for at least one character after the kind letter, so that there is
        // something to read a number from.
        if (slashes != "//" || keyword != "slot" || name.empty() || first.size() < 2) continue;
        SlotDirective d;
        d.name = name;
        d.kind = first[0];
        d.slot = static_cast<UINT>(std::strtoul(first.c_str() + 1, nullptr, 10));
        // Only a texture may name a sampler slot. Without one, samplerSlot keeps the value
        // SlotDirective starts with.
        if (d.kind == 't' && second.size() >= 2 && second[0] == 's') {
            d.samplerSlot = static_cast<UINT>(std::strtoul(second.c_str() + 1, nullptr, 10));
        }
        if (d.kind == 'b' || d.kind == 't') out.push_back(d);
    }
    return out;
}

// Translates a format into GL's internal format, pixel format, component type and bytes per texel.
// The flags have to be set after the braces, because assigning the whole struct resets them. For
// an unknown format it returns false and leaves out in its initial state.
bool TextureFormat(DXGI_FORMAT format, bool depthBinding, FormatInfo& out) {
    out = FormatInfo{};
    switch (format) {
        case DXGI_FORMAT_R8G8B8A8_TYPELESS:
        case DXGI_FORMAT_R8G8B8A8_UNORM: out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4}; return true;
        case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB: out = {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4}; return true;
        case DXGI_FORMAT_B8G8R8A8_UNORM: out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4}; return true;
        case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB: out = {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4}; return true;
        // The fourth byte of this format carries no alpha, yet it is stored as RGBA8 like its
        // neighbour; bgrxSwizzle lets the code that makes the texture tell the two apart.
        case DXGI_FORMAT_B8G8R8X8_UNORM:
            out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
            out.bgrxSwizzle = true;
            return true;
        case DXGI_FORMAT_R32G32B32A32_TYPELESS:
        case DXGI_FORMAT_R32G32B32A32_FLOAT: out = {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16}; return true;
        case DXGI_FORMAT_R16G16B16A16_TYPELESS:
        case DXGI_FORMAT_R16G16B16A16_FLOAT: out = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8}; return true;
        case DXGI_FORMAT_R16G16B16A16_UNORM: out = {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8}; return true;
        case DXGI_FORMAT_R32G32_FLOAT: out = {GL_RG32F, GL_RG, GL_FLOAT, 8}; return true;
        case DXGI_FORMAT_R16G16_FLOAT: out = {GL_RG16F, GL_RG, GL_HALF_FLOAT, 4}; return true;
        case DXGI_FORMAT_R8G8_UNORM: out = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2}; return true;
        case DXGI_FORMAT_R32_FLOAT: out = {GL_R32F, GL_RED, GL_FLOAT, 4}; return true;
        case DXGI_FORMAT_R16_FLOAT: out = {GL_R16F, GL_RED, GL_HALF_FLOAT, 2}; return true;
        case DXGI_FORMAT_R16_UNORM: out = {GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2}; return true;
        case DXGI_FORMAT_R8_UNORM: out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1}; return true;
        // The single channel is stored as red, as for R8, and alphaOnly records that its value is
        // meant as alpha.
        case DXGI_FORMAT_A8_UNORM:
            out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
            out.alphaOnly = true;
            return true;
        case DXGI_FORMAT_R32_TYPELESS:
            // A typeless 32-bit format is a plain float colour unless it will be bound as depth;
            // in that case it falls through and gets the same storage as D32_FLOAT. R16_TYPELESS
            // below works in the same way.
            if (!depthBinding) {
                out = {GL_R32F, GL_RED, GL_FLOAT, 4};
                return true;
            }
            [[fallthrough]];
        case DXGI_FORMAT_D32_FLOAT:
            out = {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4};
            out.depth = true;
            return true;
        // No test of depthBinding here: both formats become packed depth and stencil, also when
        // the texture is only going to be sampled.
        case DXGI_FORMAT_R24G8_TYPELESS:
        case DXGI_FORMAT_D24_UNORM_S8_UINT:
            out = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
            out.depth = true;
            out.stencil = true;
            return true;
        case DXGI_FORMAT_R16_TYPELESS:
            if (!depthBinding) {
                out = {GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2};
                return true;
            }
            [[fallthrough]];
        case DXGI_FORMAT_D16_UNORM:
            out = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2};
            out.depth = true;
            return true;
        default: return false;
    }
}

// ---- Core ----------------------------------------------------------------------

}  // namespace d3d11detail

// Mesa's software renderer (llvmpipe) starts one rasterizer thread per processor of the
// machine, whatever cores the process may use (fifteen under `taskset -c 0,1` here), and
// wakes them all for every batch of work. Measured on stage 1 with bench/stage_pace.sh,
// the machine otherwise idle: on two cores one thread kept 25-31 frames a second, two
// 39-46, three 42-46; on eight cores two threads 46-50, three a steady 62 at 2.55 CPU
// seconds a second, four and seven 62 at 3.0. The fill of a frame is the work: it wants
// the cores there are, and beyond three the threads only cost. So, when the user has not
// chosen (LP_NUM_THREADS) and the driver will be the software one (no GPU render node,
// or software asked for), it gets one thread per core it may run on, at most three.
void D3D11_BeforeDriverLoads() {
    // The choice is made once per process, even when it ends in an early return. It has to come
    // before the driver is loaded, because that is when LP_NUM_THREADS is read.
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("LP_NUM_THREADS")) return;
    bool software = false;
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::strcmp(always, "0") != 0) software = true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    if (gallium && std::strcmp(gallium, "llvmpipe") == 0) software = true;
    if (!software) {
        software = true;
        std::error_code ignored;
        // Starts from software and is talked out of it by an entry such as renderD128. If the
        // directory does not exist, the error code leaves an empty range, the loop does not run,
        // and software stands.
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
            if (entry.path().filename().string().rfind("renderD", 0) == 0) software = false;
        }
    }
    if (!software) return;
    cpu_set_t allowed;
    int cores = 1;
    // Counts the cores this process may run on, not those of the machine. If the call fails, one
    // core is assumed.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    // Two allowed cores give 2 threads and eight give 3.
    const std::string threads = std::to_string(std::clamp(cores, 1, 3));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

namespace d3d11detail {

// On any failure this returns false and leaves what was made so far in the members; the destructor
// tests each of them, so a half-started Core is still cleaned up.
bool Core::Start() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        D3D11_BeforeDriverLoads();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // Remembered so that the destructor shuts the video subsystem down only if it was started
        // here, not when the program already had it running.
        m_startedVideo = true;
    }
    // The same attributes as the game's window, so the context can draw into it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
    // A context needs a window to be created and made current with, so a hidden one of a single
    // pixel serves until UseSurface names a real one. The attributes above must be set before
    // this, since SDL applies them when the window and the context are made.
    m_ownWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_ownWindow) return false;
    m_gl = SDL_GL_CreateContext(m_ownWindow);
    if (!m_gl) return false;
    m_surface = m_ownWindow;
    if (SDL_GL_MakeCurrent(m_ownWindow, m_gl) != 0) return false;
    // epoxy reports major times ten plus minor, so 33 is OpenGL 3.3. It asks the current context,
    // which is why MakeCurrent has to come first.
    if (epoxy_gl_version() < 33) return false;
    // By now creating the context has loaded the driver, so it can be found among the loaded
    // libraries.
    PinDriverForLeakCheck();

    m_hasAnisotropy = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    if (m_hasAnisotropy) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &m_maxAnisotropy);
    // Depth from 0 to 1 as on the platform, where the GL has it.
    if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) {
        // Without this, GL expects clip-space depth from -1 to 1, and depths from 0 to 1 would
        // land in the upper half of the depth range.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    // Offsets for uniform buffer ranges must be multiples of this value. Reserve rounds with it,
    // and the floor of 16 keeps the offsets aligned for four-component vectors on drivers that ask
    // for less.
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &m_uniformAlign);
    if (m_uniformAlign < 16) m_uniformAlign = 16;
    // The core profile refuses to draw without a vertex array object, so one is made here and
    // bound.
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    // Rows are taken as tightly packed. With GL's default of 4, a row of three one-byte texels
    // would be read as four bytes and each following row would slip by one.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // An empty texture slot samples (0, 0, 0, 0) on the platform; GL's texture 0
    // would sample opaque black.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    glGenTextures(1, &m_transparentTexture);
    glBindTexture(GL_TEXTURE_2D, m_transparentTexture);
    // The texture has only level 0. Without this limit GL would count it as incomplete under a
    // mipmapping filter, such as that of the default sampler below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);

    // The state an empty sampler slot stands for: linear, clamped.
    glGenSamplers(1, &m_defaultSampler);
    glSamplerParameteri(m_defaultSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(m_defaultSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m_defaultSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_defaultSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_defaultSampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // GL keeps an error until it is asked for, so this one test covers the setup calls above.
    return glGetError() == GL_NO_ERROR;
}

// Also runs after a Start that failed halfway, so each name is tested before it is deleted. GL
// objects go while the context is current, then the context, then the window it was made with, and
// last the video subsystem.
Core::~Core() {
    if (m_gl) {
        MakeCurrent();
        // Nothing stays bound, so every object below really goes with its name.
        glUseProgram(0);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        GLint units = 0;
        glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
        for (GLint u = 0; u < std::min(units, 32); ++u) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindSampler(static_cast<GLuint>(u), 0);
        }
        for (GLuint b = 0; b < 16; ++b) glBindBufferBase(GL_UNIFORM_BUFFER, b, 0);
        // Waits until the work already sent is finished before the objects it may use are deleted.
        glFinish();
        for (auto& [key, fbo] : m_fbos) glDeleteFramebuffers(1, &fbo);
        m_fbos.clear();
        for (auto& [key, program] : m_programs) {
            // An entry may be null: ProgramFor stores null for a pair that would not link. The
            // drawn member is not deleted, as it repeats the gathered or the single name.
            if (program) {
                for (GLuint p : {program->name, program->gathered, program->single}) {
                    if (p) glDeleteProgram(p);
                }
            }
        }
        m_programs.clear();
        if (m_vao) glDeleteVertexArrays(1, &m_vao);
        for (auto* ring : {&m_vertexStreams, &m_uniformStreams}) {
            for (Stream& stream : *ring) {
                if (stream.name) glDeleteBuffers(1, &stream.name);
            }
        }
        if (m_transparentTexture) glDeleteTextures(1, &m_transparentTexture);
        if (m_defaultSampler) glDeleteSamplers(1, &m_defaultSampler);
        SDL_GL_MakeCurrent(m_ownWindow, nullptr);
        SDL_GL_DeleteContext(m_gl);
    }
    if (m_ownWindow) SDL_DestroyWindow(m_ownWindow);
    if (m_startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Both the context and the window are compared, because the same context can be current on another
// surface. Other code may have been using GL in the meantime, so after a switch the remembered
// state is not trusted. m_surface must still be a live window here.
void Core::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != m_gl || SDL_GL_GetCurrentWindow() != m_surface) {
        SDL_GL_MakeCurrent(m_surface, m_gl);
        m_glStateStale = true;
    }
}

// Finds room for bytes in this frame's stream buffer, puts the buffer's name in name and returns
// the offset. Callers may ask for the most they could need and pass in kept how much of it they
// will really use.
GLintptr Core::Reserve(bool uniform, GLsizeiptr bytes, GLsizeiptr kept, GLuint& name) {
    // The first reservation of a new frame rewinds that frame's buffer in both rings. With a ring
    // of three, say, frame 7 takes buffer 1, last written in frame 4, so the draws that read it
    // have had the frames between to finish.
    if (m_streamFrame != m_frame) {
        m_streamFrame = m_frame;
        m_vertexStreams[m_frame % m_vertexStreams.size()].used = 0;
        m_uniformStreams[m_frame % m_uniformStreams.size()].used = 0;
    }
    auto& ring = uniform ? m_uniformStreams : m_vertexStreams;
    Stream& s = ring[m_frame % ring.size()];
    const GLsizeiptr align = uniform ? m_uniformAlign : 16;
    // Rounds up to the next multiple: with 100 bytes used and an alignment of 256 the offset is
    // 256. Vertex data is aligned to 16.
    GLintptr offset = (s.used + align - 1) / align * align;
    if (!s.name) glGenBuffers(1, &s.name);
    if (offset + bytes > s.size) {
        // Fresh storage, larger; what earlier draws read stays theirs.
        s.size = std::max<GLsizeiptr>({s.size * 2, bytes * 2, GLsizeiptr{1} << 20});
        // Growth at least doubles the buffer and never goes below 1 MB: a first request of 1000
        // bytes makes 1 MB, and a request of 3 MB in that buffer makes 6 MB. The name stays the
        // same but the contents are not carried over, so offsets handed out earlier serve only
        // draws already sent. GL_COPY_WRITE_BUFFER is used so that the vertex and uniform bindings
        // stay untouched.
        glBindBuffer(GL_COPY_WRITE_BUFFER, s.name);
        glBufferData(GL_COPY_WRITE_BUFFER, s.size, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    // Only the kept part is taken. After 4096 bytes reserved at offset 256 with 80 kept, used is
    // 336, and the next uniform reservation at an alignment of 256 starts at 512.
    s.used = offset + kept;
    name = s.name;
    return offset;
}

// Points the context at another window; null goes back to the hidden one. The window is borrowed,
// as the destructor destroys only m_ownWindow.
void Core::UseSurface(SDL_Window* window) {
    m_surface = window ? window : m_ownWindow;
    SDL_GL_MakeCurrent(m_surface, m_gl);
    m_glStateStale = true;
}

// Returns the cached framebuffer for these attachments or makes one; a name of 0 means no
// attachment of that kind. depthHasStencil is not part of the key, so it must be the same each
// time for a given depth texture. A result of 0 means GL refused the combination; that is not
// cached, so the next call tries again.
GLuint Core::Framebuffer(GLuint colourTexture, GLuint colourLevel, GLuint depthTexture, bool depthHasStencil) {
    const FboKey key{colourTexture, colourLevel, depthTexture};
    auto it = m_fbos.find(key);
    if (it != m_fbos.end()) return it->second;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (colourTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture,
                               static_cast<GLint>(colourLevel));
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        // With depth alone there is no colour image to write or read, and GL 3.3 may call the
        // framebuffer incomplete while these still name one. The setting belongs to the
        // framebuffer, so making it once is enough.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (depthTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, depthHasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_2D, depthTexture, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        m_glStateStale = true;
        return 0;
    }
    m_fbos[key] = fbo;
    // The new framebuffer is still bound here, which the remembered state does not know about.
    m_glStateStale = true;
    return fbo;
}

// Deletes the cached framebuffers that use this texture as colour or depth. The context must be
// current and the name must not be 0: 0 stands for an absent attachment in the key and would match
// each framebuffer that has only colour or only depth.
void Core::ForgetTexture(GLuint texture) {
    for (auto it = m_fbos.begin(); it != m_fbos.end();) {
        if (it->first.colour == texture || it->first.depth == texture) {
            glDeleteFramebuffers(1, &it->second);
            it = m_fbos.erase(it);
            m_glStateStale = true;
        } else {
            ++it;
        }
    }
}

// Drops the programs in which this shader is either half of the pair. The context must be current,
// as the destructors that call this see to. Null entries of pairs that failed are removed too, so
// a new shader at this address gets a fresh try.
void Core::ForgetShader(const void* shader) {
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        if (it->first.first == shader || it->first.second == shader) {
            if (it->second) {
                for (GLuint p : {it->second->name, it->second->gathered, it->second->single}) {
                    if (p) glDeleteProgram(p);
                }
            }
            it = m_programs.erase(it);
            m_glStateStale = true;
        } else {
            ++it;
        }
    }
}

namespace {

// Links two shaders with the vertex program's attributes at their places; 0 when GL refuses.
GLuint Link(GLuint vertex, GLuint pixel, const VertexShaderImpl* vs, bool drawIndex, bool quiet) {
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, pixel);
    // Attribute i is given location i, so the order of m_attributes decides where vertex data must
    // be bound. Locations take effect only at link time, hence before glLinkProgram.
    for (size_t i = 0; i < vs->m_attributes.size(); ++i) {
        glBindAttribLocation(name, static_cast<GLuint>(i), vs->m_attributes[i].name.c_str());
    }
    if (drawIndex) glBindAttribLocation(name, kDrawIndexLocation, "ZQ_DRAW0");
    glLinkProgram(name);
    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    // A shader that stays attached is not freed by glDeleteShader until its program goes, so both
    // are detached whether or not the link succeeded.
    glDetachShader(name, vertex);
    glDetachShader(name, pixel);
    if (!linked) {
        if (!quiet) {
            char log[1024] = {};
            glGetProgramInfoLog(name, sizeof log, nullptr, log);
            SDL_Log("shader pair does not link: %s", log);
        }
        glDeleteProgram(name);
        return 0;
    }
    return name;
}

}  // namespace

// Empty text compiles to nothing; quiet keeps a refusal that has a fallback out of the log.
GLuint CompileShader(GLenum stage, const std::string& source, bool quiet) {
    if (source.empty()) return 0;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (!quiet) SDL_Log("shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Looks up or builds the program for a pair of shaders. Both must be non-null, and the context
// must be current. The result belongs to m_programs and stays valid until ForgetShader is called
// for one of the two or the Core is destroyed.
Program* Core::ProgramFor(VertexShaderImpl* vs, PixelShaderImpl* ps) {
    const auto key = std::make_pair(static_cast<const void*>(vs), static_cast<const void*>(ps));
    auto it = m_programs.find(key);
    if (it != m_programs.end()) return it->second.get();
    m_glStateStale = true;

    auto program = std::make_unique<Program>();
    program->name = Link(vs->m_gl, ps->m_gl, vs, false, true);
    // The gathering form: as many copies of each block as fit the smallest block size
    // every GL 3.3 driver takes (16 KB), fewer if the driver refuses.
    // A pixel program that samples other than texture(sampler2D, vec2) keeps GL's texel
    // arithmetic. Refusals stay out of the log: the single form draws instead.
    const std::vector<Forward> forwards = PixelForwards(ps->m_source);
    // Texel snapping is tried with all three counts before it is given up. Once a form links, the
    // remaining rounds leave at the first test.
    for (bool snap : {true, false}) {
        // Of 16384 bytes, 64 copies leave 256 for each and 8 copies leave 2048; a larger block
        // falls to a single copy.
        for (unsigned n : {64u, 8u, 1u}) {
            if (program->gathered) break;
            // GatheredSource returns an empty text for a program it cannot rewrite. CompileShader
            // turns that into 0, so it ends up as one more refusal.
            const std::string vertex = GatheredSource(vs->m_source, true, n, false, forwards);
            const GLuint v = CompileShader(GL_VERTEX_SHADER, vertex, true);
            const GLuint p =
                v ? CompileShader(GL_FRAGMENT_SHADER, GatheredSource(ps->m_source, false, n, snap, forwards), true) : 0;
            const GLuint g = v && p ? Link(v, p, vs, true, true) : 0;
            // The linked program no longer needs these shaders, and Link has detached them, so
            // they are freed at once.
            if (v) glDeleteShader(v);
            if (p) glDeleteShader(p);
            if (g) {
                program->gathered = g;
                program->maxDraws = n;
            }
        }
    }
    // This is the last resort, so here a failed link is written to the log.
    if (!program->gathered) program->single = Link(vs->m_single, ps->m_single, vs, false, false);
    const GLuint g = program->gathered ? program->gathered : program->single;
    if (!g) {
        if (program->name) glDeleteProgram(program->name);
        // The stored null is found by the lookup at the top, so later draws with this pair get
        // null at once instead of compiling again.
        m_programs[key] = nullptr;  // do not try again every draw
        return nullptr;
    }
    program->drawn = g;

    auto findSlot = [&](const std::string& name, char kind, SlotDirective& out) {
        // The vertex shader's directives are searched first. A sampler of the same name in both
        // stages is one uniform in the linked program, so it can have only one slot.
        for (const auto* list : {&vs->m_slots, &ps->m_slots}) {
            for (const auto& d : *list) {
                if (d.kind == kind && d.name == name) {
                    out = d;
                    return true;
                }
            }
        }
        return false;
    };

    GLint blocks = 0;
    glGetProgramiv(g, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        char name[128] = {};
        glGetActiveUniformBlockName(g, static_cast<GLuint>(i), sizeof name, nullptr, name);
        // A renamed block is the pixel stage's (see GatheredSource), the others the vertex stage's.
        std::string block = name;
        const std::string suffix = kPixelBlockSuffix;
        // The suffix tells whose slots feed the block, not the stage that reads it: a gathered
        // vertex stage also declares pixel blocks, to hand their members on.
        const bool pixelStage =
            block.size() > suffix.size() && block.compare(block.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (pixelStage) block.resize(block.size() - suffix.size());
        const auto& slots = pixelStage ? ps->m_slots : vs->m_slots;
        const auto d = std::find_if(slots.begin(), slots.end(),
                                    [&](const SlotDirective& s) { return s.kind == 'b' && s.name == block; });
        if (d == slots.end()) continue;
        GLint size = 0;
        glGetActiveUniformBlockiv(g, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        // The block's index doubles as its binding point, so no two blocks of a program share one.
        glUniformBlockBinding(g, static_cast<GLuint>(i), static_cast<GLuint>(i));
        // The bytes from one draw's copy to the next. An array of 64 structs of 80 bytes reports
        // 5120, which gives a stride of 80.
        const auto stride = static_cast<GLuint>(size) / program->maxDraws;
        program->blocks.push_back({d->slot, !pixelStage, static_cast<GLuint>(i), stride, static_cast<GLuint>(size)});
    }

    // glUniform1i writes to the program in use, so it has to be selected first. The stale flag
    // raised at the top covers this change as well.
    glUseProgram(g);
    GLint uniforms = 0;
    glGetProgramiv(g, GL_ACTIVE_UNIFORMS, &uniforms);
    GLuint unit = 0;
    for (GLint i = 0; i < uniforms; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(g, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (type != GL_SAMPLER_2D) continue;
        SlotDirective d;
        // Units are given out only to samplers that have a directive, without gaps: textures in
        // slots 0 and 3 take units 0 and 1, and the samplers list remembers which slot feeds which
        // unit.
        if (!findSlot(name, 't', d)) continue;
        glUniform1i(glGetUniformLocation(g, name), static_cast<GLint>(unit));
        program->samplers.push_back({unit, d.slot, d.samplerSlot});
        ++unit;
    }
    // The plain pointer is taken before the move, after which program is empty.
    Program* raw = program.get();
    m_programs[key] = std::move(program);
    return raw;
}

namespace {

// A block as the gathering form reads it: layout, name, members and instance name.
const std::regex& BlockPattern() {
    // Groups: 1 the layout, 2 the block name, 3 the member text, 4 the instance name. The layout
    // and the instance name are optional, so test matched before using them. An instance with an
    // array size after its name does not match.
    static const std::regex block(R"((layout\s*\([^)]*\)\s*)?uniform\s+(\w+)\s*\{([^}]*)\}\s*(\w+)?\s*;)");
    return block;
}

// Where a program's text may take declarations: after its #version and #extension lines
// and whatever else of directives, comments and blank lines comes before its first word.
size_t PrologueEnd(const std::string& source) {
    size_t at = 0;
    while (at < source.size()) {
        const size_t eol = std::min(source.find('\n', at), source.size());
        const size_t first = source.find_first_not_of(" \t\r", at);
        if (first < eol && source[first] != '#' && source.compare(first, 2, "//") != 0) break;
        at = eol + 1;
    }
    // One past the end of the text when the last line is still prologue and has no line break. The
    // caller goes on with the length of the substring it cut, not with this number.
    return at;
}

// The members of a block's text, in order: "vec3 a, b; float c[2]".
std::vector<BlockMember> Members(const std::string& text) {
    // Takes the last word of a part and an array size after it, if there is one. "vec3 a, b; float
    // c[2]" gives a and b of type vec3, and c of type float marked as an array.
    static const std::regex member(R"((\w+)\s*(\[[^\]]*\])?\s*$)");
    std::vector<BlockMember> members;
    std::istringstream declarations(text);
    std::string declaration;
    while (std::getline(declarations, declaration, ';')) {
        std::istringstream names(declaration);
        std::string part;
        std::string type;
        while (std::getline(names, part, ',')) {
            std::smatch m;
            if (!std::regex_search(part, m, member)) continue;
            // Only the first name of a declaration has the type in front of it; the names after a
            // comma take it over. A leading qualifier would be read as the type, which Components
            // does not know, so such a block is not handed on.
            if (type.empty()) {
                std::istringstream words(part);
                words >> type;
            }
            members.push_back({type, m[1], m[2].matched});
        }
    }
    return members;
}

// The text without its block declarations: what the program does with the members.
std::string WithoutBlocks(const std::string& source) { return std::regex_replace(source, BlockPattern(), ""); }

bool Uses(const std::string& code, const std::string& name) {
    // The word boundaries keep "tint" from being found inside "tintScale". Names come from a
    // pattern of word characters, so they need no escaping.
    return std::regex_search(code, std::regex("\\b" + name + "\\b"));
}

// 0 means that the type is not handed on, which includes the matrices.
int Components(const std::string& type) {
    static const std::pair<const char*, int> kPlain[] = {
        {"float", 1}, {"vec2", 2},  {"vec3", 3},  {"vec4", 4},  {"int", 1},  {"ivec2", 2},
        {"ivec3", 3}, {"ivec4", 4}, {"uint", 1},  {"uvec2", 2}, {"uvec3", 3}, {"uvec4", 4},
    };
    for (const auto& [name, n] : kPlain) {
        if (type == name) return n;
    }
    return 0;
}

}  // namespace

// A block member read per pixel from an array indexed by the draw number costs the
// software renderer a gather for every pixel; read once per vertex and handed on
// flat, the pixel stage gets the same value for nothing. Handed on: plain scalars and
// vectors, up to 32 components, of pixel-stage blocks whose members are all of GL's own
// types (the vertex stage declares the block too, to read it).
std::vector<Forward> PixelForwards(const std::string& pixelSource) {
    // Uses has to look at the code without its blocks, or each member would be found in its own
    // declaration.
    const std::string pixelCode = WithoutBlocks(pixelSource);
    std::vector<Forward> forwards;
    // One budget for all blocks together; eight vec4 members use it up.
    int budget = 32;
    for (std::sregex_iterator it(pixelSource.begin(), pixelSource.end(), BlockPattern()), end; it != end; ++it) {
        if ((*it)[4].matched) continue;  // read through its instance name
        const std::vector<BlockMember> members = Members((*it)[3]);
        // Matrices are accepted here because the vertex stage can declare them without help. A
        // struct type would be unknown there, so one such member rules out the whole block.
        const bool ownTypes = std::all_of(members.begin(), members.end(), [](const BlockMember& m) {
            return Components(m.type) > 0 || m.type == "mat2" || m.type == "mat3" || m.type == "mat4";
        });
        if (!ownTypes) continue;
        Forward f{(*it)[2], (*it)[1].matched ? (*it)[1].str() : std::string(), (*it)[3], {}};
        for (const BlockMember& m : members) {
            const int n = Components(m.type);
            // A member that is too large for the rest of the budget is passed over without ending
            // the search: with 3 components left a vec4 is skipped, but a later vec3 still fits.
            // Members left out are read from the block as usual.
            if (n == 0 || m.array || n > budget || !Uses(pixelCode, m.name)) continue;
            f.handedOn.push_back(m);
            budget -= n;
        }
        if (!f.handedOn.empty()) forwards.push_back(std::move(f));
    }
    return forwards;
}

// Each uniform block's members move into a struct, and the block holds maxDraws of them;
// a #define per member (or one for the instance name) reads the copy of the draw being
// shaded, whose number comes in as the per-vertex input ZQ_DRAW0 and goes on to the
// pixel stage unchanged, with the forwarded members. The pixel stage's blocks are
// renamed, so that each stage's blocks are fed from that stage's own slots even where
// both name the same block. The vertex stage also negates clip-space y, so targets are
// stored top row first.
std::string GatheredSource(const std::string& source, bool vertexStage, unsigned maxDraws, bool snapTexels,
                           const std::vector<Forward>& forwards) {
    // The added declarations must come after the #version line, so a text that does not begin with
    // one is refused. The empty result makes the caller fall back.
    if (source.compare(0, 8, "#version") != 0) return {};
    const std::string head = source.substr(0, PrologueEnd(source));
    const std::string body = source.substr(head.size());
    const std::string n = std::to_string(maxDraws);
    auto forwarded = [&](const std::string& block, const std::string& member) {
        return std::any_of(forwards.begin(), forwards.end(), [&](const Forward& f) {
            return f.block == block && std::any_of(f.handedOn.begin(), f.handedOn.end(),
                                                   [&](const BlockMember& m) { return m.name == member; });
        });
    };
    // For "uniform Frame { vec4 tint; };" and eight copies this writes a struct Frame_zqS that
    // holds tint, and a block Frame whose only member is Frame_zqA[8] of that struct.
    auto declare = [&](const std::string& layout, const std::string& name, const std::string& members) {
        return "struct " + name + "_zqS {" + members + "};\n" + layout + "uniform " + name + " { " + name + "_zqS " +
               name + "_zqA[" + n + "]; };\n";
    };
    std::string out;
    auto from = body.cbegin();
    std::smatch m;
    while (std::regex_search(from, body.cend(), m, BlockPattern())) {
        out.append(from, m[0].first);
        const std::string layout = m[1].matched ? m[1].str() : std::string();
        const std::string name = m[2];
        const std::string declared = vertexStage ? name : name + kPixelBlockSuffix;
        out += declare(layout, declared, m[3]);
        // With an instance name one macro is enough, since the code already writes the member
        // after a dot; the member loop then stops at once.
        if (m[4].matched) out += "#define " + m[4].str() + " " + declared + "_zqA[zq_id]\n";
        for (const BlockMember& member : Members(m[3])) {
            if (m[4].matched) break;
            // Reads the flat input instead of the block. Its name and type must be those the
            // vertex stage writes out below, so both stages have to be given the same forwards.
            if (!vertexStage && forwarded(name, member.name)) {
                out += "flat in " + member.type + " zq_f_" + member.name + ";\n#define " + member.name + " zq_f_" +
                       member.name + "\n";
            } else {
                // For tint in Frame this gives "#define tint Frame_zqA[zq_id].tint". The tint at
                // the end is not expanded again, because the preprocessor does not replace a macro
                // inside its own expansion.
                out += "#define " + member.name + " " + declared + "_zqA[zq_id]." + member.name + "\n";
            }
        }
        from = m[0].second;
    }
    out.append(from, body.cend());
    // A block this cannot read (an array of blocks) leaves the program to its single form.
    static const std::regex anyBlock(R"(uniform\s+\w+\s*\{)");
    // Counts the blocks by a looser pattern and compares. "uniform Lights { vec4 c; } l[4];" is
    // found by this one but not by BlockPattern, so the counts differ and the text is refused.
    const auto blocks = std::distance(std::sregex_iterator(body.begin(), body.end(), anyBlock), std::sregex_iterator());
    const auto rewritten =
        std::distance(std::sregex_iterator(body.begin(), body.end(), BlockPattern()), std::sregex_iterator());
    if (blocks != rewritten) return {};
    if (vertexStage) {
        // The pixel stage's blocks come first, before any member's #define, and the
        // copies last, after each is undefined: member names may be the same in both.
        std::string pixelBlocks;
        std::string outputs;
        std::string undefines;
        std::string copies;
        for (const Forward& f : forwards) {
            const std::string declared = f.block + kPixelBlockSuffix;
            pixelBlocks += declare(f.layout, declared, f.members);
            for (const BlockMember& m : f.handedOn) {
                outputs += "flat out " + m.type + " zq_f_" + m.name + ";\n";
                undefines += "#undef " + m.name + "\n";
                copies += "    zq_f_" + m.name + " = " + declared + "_zqA[ZQ_DRAW0]." + m.name + ";\n";
            }
        }
        // The program's own main is renamed by a macro, so that the new main can set the draw
        // number and the copies, run it, and then flip the position it wrote. The #undef must come
        // before the new main, or that would be renamed as well.
        return head + pixelBlocks + "in int ZQ_DRAW0;\nflat out int zq_drawOut;\n" + outputs +
               "#define zq_id ZQ_DRAW0\n#define main zq_main\n" + out + "\n#undef main\n" + undefines +
               "void main() {\n    zq_drawOut = ZQ_DRAW0;\n" + copies + "    zq_main();\n" +
               "    gl_Position.y = -gl_Position.y;\n}\n";
    }
    // The platform turns a texture coordinate into texels in fixed point, with 8 bits
    // below the texel, before it wraps and picks: a coordinate that falls on a texel
    // boundary picks that texel exactly, where float arithmetic could land a hair before
    // it (and, at 0, wrap to the last texel).
    const std::string snap = snapTexels ? "vec4 zq_texture(sampler2D s, vec2 c) {\n"
                                          "    vec2 steps = vec2(textureSize(s, 0)) * 256.0;\n"
                                          "    return texture(s, floor(c * steps + 0.5) / steps);\n"
                                          "}\n#define texture(s, c) zq_texture(s, c)\n"
                                        : "";
    // The helper stands before its own macro, so the texture call inside it is still GL's. For a
    // texture 4 texels wide there are 1024 steps: a coordinate of 0.2499999 becomes 256 steps,
    // exactly 0.25, and picks texel 1 instead of texel 0. A program that calls texture with a
    // third argument, such as a bias, does not fit the macro and is refused.
    return head + "flat in int zq_drawOut;\n#define zq_id zq_drawOut\n" + snap + "#define main zq_main\n" + out +
           "\n#undef main\nvoid main() { zq_main(); }\n";
}

// Made in place, so that every line stays where it was: #extension lines keep their
// place before every declaration. The members of the pixel stage's unnamed blocks are
// renamed wherever they are read, but after a '.' (another struct's member).
std::string SingleSource(const std::string& source, bool vertexStage) {
    // The vertex stage keeps its block names and gets only the renamed main and the flip of y. The
    // new main goes at the end, so earlier lines keep their numbers.
    if (vertexStage) {
        static const std::regex entry(R"(\bvoid\s+main\s*\()");
        return std::regex_replace(source, entry, "void zq_main(") +
               "\nvoid main() {\n    zq_main();\n    gl_Position.y = -gl_Position.y;\n}\n";
    }
    // The pixel stage's blocks get the same suffix as in the gathering form, so ProgramFor can
    // sort the blocks of either form by name, and a block of the same name in both stages stays
    // two blocks.
    static const std::regex block(R"(\buniform\s+(\w+)\s*\{)");
    std::string out = std::regex_replace(source, block, std::string("uniform $1") + kPixelBlockSuffix + " {");
    // Walks the unchanged source while out is rewritten, so the iterator's text stays put.
    for (std::sregex_iterator it(source.begin(), source.end(), BlockPattern()), end; it != end; ++it) {
        if ((*it)[4].matched) continue;
        for (const BlockMember& m : Members((*it)[3])) {
            // Members of unnamed blocks are global names, and the same one in two different blocks
            // of a program would not link. The declaration and the reads are renamed alike. The
            // character before the name is captured and put back, and a dot there prevents the
            // match: "tint" is renamed, "light.tint" is not.
            const std::regex read("(^|[^.\\w])" + m.name + "\\b");
            out = std::regex_replace(out, read, "$1" + m.name + kPixelBlockSuffix);
        }
    }
    return out;
}

}  // namespace d3d11detail
