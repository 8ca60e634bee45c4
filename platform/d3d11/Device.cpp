// Device creation and the factories of the device: descriptions are checked as the
// platform checks them, and a refused one creates nothing.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>
#include <sstream>

#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace {

// The result comes back by value, so a factory holds its own CoreRef while it works and hands it
// to the object it makes, which can keep the core without going through the device.
CoreRef CoreOfDevice(ID3D11Device* device) { return Impl<DeviceImpl>(device)->m_core; }

// Halves both sides, rounding down and holding a side at 1, until both are 1. A 5x3 texture goes
// 5x3, 2x1, 1x1 and gives 3; 256x64 gives 9. Neither side may be zero, which CreateTexture2D
// checks first. Its upload loop halves the sizes in the same way, so the two must stay in step.
UINT FullMipCount(UINT width, UINT height) {
    UINT levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        ++levels;
    }
    return levels;
}

// The typeless family a format belongs to; formats of one family share storage.
int Family(DXGI_FORMAT f) {
    // The numbers are labels for ViewFits to compare. A format not listed gets its own value plus
    // 1000, which keeps it clear of the labels and apart from other unlisted formats, so it forms
    // a family of one.
    switch (f) {
        case DXGI_FORMAT_R8G8B8A8_TYPELESS:
        case DXGI_FORMAT_R8G8B8A8_UNORM:
        case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB: return 27;
        case DXGI_FORMAT_R32_TYPELESS:
        case DXGI_FORMAT_D32_FLOAT:
        case DXGI_FORMAT_R32_FLOAT: return 39;
        case DXGI_FORMAT_R24G8_TYPELESS:
        case DXGI_FORMAT_D24_UNORM_S8_UINT:
        case DXGI_FORMAT_R24_UNORM_X8_TYPELESS: return 44;
        case DXGI_FORMAT_R16_TYPELESS:
        case DXGI_FORMAT_R16_FLOAT:
        case DXGI_FORMAT_D16_UNORM:
        case DXGI_FORMAT_R16_UNORM: return 53;
        case DXGI_FORMAT_R32G32B32A32_TYPELESS:
        case DXGI_FORMAT_R32G32B32A32_FLOAT: return 1;
        case DXGI_FORMAT_R16G16B16A16_TYPELESS:
        case DXGI_FORMAT_R16G16B16A16_FLOAT:
        case DXGI_FORMAT_R16G16B16A16_UNORM: return 9;
        default: return static_cast<int>(f) + 1000;
    }
}

// Keep this in step with Family. A typeless format left out here would pass as a concrete one:
// ViewFits would accept it as a view format and refuse the typed views over it.
bool IsTypeless(DXGI_FORMAT f) {
    return f == DXGI_FORMAT_R8G8B8A8_TYPELESS || f == DXGI_FORMAT_R32_TYPELESS || f == DXGI_FORMAT_R24G8_TYPELESS ||
           f == DXGI_FORMAT_R16_TYPELESS || f == DXGI_FORMAT_R32G32B32A32_TYPELESS ||
           f == DXGI_FORMAT_R16G16B16A16_TYPELESS;
}

// Names concrete depth formats. Typeless ones that can back a depth buffer, such as R32_TYPELESS,
// answer false, and CreateTexture2D relies on that to tell a depth texture that may also be
// sampled from one that may not.
bool IsDepthFormat(DXGI_FORMAT f) {
    return f == DXGI_FORMAT_D32_FLOAT || f == DXGI_FORMAT_D24_UNORM_S8_UINT || f == DXGI_FORMAT_D16_UNORM;
}

// A view of format view on a texture of format texture.
bool ViewFits(DXGI_FORMAT texture, DXGI_FORMAT view) {
    // This test must come before the equality test, or a typeless texture would match itself. It
    // also means that a view made with a null description over a typeless texture is refused,
    // since the view then takes over the typeless format.
    if (IsTypeless(view)) return false;
    if (view == texture) return true;
    // A concrete texture takes its own format and no other: R8G8B8A8_UNORM refuses an SRGB view,
    // while R8G8B8A8_TYPELESS accepts both the UNORM and the SRGB one.
    return IsTypeless(texture) && Family(texture) == Family(view);
}

// With alpha set, the factor is meant for the alpha equation, where colour factors are refused:
// SRC_COLOR passes for SrcBlend and fails for SrcBlendAlpha. The switch has no default, so a value
// it does not list, such as a second-source factor, falls through to false.
bool ValidBlend(D3D11_BLEND b, bool alpha) {
    switch (b) {
        case D3D11_BLEND_ZERO:
        case D3D11_BLEND_ONE:
        case D3D11_BLEND_SRC_ALPHA:
        case D3D11_BLEND_INV_SRC_ALPHA:
        case D3D11_BLEND_DEST_ALPHA:
        case D3D11_BLEND_INV_DEST_ALPHA:
        case D3D11_BLEND_SRC_ALPHA_SAT:
        case D3D11_BLEND_BLEND_FACTOR:
        case D3D11_BLEND_INV_BLEND_FACTOR: return true;
        case D3D11_BLEND_SRC_COLOR:
        case D3D11_BLEND_INV_SRC_COLOR:
        case D3D11_BLEND_DEST_COLOR:
        case D3D11_BLEND_INV_DEST_COLOR: return !alpha;
    }
    return false;
}
// This check and the range checks after it rely on the enumerators being consecutive and starting
// at 1, so a member left at zero is refused.
bool ValidOp(D3D11_BLEND_OP op) { return op >= D3D11_BLEND_OP_ADD && op <= D3D11_BLEND_OP_MAX; }
bool ValidFunc(D3D11_COMPARISON_FUNC f) { return f >= D3D11_COMPARISON_NEVER && f <= D3D11_COMPARISON_ALWAYS; }
bool ValidStencilOp(D3D11_STENCIL_OP op) { return op >= D3D11_STENCIL_OP_KEEP && op <= D3D11_STENCIL_OP_DECR; }
bool ValidFace(const D3D11_DEPTH_STENCILOP_DESC& f) {
    return ValidStencilOp(f.StencilFailOp) && ValidStencilOp(f.StencilDepthFailOp) &&
           ValidStencilOp(f.StencilPassOp) && ValidFunc(f.StencilFunc);
}
bool ValidAddress(D3D11_TEXTURE_ADDRESS_MODE m) {
    return m >= D3D11_TEXTURE_ADDRESS_WRAP && m <= D3D11_TEXTURE_ADDRESS_MIRROR_ONCE;
}
// Bit 0x80 marks a comparison filter and is set aside first, so 0xD5 is judged as 0x55 and
// accepted, and 0x94 as 0x14. With bit 0x40 set, nothing but 0x55 passes, so 0x45 is refused.
// Without it, a bit outside 0x10, 0x04 and 0x01 fails the last test.
bool ValidFilter(UINT f) {
    // Anisotropic filters carry all three linear bits; otherwise any mix of them.
    const UINT base = f & ~0x80u;
    if (base & 0x40u) return base == 0x55u;
    return (base & ~0x15u) == 0;
}

// CreateSamplerState has already put the value through ValidFunc, so the default branch is reached
// by ALWAYS alone.
GLenum CompareFunc(D3D11_COMPARISON_FUNC f) {
    switch (f) {
        case D3D11_COMPARISON_NEVER: return GL_NEVER;
        case D3D11_COMPARISON_LESS: return GL_LESS;
        case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
        case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
        case D3D11_COMPARISON_GREATER: return GL_GREATER;
        case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
        case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

GLenum Wrap(D3D11_TEXTURE_ADDRESS_MODE m) {
    switch (m) {
        case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
        case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        // epoxy_gl_version returns ten times the major version plus the minor, so 44 means GL 4.4,
        // where the mirrored clamp is a core feature. On an older context, such as 3.3,
        // coordinates are clamped to the edge without the mirrored copy.
        case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE: return epoxy_gl_version() >= 44 ? GL_MIRROR_CLAMP_TO_EDGE : GL_CLAMP_TO_EDGE;
        default: return GL_CLAMP_TO_EDGE;
    }
}


std::string SourceText(const void* bytecode, SIZE_T length) {
    // The bytecode is handled as shader source text. A null pointer, a zero length and a block of
    // nothing but zero bytes all end as an empty string, which the shader and layout factories
    // answer with E_INVALIDARG.
    if (!bytecode || length == 0) return {};
    std::string s(static_cast<const char*>(bytecode), length);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    // The length may count a terminator, so zero bytes at the end have been cut; one in the middle
    // of the text stays.
    return s;
}

// A program the platform takes must draw, and where the gathering form cannot be made
// it draws through the single form: a program whose single form GL refuses is refused.
GLuint CompileSingle(GLenum stage, const std::string& source) {
    // A result of 0 leaves the caller still owning the shader it compiled from the text as
    // written, so the caller has to delete that one itself.
    const GLuint shader = CompileShader(stage, SingleSource(source, stage == GL_VERTEX_SHADER), true);
    if (!shader) SDL_Log("shader compiles as written but not in its single form");
    return shader;
}

// The vertex program's declared inputs, as CreateInputLayout checks a layout
// against them. Read from the text: a linker drops inputs whose only use is an
// output no stage reads yet, and the pixel program is not known here.
bool ReadAttributes(const std::string& source, std::vector<Attribute>& out) {
    // Matches one declaration at the start of a line, with an optional layout(...) before it, as
    // in "layout(location = 0) in vec3 POSITION0;". The first group is the type and the second the
    // name. Lines of another shape are skipped, not refused. The expression is static because
    // building a regex is costly.
    static const std::regex input(R"(^\s*(?:layout\s*\([^)]*\)\s*)?in\s+(\w+)\s+(\w+)\s*;)");
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, input)) continue;
        const std::string type = m[1];
        GLenum gl = 0;
        // Integer types are folded into their scalar type, since CreateInputLayout asks merely
        // whether an input is a float one. A type not listed, such as mat4, fails the whole
        // reading, and out may then hold the inputs found before it, so callers drop it.
        if (type == "float") gl = GL_FLOAT;
        else if (type == "vec2") gl = GL_FLOAT_VEC2;
        else if (type == "vec3") gl = GL_FLOAT_VEC3;
        else if (type == "vec4") gl = GL_FLOAT_VEC4;
        else if (type == "int" || type == "ivec2" || type == "ivec3" || type == "ivec4") gl = GL_INT;
        else if (type == "uint" || type == "uvec2" || type == "uvec3" || type == "uvec4") gl = GL_UNSIGNED_INT;
        else return false;
        out.push_back({m[2], gl});
    }
    // Sorting makes the index of an input depend on the set of names and not on the order in the
    // text. CreateInputLayout uses that index as the attribute location, so changing the order
    // here changes the locations in its layouts.
    std::sort(out.begin(), out.end(), [](const Attribute& a, const Attribute& b) { return a.name < b.name; });
    return true;
}

// For an unsupported format components and bytes keep whatever the caller had, so the result has
// to be tested before they are used. For R8G8B8A8_UNORM the normalised flag makes GL turn bytes 0
// to 255 into 0.0 to 1.0.
bool VertexFormat(DXGI_FORMAT f, GLint& components, GLenum& type, GLboolean& normalised, UINT& bytes) {
    normalised = GL_FALSE;
    type = GL_FLOAT;
    switch (f) {
        case DXGI_FORMAT_R32G32B32A32_FLOAT: components = 4; bytes = 16; return true;
        case DXGI_FORMAT_R32G32B32_FLOAT: components = 3; bytes = 12; return true;
        case DXGI_FORMAT_R32G32_FLOAT: components = 2; bytes = 8; return true;
        case DXGI_FORMAT_R32_FLOAT: components = 1; bytes = 4; return true;
        case DXGI_FORMAT_R8G8B8A8_UNORM:
            components = 4;
            type = GL_UNSIGNED_BYTE;
            normalised = GL_TRUE;
            bytes = 4;
            return true;
        default: return false;
    }
}

bool IsFloatAttribute(GLenum type) {
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4;
}

// Descriptions compared member by member (their padding is whatever the caller left).
bool Same(const D3D11_BLEND_DESC& a, const D3D11_BLEND_DESC& b) {
    if (a.AlphaToCoverageEnable != b.AlphaToCoverageEnable || a.IndependentBlendEnable != b.IndependentBlendEnable) {
        return false;
    }
    // The eight targets are compared even when IndependentBlendEnable is off, although
    // CreateBlendState then checks target 0 alone. Descriptions that differ just in the other
    // targets therefore get separate objects, which costs a duplicate but cannot merge two
    // different states.
    for (int i = 0; i < 8; ++i) {
        const D3D11_RENDER_TARGET_BLEND_DESC& x = a.RenderTarget[i];
        const D3D11_RENDER_TARGET_BLEND_DESC& y = b.RenderTarget[i];
        if (x.BlendEnable != y.BlendEnable || x.SrcBlend != y.SrcBlend || x.DestBlend != y.DestBlend ||
            x.BlendOp != y.BlendOp || x.SrcBlendAlpha != y.SrcBlendAlpha || x.DestBlendAlpha != y.DestBlendAlpha ||
            x.BlendOpAlpha != y.BlendOpAlpha || x.RenderTargetWriteMask != y.RenderTargetWriteMask) {
            return false;
        }
    }
    return true;
}
bool Same(const D3D11_DEPTH_STENCILOP_DESC& a, const D3D11_DEPTH_STENCILOP_DESC& b) {
    return a.StencilFailOp == b.StencilFailOp && a.StencilDepthFailOp == b.StencilDepthFailOp &&
           a.StencilPassOp == b.StencilPassOp && a.StencilFunc == b.StencilFunc;
}
// Members that have no effect count too: two descriptions with stencil disabled but different
// stencil masks are not the same. GetDesc-style exactness of m_desc is what a shared object must
// preserve.
bool Same(const D3D11_DEPTH_STENCIL_DESC& a, const D3D11_DEPTH_STENCIL_DESC& b) {
    return a.DepthEnable == b.DepthEnable && a.DepthWriteMask == b.DepthWriteMask && a.DepthFunc == b.DepthFunc &&
           a.StencilEnable == b.StencilEnable && a.StencilReadMask == b.StencilReadMask &&
           a.StencilWriteMask == b.StencilWriteMask && Same(a.FrontFace, b.FrontFace) && Same(a.BackFace, b.BackFace);
}
bool Same(const D3D11_RASTERIZER_DESC& a, const D3D11_RASTERIZER_DESC& b) {
    return a.FillMode == b.FillMode && a.CullMode == b.CullMode && a.FrontCounterClockwise == b.FrontCounterClockwise &&
           a.DepthBias == b.DepthBias && a.DepthBiasClamp == b.DepthBiasClamp &&
           a.SlopeScaledDepthBias == b.SlopeScaledDepthBias && a.DepthClipEnable == b.DepthClipEnable &&
           a.ScissorEnable == b.ScissorEnable && a.MultisampleEnable == b.MultisampleEnable &&
           a.AntialiasedLineEnable == b.AntialiasedLineEnable;
}
// The border colour is compared by its bytes, so 0.0 and -0.0 differ there, while the other floats
// are compared by value.
bool Same(const D3D11_SAMPLER_DESC& a, const D3D11_SAMPLER_DESC& b) {
    return a.Filter == b.Filter && a.AddressU == b.AddressU && a.AddressV == b.AddressV && a.AddressW == b.AddressW &&
           a.MipLODBias == b.MipLODBias && a.MaxAnisotropy == b.MaxAnisotropy && a.ComparisonFunc == b.ComparisonFunc &&
           std::memcmp(a.BorderColor, b.BorderColor, sizeof a.BorderColor) == 0 && a.MinLOD == b.MinLOD &&
           a.MaxLOD == b.MaxLOD;
}

// The live object of an identical description, with one more reference, or null.
template <class T, class D>
T* Cached(const std::vector<T*>& objects, const D& desc) {
    // The factories add their objects to these lists without taking a reference, so an entry must
    // leave its list no later than its object dies, or this loop would read freed memory. The
    // extra reference taken on a hit belongs to the caller.
    for (T* object : objects) {
        if (Same(object->m_desc, desc)) {
            object->AddRef();
            return object;
        }
    }
    return nullptr;
}

// The last step of the factories: the one reference the caller of Hand holds passes to out. With a
// null out the reference is dropped instead, so a call made just to test a description leaves no
// object behind and still returns S_OK. For an object found by Cached this undoes the AddRef made
// there.
template <class T>
HRESULT Hand(T* object, T** out) {
    if (out) {
        *out = object;
    } else {
        object->Release();
    }
    return S_OK;
}

}  // namespace

// ---- Device --------------------------------------------------------------------

namespace d3d11detail {
// The device takes over the reference the context was created with, so the constructor does no
// AddRef and the destructor does the matching Release.
DeviceImpl::DeviceImpl(CoreRef core, ContextImpl* context)
    : ID3D11Device(Kind::Device), m_core(std::move(core)), m_context(context) {
    // A plain pointer that keeps nothing alive. The destructor clears it because the core is
    // shared and can outlive the device, for instance through a context the caller still holds.
    m_core->m_device = this;
}
DeviceImpl::~DeviceImpl() {
    m_core->m_device = nullptr;
    m_context->Release();
}
}  // namespace d3d11detail

HRESULT D3D11CreateDevice(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT, const D3D_FEATURE_LEVEL* featureLevels,
                          UINT numFeatureLevels, UINT sdkVersion, ID3D11Device** device,
                          D3D_FEATURE_LEVEL* obtainedLevel, ID3D11DeviceContext** immediateContext) {
    // Both results are cleared before anything can fail, so the caller has no stale pointer to
    // release after an error. The obtained level is written after the core has started and is left
    // alone on failure.
    if (device) *device = nullptr;
    if (immediateContext) *immediateContext = nullptr;
    if (ShouldFail(GfxCall::CreateDevice)) return DXGI_ERROR_UNSUPPORTED;
    if (sdkVersion != D3D11_SDK_VERSION) return E_INVALIDARG;
    if (featureLevels && numFeatureLevels == 0) return E_INVALIDARG;

    // OpenGL 3.3 does what level 11_0 asks of the framework; take the first level
    // of the list that it covers.
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    if (featureLevels) {
        bool found = false;
        // The order of the list decides, not the highest value: {11_1, 11_0, 10_0} gives 11_0, but
        // {10_0, 11_0} gives 10_0. A list with nothing at or below 11_0 is refused; a null list
        // means 11_0.
        for (UINT i = 0; i < numFeatureLevels && !found; ++i) {
            if (featureLevels[i] <= D3D_FEATURE_LEVEL_11_0) {
                level = featureLevels[i];
                found = true;
            }
        }
        if (!found) return E_INVALIDARG;
    }

    auto core = std::make_shared<Core>();
    // Nothing but the shared core exists yet, so a failed start needs no cleanup beyond the shared
    // pointer going out of scope.
    if (!core->Start()) return DXGI_ERROR_UNSUPPORTED;
    core->m_featureLevel = level;
    if (obtainedLevel) *obtainedLevel = level;

    auto* context = new ContextImpl(core);
    auto* made = new DeviceImpl(core, context);
    if (immediateContext) {
        // The caller's reference must be taken before the Release below. When no device is asked
        // for, that Release destroys the device, which drops its own reference to the context;
        // without this AddRef the caller would be left with a dead pointer.
        context->AddRef();
        *immediateContext = context;
    }
    if (device) {
        *device = made;
    } else {
        made->Release();
    }
    return S_OK;
}

// The caller gets a reference of its own and has to release it; the device keeps the one it holds.
void ID3D11Device::GetImmediateContext(ID3D11DeviceContext** context) {
    if (!context) return;
    *context = Impl<DeviceImpl>(this)->m_context;
    (*context)->AddRef();
}

D3D_FEATURE_LEVEL ID3D11Device::GetFeatureLevel() { return Impl<DeviceImpl>(this)->m_core->m_featureLevel; }

HRESULT ID3D11Device::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                                   ID3D11Buffer** buffer) {
    if (buffer) *buffer = nullptr;
    // ShouldFail is asked before the arguments are looked at, so when it says yes even a faulty
    // description gets this code and not E_INVALIDARG. The other factories that call it use the
    // same order.
    if (ShouldFail(GfxCall::CreateBuffer)) return E_OUTOFMEMORY;
    if (!desc || desc->ByteWidth == 0) return E_INVALIDARG;
    const D3D11_BUFFER_DESC d = *desc;
    if (initialData && !initialData->pSysMem) return E_INVALIDARG;
    // A constant buffer cannot share its storage with another binding, and its size must be a
    // multiple of 16 up to 65536: 64 passes, 20 does not.
    if (d.BindFlags & D3D11_BIND_CONSTANT_BUFFER) {
        if (d.BindFlags != D3D11_BIND_CONSTANT_BUFFER || d.ByteWidth % 16 != 0 || d.ByteWidth > 65536) {
            return E_INVALIDARG;
        }
    }
    // Usage fixes what the CPU may do. Default and immutable buffers allow no CPU access, dynamic
    // ones write access exactly, and staging ones need read, write or both but must have no
    // binding. An immutable buffer also needs its contents now, as they cannot be supplied later.
    switch (d.Usage) {
        case D3D11_USAGE_DEFAULT:
            if (d.CPUAccessFlags != 0 || d.BindFlags == 0) return E_INVALIDARG;
            break;
        case D3D11_USAGE_IMMUTABLE:
            if (d.CPUAccessFlags != 0 || d.BindFlags == 0 || !initialData) return E_INVALIDARG;
            break;
        case D3D11_USAGE_DYNAMIC:
            if (d.CPUAccessFlags != D3D11_CPU_ACCESS_WRITE || d.BindFlags == 0) return E_INVALIDARG;
            break;
        case D3D11_USAGE_STAGING:
            if (d.BindFlags != 0 || d.CPUAccessFlags == 0 ||
                (d.CPUAccessFlags & ~(D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE)) != 0) {
                return E_INVALIDARG;
            }
            break;
        default: return E_INVALIDARG;
    }

    CoreRef core = CoreOfDevice(this);
    auto* made = new BufferImpl(core, d);
    // Every buffer lives in memory: a draw copies the vertices and constants it reads
    // into the frame's streaming storage when it is made (see Context.cpp).
    made->m_cpu.assign(d.ByteWidth, 0);
    // Without initial data the buffer keeps the zeros just assigned. With it, ByteWidth bytes are
    // read from pSysMem, so the caller's block must be at least that long.
    if (const void* init = initialData ? initialData->pSysMem : nullptr) std::memcpy(made->m_cpu.data(), init, d.ByteWidth);
    return Hand<ID3D11Buffer>(made, buffer);
}

HRESULT ID3D11Device::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                                      ID3D11Texture2D** texture) {
    if (texture) *texture = nullptr;
    if (ShouldFail(GfxCall::CreateTexture2D)) return E_OUTOFMEMORY;
    if (!desc) return E_INVALIDARG;
    // A copy is taken because MipLevels is filled in below; the object then stores the real count,
    // which the view factories use as their limit.
    D3D11_TEXTURE2D_DESC d = *desc;
    constexpr UINT kMaxSize = 16384;
    if (d.Width == 0 || d.Height == 0 || d.Width > kMaxSize || d.Height > kMaxSize) return E_INVALIDARG;
    if (d.ArraySize == 0 || d.ArraySize > 2048 || d.SampleDesc.Count != 1 || d.SampleDesc.Quality != 0) {
        return E_INVALIDARG;
    }
    const UINT fullChain = FullMipCount(d.Width, d.Height);
    // Zero asks for the full chain, so 256x64 becomes 9 levels. This has to come before the tests
    // and loops that use MipLevels, where 0 would mean no levels and make MipLevels - 1 wrap
    // around.
    if (d.MipLevels == 0) d.MipLevels = fullChain;
    if (d.MipLevels > fullChain) return E_INVALIDARG;
    const UINT allowedBinds = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL;
    if (d.BindFlags & ~allowedBinds) return E_INVALIDARG;
    const bool depthBind = (d.BindFlags & D3D11_BIND_DEPTH_STENCIL) != 0;
    if (depthBind && (d.BindFlags & D3D11_BIND_RENDER_TARGET)) return E_INVALIDARG;
    FormatInfo info;
    if (!TextureFormat(d.Format, depthBind, info)) return E_INVALIDARG;
    // The format and the binding must agree in both directions: a depth binding needs a format
    // reported as depth, and a format reported as depth needs the binding.
    if (depthBind != info.depth) return E_INVALIDARG;
    // A depth texture that will also be sampled must be typeless, since the depth view and the
    // shader view need different formats over the same storage: R32_TYPELESS can serve D32_FLOAT
    // and R32_FLOAT, while D32_FLOAT itself is refused here.
    if (info.depth && (d.BindFlags & D3D11_BIND_SHADER_RESOURCE) && IsDepthFormat(d.Format)) return E_INVALIDARG;
    switch (d.Usage) {
        case D3D11_USAGE_DEFAULT:
            if (d.CPUAccessFlags != 0) return E_INVALIDARG;
            break;
        case D3D11_USAGE_IMMUTABLE:
            if (d.CPUAccessFlags != 0 || !initialData) return E_INVALIDARG;
            break;
        case D3D11_USAGE_DYNAMIC:
            if (d.CPUAccessFlags != D3D11_CPU_ACCESS_WRITE || d.MipLevels != 1 || depthBind) return E_INVALIDARG;
            break;
        default: return E_NOTIMPL;  // staging textures: nothing here reads textures back
    }
    if (initialData) {
        // Initial data holds one entry per level and slice, with the levels of the first slice in
        // front. A texture of 3 levels and 2 slices thus needs 6 entries with non-null memory,
        // although the upload below reads the first 3.
        for (UINT i = 0; i < d.MipLevels * d.ArraySize; ++i) {
            if (!initialData[i].pSysMem) return E_INVALIDARG;
        }
    }

    CoreRef core = CoreOfDevice(this);
    // From here on GL is called, so the context must be current. The checks above return before
    // this point and have no GL object to undo.
    core->MakeCurrent();
    auto* made = new Texture2DImpl(core, d);
    made->m_format = info;
    glGenTextures(1, &made->m_gl);
    glBindTexture(GL_TEXTURE_2D, made->m_gl);
    // A texture is complete at whatever levels it has, so a sampler with a mip
    // filter never turns a one-level picture black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(d.MipLevels - 1));
    made->m_maxLevel = static_cast<GLint>(d.MipLevels - 1);
    // Alpha reads as 1 whatever the fourth byte of the pixel holds.
    if (info.bgrxSwizzle) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (info.alphaOnly) {
        // The single stored channel arrives as red; the swizzle moves it to alpha and makes the
        // colour channels read as 0.
        const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Array slices beyond the first are kept out: every view here is a plain 2D view.
    std::vector<std::uint8_t> packed;
    UINT w = d.Width;
    UINT h = d.Height;
    for (UINT level = 0; level < d.MipLevels; ++level) {
        const void* pixels = nullptr;
        if (initialData) {
            const D3D11_SUBRESOURCE_DATA& src = initialData[level];
            const UINT rowBytes = w * info.bytesPerPixel;
            // A pitch of zero is taken as tightly packed rows. Where the pitch differs, the rows
            // are copied together first: at 3 pixels of 4 bytes with a pitch of 256, row 1 is read
            // from byte 256 and stored at byte 12.
            const UINT pitch = src.SysMemPitch ? src.SysMemPitch : rowBytes;
            if (pitch == rowBytes) {
                pixels = src.pSysMem;
            } else {
                packed.resize(static_cast<size_t>(rowBytes) * h);
                for (UINT y = 0; y < h; ++y) {
                    std::memcpy(packed.data() + static_cast<size_t>(y) * rowBytes,
                                static_cast<const std::uint8_t*>(src.pSysMem) + static_cast<size_t>(y) * pitch,
                                rowBytes);
                }
                pixels = packed.data();
            }
        }
        // With null pixels GL allocates the level and leaves its contents undefined. The call runs
        // for each level up to MAX_LEVEL, since a gap would leave the texture incomplete.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internalFormat),
                     static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, info.format, info.type, pixels);
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    // Set before the error test so that the failing path also reports the changed binding.
    core->m_glStateStale = true;  // the texture binding of the active unit changed
    if (glGetError() != GL_NO_ERROR) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    return Hand<ID3D11Texture2D>(made, texture);
}

HRESULT ID3D11Device::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                               ID3D11ShaderResourceView** view) {
    if (view) *view = nullptr;
    if (ShouldFail(GfxCall::CreateShaderResourceView)) return E_OUTOFMEMORY;
    // The kind is tested before the cast on the next line, because Impl on a buffer would treat it
    // as the wrong type.
    if (!resource || Access::KindOf(resource) != Kind::Texture2D) return E_INVALIDARG;
    auto* texture = Impl<Texture2DImpl>(resource);
    const D3D11_TEXTURE2D_DESC& td = texture->m_desc;
    if (!(td.BindFlags & D3D11_BIND_SHADER_RESOURCE)) return E_INVALIDARG;
    D3D11_SHADER_RESOURCE_VIEW_DESC d;
    if (desc) {
        d = *desc;
    } else {
        // The default view covers the texture's levels and slices in its own format, so it works
        // for a concrete format and fails in ViewFits for a typeless one.
        d.Format = td.Format;
        d.ViewDimension = td.ArraySize > 1 ? D3D11_SRV_DIMENSION_TEXTURE2DARRAY : D3D11_SRV_DIMENSION_TEXTURE2D;
        d.Texture2DArray.MostDetailedMip = 0;
        d.Texture2DArray.MipLevels = td.MipLevels;
        d.Texture2DArray.FirstArraySlice = 0;
        d.Texture2DArray.ArraySize = td.ArraySize;
    }
    if (d.ViewDimension != D3D11_SRV_DIMENSION_TEXTURE2D && d.ViewDimension != D3D11_SRV_DIMENSION_TEXTURE2DARRAY) {
        return E_INVALIDARG;
    }
    // Depth formats are refused for sampling even when they fit the texture: a view over
    // R32_TYPELESS has to use R32_FLOAT, not D32_FLOAT.
    if (!ViewFits(td.Format, d.Format) || IsDepthFormat(d.Format)) return E_INVALIDARG;
    // Reading through Texture2D is valid for array views too, because both members of the union
    // begin with MostDetailedMip and MipLevels. mips is a reference, so the count resolved below
    // lands in the description the view stores.
    UINT& mips = d.Texture2D.MipLevels;
    const UINT first = d.Texture2D.MostDetailedMip;
    if (first >= td.MipLevels) return E_INVALIDARG;
    // All bits set stands for the rest of the chain: with 5 levels and a first level of 2 it
    // becomes 3.
    if (mips == 0xFFFFFFFFu) mips = td.MipLevels - first;
    if (mips == 0 || first + mips > td.MipLevels) return E_INVALIDARG;
    return Hand<ID3D11ShaderResourceView>(new ShaderResourceViewImpl(CoreOfDevice(this), texture, d), view);
}

HRESULT ID3D11Device::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                             ID3D11RenderTargetView** view) {
    if (view) *view = nullptr;
    if (ShouldFail(GfxCall::CreateRenderTargetView)) return E_OUTOFMEMORY;
    if (!resource || Access::KindOf(resource) != Kind::Texture2D) return E_INVALIDARG;
    auto* texture = Impl<Texture2DImpl>(resource);
    const D3D11_TEXTURE2D_DESC& td = texture->m_desc;
    if (!(td.BindFlags & D3D11_BIND_RENDER_TARGET)) return E_INVALIDARG;
    D3D11_RENDER_TARGET_VIEW_DESC d;
    if (desc) {
        d = *desc;
    } else {
        d.Format = td.Format;
        d.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    }
    if (d.ViewDimension != D3D11_RTV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
    // The format goes through the same test as for shader views, so a typeless texture needs an
    // explicit description naming a concrete format of its family.
    if (!ViewFits(td.Format, d.Format) || d.Texture2D.MipSlice >= td.MipLevels) return E_INVALIDARG;
    return Hand<ID3D11RenderTargetView>(new RenderTargetViewImpl(CoreOfDevice(this), texture, d), view);
}

HRESULT ID3D11Device::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                             ID3D11DepthStencilView** view) {
    if (view) *view = nullptr;
    if (ShouldFail(GfxCall::CreateDepthStencilView)) return E_OUTOFMEMORY;
    if (!resource || Access::KindOf(resource) != Kind::Texture2D) return E_INVALIDARG;
    auto* texture = Impl<Texture2DImpl>(resource);
    const D3D11_TEXTURE2D_DESC& td = texture->m_desc;
    if (!(td.BindFlags & D3D11_BIND_DEPTH_STENCIL)) return E_INVALIDARG;
    D3D11_DEPTH_STENCIL_VIEW_DESC d;
    if (desc) {
        d = *desc;
    } else {
        d.Format = td.Format;
        d.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    }
    if (d.ViewDimension != D3D11_DSV_DIMENSION_TEXTURE2D || d.Flags != 0) return E_INVALIDARG;
    // ViewFits alone would let R32_FLOAT through on an R32_TYPELESS texture; the depth test in
    // front narrows the choice to formats that can serve as a depth buffer.
    if (!IsDepthFormat(d.Format) || !ViewFits(td.Format, d.Format) || d.Texture2D.MipSlice >= td.MipLevels) {
        return E_INVALIDARG;
    }
    return Hand<ID3D11DepthStencilView>(new DepthStencilViewImpl(CoreOfDevice(this), texture, d), view);
}

HRESULT ID3D11Device::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) {
    if (state) *state = nullptr;
    if (!desc) return E_INVALIDARG;
    // Without independent blending target 0 speaks for the rest, so the others may hold anything.
    // A target with blending off is skipped as well, so its factors may be left at zero.
    const UINT targets = desc->IndependentBlendEnable ? 8 : 1;
    for (UINT i = 0; i < targets; ++i) {
        const D3D11_RENDER_TARGET_BLEND_DESC& rt = desc->RenderTarget[i];
        if (!rt.BlendEnable) continue;
        if (!ValidBlend(rt.SrcBlend, false) || !ValidBlend(rt.DestBlend, false) || !ValidOp(rt.BlendOp) ||
            !ValidBlend(rt.SrcBlendAlpha, true) || !ValidBlend(rt.DestBlendAlpha, true) || !ValidOp(rt.BlendOpAlpha)) {
            return E_INVALIDARG;
        }
    }
    CoreRef core = CoreOfDevice(this);
    // The search comes after validation, and asking twice for the same description returns the
    // same object with one more reference. Callers can therefore compare state pointers, and each
    // successful call with a non-null state needs its own Release.
    if (BlendStateImpl* same = Cached(core->m_blendStates, *desc)) return Hand<ID3D11BlendState>(same, state);
    auto* made = new BlendStateImpl(core, *desc);
    core->m_blendStates.push_back(made);
    return Hand<ID3D11BlendState>(made, state);
}

HRESULT ID3D11Device::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) {
    if (state) *state = nullptr;
    if (!desc) return E_INVALIDARG;
    const D3D11_DEPTH_STENCIL_DESC& d = *desc;
    if (d.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ZERO && d.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ALL) {
        return E_INVALIDARG;
    }
    // The functions and both stencil faces are checked even when depth or stencil is disabled, so
    // a zeroed description is refused.
    if (!ValidFunc(d.DepthFunc) || !ValidFace(d.FrontFace) || !ValidFace(d.BackFace)) return E_INVALIDARG;
    CoreRef core = CoreOfDevice(this);
    if (DepthStencilStateImpl* same = Cached(core->m_depthStates, d)) return Hand<ID3D11DepthStencilState>(same, state);
    auto* made = new DepthStencilStateImpl(core, d);
    core->m_depthStates.push_back(made);
    return Hand<ID3D11DepthStencilState>(made, state);
}

HRESULT ID3D11Device::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) {
    if (state) *state = nullptr;
    if (!desc) return E_INVALIDARG;
    if (desc->FillMode != D3D11_FILL_WIREFRAME && desc->FillMode != D3D11_FILL_SOLID) return E_INVALIDARG;
    if (desc->CullMode < D3D11_CULL_NONE || desc->CullMode > D3D11_CULL_BACK) return E_INVALIDARG;
    CoreRef core = CoreOfDevice(this);
    // No GL call is made here, as in the blend and depth factories, so the context need not be
    // current.
    if (RasterizerStateImpl* same = Cached(core->m_rasterizerStates, *desc)) {
        return Hand<ID3D11RasterizerState>(same, state);
    }
    auto* made = new RasterizerStateImpl(core, *desc);
    core->m_rasterizerStates.push_back(made);
    return Hand<ID3D11RasterizerState>(made, state);
}

HRESULT ID3D11Device::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) {
    if (state) *state = nullptr;
    if (!desc) return E_INVALIDARG;
    const D3D11_SAMPLER_DESC& d = *desc;
    if (!ValidFilter(d.Filter) || !ValidAddress(d.AddressU) || !ValidAddress(d.AddressV) ||
        !ValidAddress(d.AddressW) || d.MaxAnisotropy > 16 || !ValidFunc(d.ComparisonFunc) || d.MinLOD > d.MaxLOD) {
        return E_INVALIDARG;
    }
    CoreRef core = CoreOfDevice(this);
    if (SamplerStateImpl* same = Cached(core->m_samplerStates, d)) return Hand<ID3D11SamplerState>(same, state);
    // A sampler has a GL object, unlike the other states, so the context is made current, but not
    // until the cache has missed.
    core->MakeCurrent();
    auto* made = new SamplerStateImpl(core, d);
    core->m_samplerStates.push_back(made);
    // glSamplerParameter addresses the sampler by name and binds nothing, so m_glStateStale need
    // not be set as it is for textures.
    glGenSamplers(1, &made->m_gl);
    const GLuint s = made->m_gl;
    const UINT f = d.Filter;
    const bool anisotropic = (f & 0x40u) != 0;
    const bool minLinear = (f & 0x10u) != 0;
    const bool magLinear = (f & 0x04u) != 0;
    const bool mipLinear = (f & 0x01u) != 0;
    // The three linear bits are read separately: filter 0x14 has min and mag but not mip, giving
    // LINEAR_MIPMAP_NEAREST and LINEAR. An anisotropic filter, 0x55, carries all three and so
    // becomes trilinear, which is also what remains where anisotropy is not supported.
    GLenum minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                 : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    if (anisotropic && core->m_hasAnisotropy) {
        // A request of 0 counts as 1, the least GL accepts, and the upper end is the driver's
        // limit: 16 on a driver that allows 8 gives 8.
        const float wanted = static_cast<float>(std::max(1u, d.MaxAnisotropy));
        glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, std::min(wanted, core->m_maxAnisotropy));
    }
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(Wrap(d.AddressU)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(Wrap(d.AddressV)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, static_cast<GLint>(Wrap(d.AddressW)));
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, d.BorderColor);
    glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, d.MipLODBias);
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, d.MinLOD);
    // Descriptions often pass the largest float to mean no limit; 1000 is GL's own default and
    // lies far above the 15 levels a texture can have here.
    glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, std::min(d.MaxLOD, 1000.0f));
    // Without the comparison bit the compare mode keeps its GL default of none, and
    // ComparisonFunc, though validated, has no effect.
    if (f & 0x80u) {
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(CompareFunc(d.ComparisonFunc)));
    }
    return Hand<ID3D11SamplerState>(made, state);
}

HRESULT ID3D11Device::CreateVertexShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage*,
                                         ID3D11VertexShader** shader) {
    if (shader) *shader = nullptr;
    if (ShouldFail(GfxCall::CreateVertexShader)) return E_INVALIDARG;
    CoreRef core = CoreOfDevice(this);
    if (core->m_featureLevel < D3D_FEATURE_LEVEL_11_0) return E_INVALIDARG;  // the programs are shader model 5
    std::string source = SourceText(bytecode, length);
    if (source.empty()) return E_INVALIDARG;
    core->MakeCurrent();
    const GLuint gl = CompileShader(GL_VERTEX_SHADER, source);
    if (!gl) return E_INVALIDARG;
    std::vector<Attribute> attributes;
    // Two shaders are compiled from one text, and both must succeed. When the inputs cannot be
    // read the second is not attempted, and 0 leads to the same cleanup as a failed compile.
    const GLuint single = ReadAttributes(source, attributes) ? CompileSingle(GL_VERTEX_SHADER, source) : 0;
    if (!single) {
        glDeleteShader(gl);
        return E_INVALIDARG;
    }
    // Both GL shaders, the text and the sorted inputs pass to the new object, so nothing is
    // deleted here after this point.
    return Hand<ID3D11VertexShader>(new VertexShaderImpl(core, gl, single, std::move(source), std::move(attributes)),
                                    shader);
}

HRESULT ID3D11Device::CreatePixelShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage*,
                                        ID3D11PixelShader** shader) {
    if (shader) *shader = nullptr;
    if (ShouldFail(GfxCall::CreatePixelShader)) return E_INVALIDARG;
    CoreRef core = CoreOfDevice(this);
    if (core->m_featureLevel < D3D_FEATURE_LEVEL_11_0) return E_INVALIDARG;
    std::string source = SourceText(bytecode, length);
    if (source.empty()) return E_INVALIDARG;
    core->MakeCurrent();
    const GLuint gl = CompileShader(GL_FRAGMENT_SHADER, source);
    if (!gl) return E_INVALIDARG;
    // Follows the vertex path without the reading of inputs, since no layout is checked against a
    // pixel program.
    const GLuint single = CompileSingle(GL_FRAGMENT_SHADER, source);
    if (!single) {
        glDeleteShader(gl);
        return E_INVALIDARG;
    }
    return Hand<ID3D11PixelShader>(new PixelShaderImpl(core, gl, single, std::move(source)), shader);
}

HRESULT ID3D11Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements,
                                        const void* bytecode, SIZE_T length, ID3D11InputLayout** layout) {
    if (layout) *layout = nullptr;
    if (ShouldFail(GfxCall::CreateInputLayout)) return E_INVALIDARG;
    if ((!elements && numElements) || numElements > 32) return E_INVALIDARG;
    CoreRef core = CoreOfDevice(this);
    const std::string source = SourceText(bytecode, length);
    if (source.empty()) return E_INVALIDARG;
    core->MakeCurrent();
    // The compile serves as a check that GL accepts the text; the shader is deleted again before
    // the elements are examined, so the early returns below have nothing to free.
    const GLuint gl = CompileShader(GL_VERTEX_SHADER, source);
    if (!gl) return E_INVALIDARG;
    std::vector<Attribute> attributes;
    const bool read = ReadAttributes(source, attributes);
    glDeleteShader(gl);
    if (!read) return E_INVALIDARG;

    struct Named {
        std::string name;
        InputLayoutImpl::Element element;
    };
    std::vector<Named> named;
    std::array<UINT, ContextImpl::kSlots> running{};
    for (UINT i = 0; i < numElements; ++i) {
        const D3D11_INPUT_ELEMENT_DESC& e = elements[i];
        // The slot is checked before it indexes running in the offset step.
        if (!e.SemanticName || e.InputSlot >= ContextImpl::kSlots) return E_INVALIDARG;
        if (e.InputSlotClass != D3D11_INPUT_PER_VERTEX_DATA) return E_NOTIMPL;
        InputLayoutImpl::Element out{};
        UINT bytes = 0;
        if (!VertexFormat(e.Format, out.components, out.type, out.normalised, bytes)) return E_INVALIDARG;
        out.slot = e.InputSlot;
        // An appended element starts where the previous one in the same slot ended. Three elements
        // of 12, 4 and 8 bytes land at 0, 12 and 16. An explicit offset moves the mark as well: 8
        // bytes placed at 32 put the next appended element at 40.
        out.offset = e.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? running[e.InputSlot] : e.AlignedByteOffset;
        running[e.InputSlot] = out.offset + bytes;
        std::string name = e.SemanticName;
        // Semantic names are matched without regard to case by raising them to capitals and adding
        // the index: "TexCoord" with index 1 becomes "TEXCOORD1". The program has to declare its
        // input in exactly that spelling. The cast to unsigned char is needed because toupper is
        // undefined for negative values.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        name += std::to_string(e.SemanticIndex);
        for (const Named& other : named) {
            if (other.name == name) return E_INVALIDARG;
        }
        named.push_back({name, out});
    }

    // Every input of the program must be fed by an element of a fitting type.
    std::vector<InputLayoutImpl::Element> used;
    // The walk goes over the program's inputs, so elements the program does not declare are
    // dropped after having been validated. Component counts need not agree: GL fills a vec4 fed by
    // three floats with 1 in w. Integer inputs are refused, because the formats VertexFormat
    // accepts all deliver floats.
    for (size_t a = 0; a < attributes.size(); ++a) {
        auto it = std::find_if(named.begin(), named.end(), [&](const Named& n) { return n.name == attributes[a].name; });
        if (it == named.end() || !IsFloatAttribute(attributes[a].type)) return E_INVALIDARG;
        InputLayoutImpl::Element e = it->element;
        // The location is the index in the name-sorted list. For inputs POSITION0 and COLOR0,
        // COLOR0 gets 0 and POSITION0 gets 1, whatever their order in the text or in the elements.
        e.location = static_cast<GLuint>(a);
        used.push_back(e);
    }
    return Hand<ID3D11InputLayout>(new InputLayoutImpl(core, std::move(used)), layout);
}
