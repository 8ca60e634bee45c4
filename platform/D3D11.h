/*
 * Lets Direct3D-style rendering code compile and run by declaring the constants, description
 * structs and interface classes it names. A caller gets a device and its context from
 * D3D11CreateDevice, fills a description, and passes it to a Create call that reports an HRESULT
 * and returns the object through its last parameter. Objects are then bound on the context, Draw
 * uses whatever is bound, and the swap chain's Present shows the result. The interfaces form one
 * inheritance tree under IUnknown, which holds the reference count and a kind tag for them.
 */
#pragma once
// Direct3D 11 and DXGI, as far as the framework uses them, over OpenGL 3.3 core.
// Interfaces are reference counted as on the platform: every Create*/Get* hands
// out one reference the caller gives back with Release; the immediate context
// keeps its own references on whatever is bound to it.
//
// "Shader bytecode" is GLSL 330 text. Lines of the form
//     // slot <name> b<N>           a uniform block read at constant-buffer slot N
//     // slot <name> t<N> s<M>      a sampler2D reading texture slot N with sampler slot M
// tie the program's names to the slots the context binds. Vertex attributes are
// named after their semantic and index: POSITION0, TEXCOORD0, NORMAL0, COLOR0.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/WinTypes.h"

using UINT8 = std::uint8_t;
using UINT64 = std::uint64_t;

// ---- COM basics ------------------------------------------------------------

struct GUID {
    // The fields take 4, 2, 2 and 8 bytes, sixteen in total with no padding between them.
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
};
using IID = GUID;
using REFIID = const IID&;
// Inline because the header may be included by several source files, which would otherwise each
// define the operator.
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}

// The top bit of an HRESULT marks failure. The literals are unsigned because they do not fit a
// signed 32-bit value, hence the casts.
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DXGI_ERROR_INVALID_CALL = static_cast<HRESULT>(0x887A0001u);
constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002u);
constexpr HRESULT DXGI_ERROR_UNSUPPORTED = static_cast<HRESULT>(0x887A0004u);

namespace d3d11detail {
// Giving the enum its underlying type makes it complete here, so IUnknown can store a Kind by
// value without the enumerators being listed.
enum class Kind : int;
struct Access;
}  // namespace d3d11detail

// Root of the interfaces. Its methods are not virtual, unlike those of real COM, so a call is
// bound by the pointer's static type; the destructor is the one virtual member, so deleting
// through a base pointer destroys the whole object.
class IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** object);
    // Takes the id from the pointer's own type, so id and pointer cannot disagree. A derived
    // interface has to declare its own Iid: without one it would inherit its base's and ask for
    // the wrong interface.
    template <class T>
    HRESULT QueryInterface(T** object) {
        return QueryInterface(T::Iid(), reinterpret_cast<void**>(object));
    }
    ULONG AddRef();
    ULONG Release();
    static const IID& Iid();

    // A copy would duplicate the reference count along with the object, so interfaces are passed
    // by pointer.
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

protected:
    // Protected, so callers cannot construct an interface themselves. Derived classes inherit this
    // constructor with using declarations, which is how the kind reaches the root.
    explicit IUnknown(d3d11detail::Kind kind);
    // Protected so that outside code cannot delete an interface and has to give its reference back
    // through Release.
    virtual ~IUnknown();

private:
    friend struct d3d11detail::Access;
    d3d11detail::Kind m_kind;
    // Starts at 1 for the reference handed to the creator; that caller owes one Release without
    // having called AddRef.
    ULONG m_refs = 1;
};

// Used by IID_PPV_ARGS. For p declared as IDXGIFactory1*, the macro reduces the type of *(&p) to
// IDXGIFactory1, and this function returns that class's id. The macro expands to two arguments, so
// it fills both the id and the pointer parameter.
template <class T>
const IID& UuidOf() {
    return std::remove_cv_t<T>::Iid();
}
// IID_PPV_ARGS(&p): the interface id of *p and p as void**.
#define IID_PPV_ARGS(pp) UuidOf<std::remove_pointer_t<std::remove_reference_t<decltype(*(pp))>>>(), \
                         reinterpret_cast<void**>(pp)

// ---- Formats and shared descriptions ----------------------------------------

enum DXGI_FORMAT : UINT {
    // The numbers are DXGI's own, which is why they have gaps. In a view description UNKNOWN asks
    // for the format of the resource itself.
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_R32G32B32A32_TYPELESS = 1,
    DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
    DXGI_FORMAT_R32G32B32_FLOAT = 6,
    DXGI_FORMAT_R16G16B16A16_TYPELESS = 9,
    DXGI_FORMAT_R16G16B16A16_FLOAT = 10,
    DXGI_FORMAT_R16G16B16A16_UNORM = 11,
    DXGI_FORMAT_R32G32_FLOAT = 16,
    DXGI_FORMAT_R8G8B8A8_TYPELESS = 27,
    DXGI_FORMAT_R8G8B8A8_UNORM = 28,
    // The stored bytes have the same layout as plain UNORM; the SRGB form adds conversion to
    // linear on reading and back on writing.
    DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
    DXGI_FORMAT_R16G16_FLOAT = 34,
    DXGI_FORMAT_R32_TYPELESS = 39,
    DXGI_FORMAT_D32_FLOAT = 40,
    DXGI_FORMAT_R32_FLOAT = 41,
    // Typeless storage gets its meaning from the view: the same texture can be written as
    // D24_UNORM_S8_UINT through a depth view and read as R24_UNORM_X8_TYPELESS in a shader.
    DXGI_FORMAT_R24G8_TYPELESS = 44,
    DXGI_FORMAT_D24_UNORM_S8_UINT = 45,
    DXGI_FORMAT_R24_UNORM_X8_TYPELESS = 46,
    DXGI_FORMAT_R8G8_UNORM = 49,
    DXGI_FORMAT_R16_TYPELESS = 53,
    DXGI_FORMAT_R16_FLOAT = 54,
    DXGI_FORMAT_D16_UNORM = 55,
    DXGI_FORMAT_R16_UNORM = 56,
    DXGI_FORMAT_R8_UNORM = 61,
    DXGI_FORMAT_A8_UNORM = 65,
    // Blue comes first in memory, so pixels prepared for R8G8B8A8 would show red and blue swapped.
    DXGI_FORMAT_B8G8R8A8_UNORM = 87,
    DXGI_FORMAT_B8G8R8X8_UNORM = 88,
    DXGI_FORMAT_B8G8R8A8_UNORM_SRGB = 91,
};

struct DXGI_SAMPLE_DESC {
    // Ordinary rendering without multisampling is Count 1, Quality 0. The default of 0 samples has
    // to be replaced.
    UINT Count = 0;
    UINT Quality = 0;
};

struct DXGI_RATIONAL {
    // A fraction, so that rates which are not whole can be exact: 60 Hz is 60/1, 59.94 Hz is
    // 60000/1001.
    UINT Numerator = 0;
    UINT Denominator = 0;
};

enum D3D11_USAGE : UINT {
    // Usage decides who may write. IMMUTABLE must get its contents at creation, DYNAMIC is
    // rewritten by the CPU through Map, and STAGING serves for copying and cannot be bound to the
    // pipeline.
    D3D11_USAGE_DEFAULT = 0,
    D3D11_USAGE_IMMUTABLE = 1,
    D3D11_USAGE_DYNAMIC = 2,
    D3D11_USAGE_STAGING = 3,
};

enum D3D11_BIND_FLAG : UINT {
    // Single bits to be combined: a texture that is drawn into and later sampled needs 0x20 | 0x8
    // = 0x28. The enums are unscoped, so the result converts to the UINT field of the description.
    D3D11_BIND_VERTEX_BUFFER = 0x1,
    D3D11_BIND_INDEX_BUFFER = 0x2,
    D3D11_BIND_CONSTANT_BUFFER = 0x4,
    D3D11_BIND_SHADER_RESOURCE = 0x8,
    D3D11_BIND_STREAM_OUTPUT = 0x10,
    D3D11_BIND_RENDER_TARGET = 0x20,
    D3D11_BIND_DEPTH_STENCIL = 0x40,
    D3D11_BIND_UNORDERED_ACCESS = 0x80,
};

enum D3D11_CPU_ACCESS_FLAG : UINT {
    D3D11_CPU_ACCESS_WRITE = 0x10000,
    D3D11_CPU_ACCESS_READ = 0x20000,
};

enum D3D11_RESOURCE_MISC_FLAG : UINT {
    D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1,
    D3D11_RESOURCE_MISC_TEXTURECUBE = 0x4,
};

enum D3D11_MAP : UINT {
    // WRITE_DISCARD gives up the old contents, so the whole buffer must be written again.
    // WRITE_NO_OVERWRITE keeps them, and the caller promises not to touch parts that earlier draws
    // still use.
    D3D11_MAP_READ = 1,
    D3D11_MAP_WRITE = 2,
    D3D11_MAP_READ_WRITE = 3,
    D3D11_MAP_WRITE_DISCARD = 4,
    D3D11_MAP_WRITE_NO_OVERWRITE = 5,
};

struct D3D11_MAPPED_SUBRESOURCE {
    // Valid from a successful Map until the matching Unmap. RowPitch can be larger than the pixels
    // of a row need, so copy images row by row.
    void* pData = nullptr;
    UINT RowPitch = 0;
    UINT DepthPitch = 0;
};

struct D3D11_SUBRESOURCE_DATA {
    // SysMemPitch is the distance in bytes between row starts: a tightly packed RGBA8 image 100
    // pixels wide has 400. Buffers have no rows and do not use it.
    const void* pSysMem = nullptr;
    UINT SysMemPitch = 0;
    UINT SysMemSlicePitch = 0;
};

struct D3D11_BOX {
    // Right, bottom and back lie just outside the region, so its width is right - left. A region
    // of a 2D texture has front 0 and back 1; the default box is empty.
    UINT left = 0;
    UINT top = 0;
    UINT front = 0;
    UINT right = 0;
    UINT bottom = 0;
    UINT back = 0;
};

struct D3D11_BUFFER_DESC {
    // A constant buffer's size must be a multiple of 16, so 20 bytes of data need a ByteWidth of
    // 32.
    UINT ByteWidth = 0;
    D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
    UINT BindFlags = 0;
    UINT CPUAccessFlags = 0;
    UINT MiscFlags = 0;
    UINT StructureByteStride = 0;
};

struct D3D11_TEXTURE2D_DESC {
    UINT Width = 0;
    UINT Height = 0;
    // 0 asks for the full chain down to 1x1, which is 9 levels for a 256x256 texture. ArraySize
    // has no such meaning for 0 and must be at least 1.
    UINT MipLevels = 0;
    UINT ArraySize = 0;
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
    UINT BindFlags = 0;
    UINT CPUAccessFlags = 0;
    UINT MiscFlags = 0;
};

enum D3D11_RESOURCE_DIMENSION : UINT {
    // What ID3D11Resource::GetType reports, so a caller holding the base class can tell a buffer
    // from a texture before casting.
    D3D11_RESOURCE_DIMENSION_UNKNOWN = 0,
    D3D11_RESOURCE_DIMENSION_BUFFER = 1,
    D3D11_RESOURCE_DIMENSION_TEXTURE1D = 2,
    D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
    D3D11_RESOURCE_DIMENSION_TEXTURE3D = 4,
};

// ---- Views -------------------------------------------------------------------

enum D3D11_SRV_DIMENSION : UINT {
    D3D11_SRV_DIMENSION_UNKNOWN = 0,
    D3D11_SRV_DIMENSION_BUFFER = 1,
    D3D11_SRV_DIMENSION_TEXTURE1D = 2,
    D3D11_SRV_DIMENSION_TEXTURE1DARRAY = 3,
    D3D11_SRV_DIMENSION_TEXTURE2D = 4,
    D3D11_SRV_DIMENSION_TEXTURE2DARRAY = 5,
};

struct D3D11_TEX2D_SRV {
    // MipLevels counts from MostDetailedMip; the value -1, stored as the largest UINT, means the
    // rest of the chain.
    UINT MostDetailedMip = 0;
    UINT MipLevels = 0;
};

struct D3D11_TEX2D_ARRAY_SRV {
    UINT MostDetailedMip = 0;
    UINT MipLevels = 0;
    UINT FirstArraySlice = 0;
    UINT ArraySize = 0;
};

struct D3D11_SHADER_RESOURCE_VIEW_DESC {
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    D3D11_SRV_DIMENSION ViewDimension = D3D11_SRV_DIMENSION_UNKNOWN;
    // ViewDimension tells which member is meant, so set the two together.
    union {
        D3D11_TEX2D_SRV Texture2D;
        D3D11_TEX2D_ARRAY_SRV Texture2DArray;
    };
    // The union's members have default initialisers, which takes away the implicit default
    // constructor. Initialising the array form, the larger of the two, clears the space of both.
    D3D11_SHADER_RESOURCE_VIEW_DESC() : Texture2DArray() {}
};

enum D3D11_RTV_DIMENSION : UINT {
    D3D11_RTV_DIMENSION_UNKNOWN = 0,
    D3D11_RTV_DIMENSION_BUFFER = 1,
    D3D11_RTV_DIMENSION_TEXTURE1D = 2,
    D3D11_RTV_DIMENSION_TEXTURE1DARRAY = 3,
    D3D11_RTV_DIMENSION_TEXTURE2D = 4,
};

struct D3D11_TEX2D_RTV {
    UINT MipSlice = 0;
};

struct D3D11_RENDER_TARGET_VIEW_DESC {
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    D3D11_RTV_DIMENSION ViewDimension = D3D11_RTV_DIMENSION_UNKNOWN;
    union {
        D3D11_TEX2D_RTV Texture2D;
    };
    // Written out because the union member has a default initialiser; it selects mip level 0.
    D3D11_RENDER_TARGET_VIEW_DESC() : Texture2D() {}
};

enum D3D11_DSV_DIMENSION : UINT {
    // Numbered differently from the other view kinds: TEXTURE2D is 3 here but 4 for shader
    // resource and render target views, so the values must not be carried over.
    D3D11_DSV_DIMENSION_UNKNOWN = 0,
    D3D11_DSV_DIMENSION_TEXTURE1D = 1,
    D3D11_DSV_DIMENSION_TEXTURE1DARRAY = 2,
    D3D11_DSV_DIMENSION_TEXTURE2D = 3,
};

struct D3D11_TEX2D_DSV {
    UINT MipSlice = 0;
};

struct D3D11_DEPTH_STENCIL_VIEW_DESC {
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    D3D11_DSV_DIMENSION ViewDimension = D3D11_DSV_DIMENSION_UNKNOWN;
    UINT Flags = 0;
    union {
        D3D11_TEX2D_DSV Texture2D;
    };
    D3D11_DEPTH_STENCIL_VIEW_DESC() : Texture2D() {}
};

// ---- Fixed-function state descriptions -------------------------------------

struct D3D11_VIEWPORT {
    // Measured in pixels from the top left corner of the target. The default has no area and a
    // depth range of 0 to 0, so at least Width, Height and normally MaxDepth = 1 have to be set.
    FLOAT TopLeftX = 0.0f;
    FLOAT TopLeftY = 0.0f;
    FLOAT Width = 0.0f;
    FLOAT Height = 0.0f;
    FLOAT MinDepth = 0.0f;
    FLOAT MaxDepth = 0.0f;
};

using D3D11_RECT = RECT;

enum D3D11_BLEND : UINT {
    // Factors that weight the source and destination before they are combined. SRC_ALPHA with
    // INV_SRC_ALPHA is ordinary transparency: a source alpha of 0.25 gives a quarter of the new
    // colour and three quarters of the old. ONE as the destination factor makes light add up.
    D3D11_BLEND_ZERO = 1,
    D3D11_BLEND_ONE = 2,
    D3D11_BLEND_SRC_COLOR = 3,
    D3D11_BLEND_INV_SRC_COLOR = 4,
    D3D11_BLEND_SRC_ALPHA = 5,
    D3D11_BLEND_INV_SRC_ALPHA = 6,
    D3D11_BLEND_DEST_ALPHA = 7,
    D3D11_BLEND_INV_DEST_ALPHA = 8,
    D3D11_BLEND_DEST_COLOR = 9,
    D3D11_BLEND_INV_DEST_COLOR = 10,
    D3D11_BLEND_SRC_ALPHA_SAT = 11,
    // These two take their weight from the blendFactor passed to OMSetBlendState, not from a
    // pixel.
    D3D11_BLEND_BLEND_FACTOR = 14,
    D3D11_BLEND_INV_BLEND_FACTOR = 15,
};

enum D3D11_BLEND_OP : UINT {
    // SUBTRACT is source minus destination and REV_SUBTRACT the reverse. MIN and MAX compare the
    // unweighted colours, so the factors play no part.
    D3D11_BLEND_OP_ADD = 1,
    D3D11_BLEND_OP_SUBTRACT = 2,
    D3D11_BLEND_OP_REV_SUBTRACT = 3,
    D3D11_BLEND_OP_MIN = 4,
    D3D11_BLEND_OP_MAX = 5,
};

enum D3D11_COLOR_WRITE_ENABLE : UINT {
    // One bit per channel; 1 + 2 + 4 + 8 gives the 15 of ALL.
    D3D11_COLOR_WRITE_ENABLE_RED = 1,
    D3D11_COLOR_WRITE_ENABLE_GREEN = 2,
    D3D11_COLOR_WRITE_ENABLE_BLUE = 4,
    D3D11_COLOR_WRITE_ENABLE_ALPHA = 8,
    D3D11_COLOR_WRITE_ENABLE_ALL = 15,
};

// The zero values are "unset": a description left at zero is refused.
struct D3D11_RENDER_TARGET_BLEND_DESC {
    BOOL BlendEnable = FALSE;
    // The enum has no enumerator for zero, so the unset value needs a cast.
    D3D11_BLEND SrcBlend = static_cast<D3D11_BLEND>(0);
    D3D11_BLEND DestBlend = static_cast<D3D11_BLEND>(0);
    D3D11_BLEND_OP BlendOp = static_cast<D3D11_BLEND_OP>(0);
    D3D11_BLEND SrcBlendAlpha = static_cast<D3D11_BLEND>(0);
    D3D11_BLEND DestBlendAlpha = static_cast<D3D11_BLEND>(0);
    D3D11_BLEND_OP BlendOpAlpha = static_cast<D3D11_BLEND_OP>(0);
    // A mask of 0 writes no channel, and it counts even with blending off, so a visible target
    // needs its bits set.
    UINT8 RenderTargetWriteMask = 0;
};

struct D3D11_BLEND_DESC {
    BOOL AlphaToCoverageEnable = FALSE;
    // While this is FALSE the settings of RenderTarget[0] serve for the other targets too.
    BOOL IndependentBlendEnable = FALSE;
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

enum D3D11_COMPARISON_FUNC : UINT {
    // The new value stands on the left: LESS passes when the incoming depth is smaller than the
    // stored one.
    D3D11_COMPARISON_NEVER = 1,
    D3D11_COMPARISON_LESS = 2,
    D3D11_COMPARISON_EQUAL = 3,
    D3D11_COMPARISON_LESS_EQUAL = 4,
    D3D11_COMPARISON_GREATER = 5,
    D3D11_COMPARISON_NOT_EQUAL = 6,
    D3D11_COMPARISON_GREATER_EQUAL = 7,
    D3D11_COMPARISON_ALWAYS = 8,
};

enum D3D11_DEPTH_WRITE_MASK : UINT {
    D3D11_DEPTH_WRITE_MASK_ZERO = 0,
    D3D11_DEPTH_WRITE_MASK_ALL = 1,
};

enum D3D11_STENCIL_OP : UINT {
    // The SAT forms stop at 255 and 0, while INCR and DECR wrap round, so 255 becomes 0.
    D3D11_STENCIL_OP_KEEP = 1,
    D3D11_STENCIL_OP_ZERO = 2,
    D3D11_STENCIL_OP_REPLACE = 3,
    D3D11_STENCIL_OP_INCR_SAT = 4,
    D3D11_STENCIL_OP_DECR_SAT = 5,
    D3D11_STENCIL_OP_INVERT = 6,
    D3D11_STENCIL_OP_INCR = 7,
    D3D11_STENCIL_OP_DECR = 8,
};

struct D3D11_DEPTH_STENCILOP_DESC {
    // Unlike the blend and sampler settings, these defaults are valid values: the test passes and
    // the stencil stays as it is.
    D3D11_STENCIL_OP StencilFailOp = D3D11_STENCIL_OP_KEEP;
    D3D11_STENCIL_OP StencilDepthFailOp = D3D11_STENCIL_OP_KEEP;
    D3D11_STENCIL_OP StencilPassOp = D3D11_STENCIL_OP_KEEP;
    D3D11_COMPARISON_FUNC StencilFunc = D3D11_COMPARISON_ALWAYS;
};

struct D3D11_DEPTH_STENCIL_DESC {
    BOOL DepthEnable = FALSE;
    // ZERO still allows the depth test but leaves the stored depths unchanged, as is usual for
    // transparent things drawn after solid ones.
    D3D11_DEPTH_WRITE_MASK DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
    D3D11_COMPARISON_FUNC DepthFunc = static_cast<D3D11_COMPARISON_FUNC>(0);
    BOOL StencilEnable = FALSE;
    UINT8 StencilReadMask = 0;
    UINT8 StencilWriteMask = 0;
    D3D11_DEPTH_STENCILOP_DESC FrontFace;
    D3D11_DEPTH_STENCILOP_DESC BackFace;
};

enum D3D11_FILL_MODE : UINT {
    D3D11_FILL_WIREFRAME = 2,
    D3D11_FILL_SOLID = 3,
};

enum D3D11_CULL_MODE : UINT {
    D3D11_CULL_NONE = 1,
    D3D11_CULL_FRONT = 2,
    D3D11_CULL_BACK = 3,
};

struct D3D11_RASTERIZER_DESC {
    // Fill and cull mode start unset and have to be chosen.
    D3D11_FILL_MODE FillMode = static_cast<D3D11_FILL_MODE>(0);
    D3D11_CULL_MODE CullMode = static_cast<D3D11_CULL_MODE>(0);
    // FALSE means triangles wound clockwise on screen face the viewer; this decides what CULL_BACK
    // drops.
    BOOL FrontCounterClockwise = FALSE;
    INT DepthBias = 0;
    FLOAT DepthBiasClamp = 0.0f;
    FLOAT SlopeScaledDepthBias = 0.0f;
    BOOL DepthClipEnable = FALSE;
    // Rectangles given to RSSetScissorRects have no effect while this is FALSE.
    BOOL ScissorEnable = FALSE;
    BOOL MultisampleEnable = FALSE;
    BOOL AntialiasedLineEnable = FALSE;
};

// Filter bits: mip linear 0x1, magnification linear 0x4, minification linear 0x10,
// anisotropic 0x40, comparison 0x80.
enum D3D11_FILTER : UINT {
    // The values are sums of those bits: all linear is 0x10 + 0x04 + 0x01 = 0x15, and the
    // comparison form of anisotropic is 0x80 + 0x55 = 0xD5.
    D3D11_FILTER_MIN_MAG_MIP_POINT = 0x00,
    D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR = 0x01,
    D3D11_FILTER_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x04,
    D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT = 0x10,
    D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT = 0x14,
    D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
    D3D11_FILTER_ANISOTROPIC = 0x55,
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT = 0x80,
    D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR = 0x95,
    D3D11_FILTER_COMPARISON_ANISOTROPIC = 0xD5,
};

enum D3D11_TEXTURE_ADDRESS_MODE : UINT {
    // What a coordinate outside 0..1 reads. At 1.25, WRAP reads 0.25, MIRROR reads 0.75, CLAMP
    // repeats the edge texel and BORDER gives the sampler's BorderColor.
    D3D11_TEXTURE_ADDRESS_WRAP = 1,
    D3D11_TEXTURE_ADDRESS_MIRROR = 2,
    D3D11_TEXTURE_ADDRESS_CLAMP = 3,
    D3D11_TEXTURE_ADDRESS_BORDER = 4,
    D3D11_TEXTURE_ADDRESS_MIRROR_ONCE = 5,
};

constexpr FLOAT D3D11_FLOAT32_MAX = 3.402823466e+38f;

struct D3D11_SAMPLER_DESC {
    D3D11_FILTER Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    // The three address modes start unset and need a value each, AddressW included, even for 2D
    // textures.
    D3D11_TEXTURE_ADDRESS_MODE AddressU = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(0);
    D3D11_TEXTURE_ADDRESS_MODE AddressV = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(0);
    D3D11_TEXTURE_ADDRESS_MODE AddressW = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(0);
    FLOAT MipLODBias = 0.0f;
    UINT MaxAnisotropy = 0;
    D3D11_COMPARISON_FUNC ComparisonFunc = static_cast<D3D11_COMPARISON_FUNC>(0);
    FLOAT BorderColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    FLOAT MinLOD = 0.0f;
    // With the default of 0 sampling stays on the most detailed level; D3D11_FLOAT32_MAX lifts the
    // limit.
    FLOAT MaxLOD = 0.0f;
};

enum D3D11_PRIMITIVE_TOPOLOGY : UINT {
    // A list takes fresh vertices for each shape and a strip reuses the last ones: six vertices
    // make two triangles as a list, four as a strip.
    D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
    D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
    D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
};

enum D3D11_INPUT_CLASSIFICATION : UINT {
    D3D11_INPUT_PER_VERTEX_DATA = 0,
    D3D11_INPUT_PER_INSTANCE_DATA = 1,
};

// As an AlignedByteOffset it places the element right after the one before it in the same slot:
// following a three-float position, that is byte 12.
constexpr UINT D3D11_APPEND_ALIGNED_ELEMENT = 0xFFFFFFFFu;

struct D3D11_INPUT_ELEMENT_DESC {
    // No defaults here, unlike the other descriptions, so a local array must be filled completely.
    // Name and index together form the attribute name: "TEXCOORD" with index 0 matches TEXCOORD0.
    LPCSTR SemanticName;
    UINT SemanticIndex;
    DXGI_FORMAT Format;
    UINT InputSlot;
    UINT AlignedByteOffset;
    D3D11_INPUT_CLASSIFICATION InputSlotClass;
    UINT InstanceDataStepRate;
};

enum D3D11_CLEAR_FLAG : UINT {
    // Two bits, so that one call can clear both parts: 0x1 | 0x2.
    D3D11_CLEAR_DEPTH = 0x1,
    D3D11_CLEAR_STENCIL = 0x2,
};

constexpr UINT D3D11_DEFAULT_STENCIL_READ_MASK = 0xFF;
constexpr UINT D3D11_DEFAULT_STENCIL_WRITE_MASK = 0xFF;

// ---- Device creation ---------------------------------------------------------

enum D3D_DRIVER_TYPE : UINT {
    // UNKNOWN is the type to pass together with an explicit adapter; the others let the system
    // pick one.
    D3D_DRIVER_TYPE_UNKNOWN = 0,
    D3D_DRIVER_TYPE_HARDWARE = 1,
    D3D_DRIVER_TYPE_REFERENCE = 2,
    D3D_DRIVER_TYPE_NULL = 3,
    D3D_DRIVER_TYPE_SOFTWARE = 4,
    D3D_DRIVER_TYPE_WARP = 5,
};

enum D3D_FEATURE_LEVEL : UINT {
    // The major version is in the top hex digit and the minor in the next, so 0xb100 is 11.1 and
    // levels can be compared as numbers.
    D3D_FEATURE_LEVEL_9_1 = 0x9100,
    D3D_FEATURE_LEVEL_9_2 = 0x9200,
    D3D_FEATURE_LEVEL_9_3 = 0x9300,
    D3D_FEATURE_LEVEL_10_0 = 0xa000,
    D3D_FEATURE_LEVEL_10_1 = 0xa100,
    D3D_FEATURE_LEVEL_11_0 = 0xb000,
    D3D_FEATURE_LEVEL_11_1 = 0xb100,
};

enum D3D11_CREATE_DEVICE_FLAG : UINT {
    D3D11_CREATE_DEVICE_SINGLETHREADED = 0x1,
    D3D11_CREATE_DEVICE_DEBUG = 0x2,
};

constexpr UINT D3D11_SDK_VERSION = 7;

// ---- Interfaces --------------------------------------------------------------

class ID3D11Device;
// Declared without a definition, which is enough for the pointer parameters of the shader calls.
class ID3D11ClassInstance;
class ID3D11ClassLinkage;
class IDXGIAdapter;

// Base of what a device creates. GetDevice hands out a counted reference, so asking for the device
// creates a Release to make.
class ID3D11DeviceChild : public IUnknown {
public:
    void GetDevice(ID3D11Device** device);
    static const IID& Iid();

protected:
    using IUnknown::IUnknown;
};

// Common base of buffers and textures, which lets Map, UpdateSubresource and the view creation
// calls accept either.
class ID3D11Resource : public ID3D11DeviceChild {
public:
    void GetType(D3D11_RESOURCE_DIMENSION* dimension);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11Buffer : public ID3D11Resource {
public:
    // Copies the description into the caller's struct; no reference is involved. The other GetDesc
    // methods have the same form.
    void GetDesc(D3D11_BUFFER_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11Resource::ID3D11Resource;
};

class ID3D11Texture2D : public ID3D11Resource {
public:
    void GetDesc(D3D11_TEXTURE2D_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11Resource::ID3D11Resource;
};

// A view says how a resource is used at one place in the pipeline. The same texture can have a
// render target view for drawing into it and a shader resource view for reading it afterwards.
class ID3D11View : public ID3D11DeviceChild {
public:
    // A new reference on the viewed resource.
    void GetResource(ID3D11Resource** resource);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11ShaderResourceView : public ID3D11View {
public:
    void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11View::ID3D11View;
};

class ID3D11RenderTargetView : public ID3D11View {
public:
    void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11View::ID3D11View;
};

class ID3D11DepthStencilView : public ID3D11View {
public:
    void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11View::ID3D11View;
};

// State objects bundle settings that are fixed at creation. To change one setting, create another
// object and bind that.
class ID3D11BlendState : public ID3D11DeviceChild {
public:
    void GetDesc(D3D11_BLEND_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11DepthStencilState : public ID3D11DeviceChild {
public:
    void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11RasterizerState : public ID3D11DeviceChild {
public:
    void GetDesc(D3D11_RASTERIZER_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11SamplerState : public ID3D11DeviceChild {
public:
    void GetDesc(D3D11_SAMPLER_DESC* desc);
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

// The shader and layout classes have no methods of their own beyond the id; they are handles to
// bind on the context.
class ID3D11VertexShader : public ID3D11DeviceChild {
public:
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11PixelShader : public ID3D11DeviceChild {
public:
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

class ID3D11InputLayout : public ID3D11DeviceChild {
public:
    static const IID& Iid();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

// Holds the pipeline's current bindings. They last from one draw to the next until replaced or
// cleared, so code that changes them for its own drawing should read them first, set them back
// afterwards, and release the references the getters gave it.
class ID3D11DeviceContext : public ID3D11DeviceChild {
public:
    static const IID& Iid();

    // Input assembler.
    void IASetInputLayout(ID3D11InputLayout* layout);
    void IAGetInputLayout(ID3D11InputLayout** layout);
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology);
    void IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* topology);
    // The three arrays run in parallel with numBuffers entries each; strides and offsets are in
    // bytes.
    void IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets);
    void IAGetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers, UINT* strides, UINT* offsets);

    // Shader stages.
    void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* classInstances, UINT numInstances);
    void VSGetShader(ID3D11VertexShader** shader, ID3D11ClassInstance** classInstances, UINT* numInstances);
    void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* classInstances, UINT numInstances);
    void PSGetShader(ID3D11PixelShader** shader, ID3D11ClassInstance** classInstances, UINT* numInstances);
    // Vertex and pixel stages have separate slot tables, so a buffer that both shaders read is
    // bound once through each call.
    void VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers);
    void VSGetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers);
    void PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers);
    void PSGetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers);
    // Textures and samplers are numbered independently; the slot line in the shader text names the
    // pair that one sampler2D uses.
    void PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views);
    void PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views);
    void VSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers);
    void VSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers);
    void PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers);
    void PSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers);
    void GSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers);
    void GSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers);
    void CSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers);
    void CSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers);

    // Rasterizer.
    void RSSetState(ID3D11RasterizerState* state);
    void RSGetState(ID3D11RasterizerState** state);
    void RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports);
    // With viewports null, *numViewports receives the number bound.
    void RSGetViewports(UINT* numViewports, D3D11_VIEWPORT* viewports);
    void RSSetScissorRects(UINT numRects, const D3D11_RECT* rects);

    // Output merger.
    void OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
                            ID3D11DepthStencilView* depthStencilView);
    void OMGetRenderTargets(UINT numViews, ID3D11RenderTargetView** renderTargetViews,
                            ID3D11DepthStencilView** depthStencilView);
    // A null state means the default, with blending off. Each sampleMask bit enables one sample,
    // so callers normally pass 0xFFFFFFFF.
    void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask);
    void OMGetBlendState(ID3D11BlendState** state, FLOAT blendFactor[4], UINT* sampleMask);
    // stencilRef is what the stencil test compares with and what the REPLACE operation stores.
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef);
    void OMGetDepthStencilState(ID3D11DepthStencilState** state, UINT* stencilRef);

    // Work.
    void Draw(UINT vertexCount, UINT startVertexLocation);
    // Clears the whole view in red, green, blue, alpha order, regardless of viewport and scissor
    // rectangle.
    void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]);
    void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth, UINT8 stencil);
    // Can fail, so test the result before using mapped->pData. Each success needs an Unmap before
    // the resource is drawn with.
    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
                D3D11_MAPPED_SUBRESOURCE* mapped);
    void Unmap(ID3D11Resource* resource, UINT subresource);
    // A null box means the whole subresource. The pitches describe the caller's data, not the
    // resource.
    void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                           UINT rowPitch, UINT depthPitch);
    // Unbinds everything and returns the state to defaults, which also drops the references the
    // context held.
    void ClearState();
    void Flush();

protected:
    using ID3D11DeviceChild::ID3D11DeviceChild;
};

// Makes the resources, views, states and shaders, while the context uses them. The Create methods
// report failure by HRESULT, so check it before touching the output pointer.
class ID3D11Device : public IUnknown {
public:
    static const IID& Iid();

    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                         ID3D11Buffer** buffer);
    // initialData, when given, holds one entry per subresource: mip levels of slice 0,
    // then those of slice 1, ...
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                            ID3D11Texture2D** texture);
    // A null description views the whole resource in its own format, which does not work for a
    // typeless one.
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view);
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D11RenderTargetView** view);
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D11DepthStencilView** view);
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state);
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state);
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state);
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state);
    HRESULT CreateVertexShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                               ID3D11VertexShader** shader);
    HRESULT CreatePixelShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                              ID3D11PixelShader** shader);
    // The bytecode is that of the vertex shader the layout will feed, because the elements are
    // matched against its inputs by name.
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements, const void* bytecode,
                              SIZE_T length, ID3D11InputLayout** layout);
    // Gives the same context each time but with a new reference, so repeated calls need as many
    // releases.
    void GetImmediateContext(ID3D11DeviceContext** context);
    D3D_FEATURE_LEVEL GetFeatureLevel();

protected:
    using IUnknown::IUnknown;
};

// The feature levels are listed in order of preference and obtainedLevel receives the one chosen.
// Device and context come with separate references, each to be released.
HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* obtainedLevel,
                          ID3D11DeviceContext** immediateContext);

// ---- DXGI --------------------------------------------------------------------

enum DXGI_MODE_SCANLINE_ORDER : UINT {
    DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED = 0,
    DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE = 1,
};

enum DXGI_MODE_SCALING : UINT {
    DXGI_MODE_SCALING_UNSPECIFIED = 0,
    DXGI_MODE_SCALING_CENTERED = 1,
    DXGI_MODE_SCALING_STRETCHED = 2,
};

struct DXGI_MODE_DESC {
    UINT Width = 0;
    UINT Height = 0;
    DXGI_RATIONAL RefreshRate;
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    DXGI_MODE_SCANLINE_ORDER ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED;
    DXGI_MODE_SCALING Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
};

using DXGI_USAGE = UINT;
// Bits for the back buffers' BufferUsage; drawing into them needs RENDER_TARGET_OUTPUT.
constexpr DXGI_USAGE DXGI_USAGE_SHADER_INPUT = 0x10;
constexpr DXGI_USAGE DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;

enum DXGI_SWAP_EFFECT : UINT {
    // The two FLIP effects need at least two buffers in BufferCount.
    DXGI_SWAP_EFFECT_DISCARD = 0,
    DXGI_SWAP_EFFECT_SEQUENTIAL = 1,
    DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL = 3,
    DXGI_SWAP_EFFECT_FLIP_DISCARD = 4,
};

enum DXGI_SWAP_CHAIN_FLAG : UINT {
    DXGI_SWAP_CHAIN_FLAG_NONPREROTATED = 1,
    DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH = 2,
};

struct DXGI_SWAP_CHAIN_DESC {
    // Size and format of the back buffers. Several defaults are not usable as they stand: the
    // sample count, the buffer count and the window have to be filled in.
    DXGI_MODE_DESC BufferDesc;
    DXGI_SAMPLE_DESC SampleDesc;
    DXGI_USAGE BufferUsage = 0;
    UINT BufferCount = 0;
    HWND OutputWindow = nullptr;
    // The default of FALSE asks for full screen, so a windowed program has to set it.
    BOOL Windowed = FALSE;
    DXGI_SWAP_EFFECT SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    UINT Flags = 0;
};

class IDXGIObject : public IUnknown {
public:
    static const IID& Iid();

protected:
    using IUnknown::IUnknown;
};

class IDXGISwapChain : public IDXGIObject {
public:
    static const IID& Iid();
    // Shows the back buffer. The sync interval is not waited for on this platform.
    HRESULT Present(UINT syncInterval, UINT flags);
    // Buffer 0 is the one to draw into. Ask for it as an ID3D11Texture2D, make a render target
    // view of it, then release the texture, since the view keeps it alive.
    HRESULT GetBuffer(UINT buffer, REFIID riid, void** surface);
    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc);

protected:
    using IDXGIObject::IDXGIObject;
};

class IDXGIFactory : public IDXGIObject {
public:
    static const IID& Iid();
    // device: the ID3D11Device that renders into the swap chain.
    HRESULT CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** swapChain);

protected:
    using IDXGIObject::IDXGIObject;
};

// Adds nothing but its own id, so a factory obtained as this type is used through the inherited
// CreateSwapChain.
class IDXGIFactory1 : public IDXGIFactory {
public:
    static const IID& Iid();

protected:
    using IDXGIFactory::IDXGIFactory;
};

// Start of the swap chain path: IID_PPV_ARGS supplies both arguments, and the caller releases the
// factory when done.
HRESULT CreateDXGIFactory1(REFIID riid, void** factory);
