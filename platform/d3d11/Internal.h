#pragma once
// The objects behind the Direct3D 11 interfaces. One Core per device owns the GL
// context; every object made on the device holds the Core, so the context outlives
// every GL name made in it, whatever order the game lets go of things.
#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/D3D11.h"
#include "platform/d3d11/SeamState.h"

namespace d3d11detail {

enum class Kind : int {
    Device,
    Context,
    Buffer,
    Texture2D,
    ShaderResourceView,
    RenderTargetView,
    DepthStencilView,
    BlendState,
    DepthStencilState,
    RasterizerState,
    SamplerState,
    VertexShader,
    PixelShader,
    InputLayout,
    Factory,
    SwapChain,
};

struct Access {
    static Kind KindOf(const IUnknown* object) { return object->m_kind; }
};

// Counters, failure injection and draw records, kept in SeamState.
bool ShouldFail(GfxCall call);
void CountLive(int delta);
bool RecordingDraws();
bool ReadingBackFrames();
void StoreFrame(int width, int height, std::vector<std::uint8_t> rgbaTopRowFirst);
void CountPresent();
void PinDriverForLeakCheck();  // sanitizer builds only

class VertexShaderImpl;
class PixelShaderImpl;
class ContextImpl;

struct SlotDirective {
    std::string name;
    char kind = 'b';  // 'b' constant block, 't' texture (with sampler)
    UINT slot = 0;
    UINT samplerSlot = 0;
};
std::vector<SlotDirective> ParseSlots(const std::string& source);

struct Attribute {
    std::string name;  // semantic + index, upper case: POSITION0
    GLenum type = 0;
};

struct Program {
    GLuint name = 0;
    struct Block {
        UINT slot;
        bool vertexStage;
        GLuint binding;
    };
    struct Sampler {
        GLuint unit;
        UINT textureSlot;
        UINT samplerSlot;
    };
    std::vector<Block> blocks;
    std::vector<Sampler> samplers;
};

struct FormatInfo {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    UINT bytesPerPixel = 0;
    bool depth = false;
    bool stencil = false;
    bool bgrxSwizzle = false;  // alpha reads as one
    bool alphaOnly = false;
};
// The GL form of a texture format; depthBinding picks the depth form of a typeless one.
bool TextureFormat(DXGI_FORMAT format, bool depthBinding, FormatInfo& out);

class Core {
public:
    Core() = default;
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    bool Start();
    void MakeCurrent();
    void UseSurface(SDL_Window* window);  // null: back to the device's own window

    GLuint Framebuffer(GLuint colourTexture, GLuint colourLevel, GLuint depthTexture, bool depthHasStencil);
    void ForgetTexture(GLuint texture);
    Program* ProgramFor(VertexShaderImpl* vs, PixelShaderImpl* ps);
    void ForgetShader(const void* shader);

    SDL_Window* m_ownWindow = nullptr;
    SDL_Window* m_surface = nullptr;
    SDL_GLContext m_gl = nullptr;
    bool m_startedVideo = false;
    bool m_hasAnisotropy = false;
    float m_maxAnisotropy = 1.0f;
    GLuint m_vao = 0;
    GLuint m_transparentTexture = 0;
    GLuint m_defaultSampler = 0;
    bool m_glStateStale = true;  // something outside the context touched GL state
    std::uint64_t m_frame = 0;   // Presents so far
    ID3D11Device* m_device = nullptr;  // not owned; null once the device is gone
    D3D_FEATURE_LEVEL m_featureLevel = D3D_FEATURE_LEVEL_11_0;

private:
    struct FboKey {
        GLuint colour;
        GLuint level;
        GLuint depth;
        bool operator<(const FboKey& o) const {
            return std::tie(colour, level, depth) < std::tie(o.colour, o.level, o.depth);
        }
    };
    std::map<FboKey, GLuint> m_fbos;
    std::map<std::pair<const void*, const void*>, std::unique_ptr<Program>> m_programs;
};
using CoreRef = std::shared_ptr<Core>;

// Binds object in place of slot, keeping one reference on what is bound.
template <class T>
void Hold(T*& slot, T* object) {
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

// ---- Objects -----------------------------------------------------------------

class DeviceImpl final : public ID3D11Device {
public:
    DeviceImpl(CoreRef core, ContextImpl* context);
    ~DeviceImpl() override;
    CoreRef m_core;
    ContextImpl* m_context;  // one reference
};

class BufferImpl final : public ID3D11Buffer {
public:
    BufferImpl(CoreRef core, const D3D11_BUFFER_DESC& desc);
    ~BufferImpl() override;
    void Upload(bool discard);  // the CPU copy to the GL buffer
    CoreRef m_core;
    D3D11_BUFFER_DESC m_desc;
    GLuint m_gl = 0;                  // the GL buffer draws read now
    std::vector<GLuint> m_names;      // DYNAMIC: the GL buffers a discard moves through
    size_t m_current = 0;
    std::uint64_t m_frame = 0;        // the frame m_current counts in
    std::vector<std::uint8_t> m_cpu;  // DYNAMIC and STAGING contents
    bool m_mapped = false;
    D3D11_MAP m_mapType = D3D11_MAP_READ;
};

class Texture2DImpl final : public ID3D11Texture2D {
public:
    Texture2DImpl(CoreRef core, const D3D11_TEXTURE2D_DESC& desc);
    ~Texture2DImpl() override;
    void UseLevels(GLint base, GLint max);
    CoreRef m_core;
    D3D11_TEXTURE2D_DESC m_desc;
    FormatInfo m_format;
    GLuint m_gl = 0;
    GLint m_baseLevel = 0;
    GLint m_maxLevel = 0;
};

class ShaderResourceViewImpl final : public ID3D11ShaderResourceView {
public:
    ShaderResourceViewImpl(CoreRef core, Texture2DImpl* texture, const D3D11_SHADER_RESOURCE_VIEW_DESC& desc);
    ~ShaderResourceViewImpl() override;
    CoreRef m_core;
    Texture2DImpl* m_texture;  // one reference
    D3D11_SHADER_RESOURCE_VIEW_DESC m_desc;
};

class RenderTargetViewImpl final : public ID3D11RenderTargetView {
public:
    RenderTargetViewImpl(CoreRef core, Texture2DImpl* texture, const D3D11_RENDER_TARGET_VIEW_DESC& desc);
    ~RenderTargetViewImpl() override;
    CoreRef m_core;
    Texture2DImpl* m_texture;
    D3D11_RENDER_TARGET_VIEW_DESC m_desc;
};

class DepthStencilViewImpl final : public ID3D11DepthStencilView {
public:
    DepthStencilViewImpl(CoreRef core, Texture2DImpl* texture, const D3D11_DEPTH_STENCIL_VIEW_DESC& desc);
    ~DepthStencilViewImpl() override;
    CoreRef m_core;
    Texture2DImpl* m_texture;
    D3D11_DEPTH_STENCIL_VIEW_DESC m_desc;
};

class BlendStateImpl final : public ID3D11BlendState {
public:
    BlendStateImpl(CoreRef core, const D3D11_BLEND_DESC& desc);
    ~BlendStateImpl() override;
    CoreRef m_core;
    D3D11_BLEND_DESC m_desc;
};

class DepthStencilStateImpl final : public ID3D11DepthStencilState {
public:
    DepthStencilStateImpl(CoreRef core, const D3D11_DEPTH_STENCIL_DESC& desc);
    ~DepthStencilStateImpl() override;
    CoreRef m_core;
    D3D11_DEPTH_STENCIL_DESC m_desc;
};

class RasterizerStateImpl final : public ID3D11RasterizerState {
public:
    RasterizerStateImpl(CoreRef core, const D3D11_RASTERIZER_DESC& desc);
    ~RasterizerStateImpl() override;
    CoreRef m_core;
    D3D11_RASTERIZER_DESC m_desc;
};

class SamplerStateImpl final : public ID3D11SamplerState {
public:
    SamplerStateImpl(CoreRef core, const D3D11_SAMPLER_DESC& desc);
    ~SamplerStateImpl() override;
    CoreRef m_core;
    D3D11_SAMPLER_DESC m_desc;
    GLuint m_gl = 0;
};

class VertexShaderImpl final : public ID3D11VertexShader {
public:
    VertexShaderImpl(CoreRef core, GLuint shader, std::string source, std::vector<Attribute> attributes);
    ~VertexShaderImpl() override;
    CoreRef m_core;
    GLuint m_gl;
    std::string m_source;
    std::vector<Attribute> m_attributes;  // sorted by name; the index is the location
    std::vector<SlotDirective> m_slots;
};

class PixelShaderImpl final : public ID3D11PixelShader {
public:
    PixelShaderImpl(CoreRef core, GLuint shader, std::string source);
    ~PixelShaderImpl() override;
    CoreRef m_core;
    GLuint m_gl;
    std::string m_source;
    std::vector<SlotDirective> m_slots;
};

class InputLayoutImpl final : public ID3D11InputLayout {
public:
    struct Element {
        GLuint location;
        GLint components;
        GLenum type;
        GLboolean normalised;
        UINT slot;
        UINT offset;
    };
    InputLayoutImpl(CoreRef core, std::vector<Element> elements);
    ~InputLayoutImpl() override;
    CoreRef m_core;
    std::vector<Element> m_elements;
};

class ContextImpl final : public ID3D11DeviceContext {
public:
    static constexpr UINT kSlots = 16;
    static constexpr UINT kConstantSlots = 14;

    explicit ContextImpl(CoreRef core);
    ~ContextImpl() override;
    void Unbind();  // lets go of everything bound
    bool ApplyOutput(GLint& targetHeight);
    void ApplyState(GLint targetHeight);
    void ApplyVertexInput();

    CoreRef m_core;
    InputLayoutImpl* m_layout = nullptr;
    D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    std::array<BufferImpl*, kSlots> m_vertexBuffers{};
    std::array<UINT, kSlots> m_strides{};
    std::array<UINT, kSlots> m_offsets{};
    VertexShaderImpl* m_vs = nullptr;
    PixelShaderImpl* m_ps = nullptr;
    std::array<BufferImpl*, kConstantSlots> m_vsConstants{};
    std::array<BufferImpl*, kConstantSlots> m_psConstants{};
    std::array<ShaderResourceViewImpl*, kSlots> m_psViews{};
    std::array<SamplerStateImpl*, kSlots> m_vsSamplers{};
    std::array<SamplerStateImpl*, kSlots> m_psSamplers{};
    std::array<SamplerStateImpl*, kSlots> m_gsSamplers{};
    std::array<SamplerStateImpl*, kSlots> m_csSamplers{};
    RasterizerStateImpl* m_rasterizer = nullptr;
    std::array<D3D11_VIEWPORT, kSlots> m_viewports{};
    UINT m_numViewports = 0;
    std::array<D3D11_RECT, kSlots> m_scissors{};
    UINT m_numScissors = 0;
    std::array<RenderTargetViewImpl*, 8> m_targets{};
    DepthStencilViewImpl* m_depthView = nullptr;
    BlendStateImpl* m_blend = nullptr;
    std::array<FLOAT, 4> m_blendFactor{};
    UINT m_sampleMask = 0xFFFFFFFFu;
    DepthStencilStateImpl* m_depthState = nullptr;
    UINT m_stencilRef = 0;

    // What GL already has, so a draw only sends what changed.
    bool m_outputDirty = true;
    bool m_stateDirty = true;
    bool m_inputDirty = true;
    std::array<GLuint, kSlots> m_inputNames{};  // the GL buffers the attributes point into
    std::uint32_t m_enabledAttributes = 0;
    bool m_attributesKnown = false;
    Program* m_program = nullptr;
    // GL bindings as last made; kUnknown after anything else may have changed them.
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    std::array<GLuint, kSlots> m_boundBlocks{};
    std::array<GLuint, kSlots> m_boundTextures{};
    std::array<GLuint, kSlots> m_boundSamplers{};
    GLuint m_activeUnit = kUnknown;
    void ForgetBindings();
};

class FactoryImpl final : public IDXGIFactory1 {
public:
    FactoryImpl();
    ~FactoryImpl() override;
};

class SwapChainImpl final : public IDXGISwapChain {
public:
    SwapChainImpl(CoreRef core, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc, Texture2DImpl* backBuffer);
    ~SwapChainImpl() override;
    CoreRef m_core;
    SDL_Window* m_window;
    DXGI_SWAP_CHAIN_DESC m_desc;
    Texture2DImpl* m_backBuffer;  // one reference
};

// The record of a draw as it is asked for: what input slot 0 holds and the texture
// slot 0 samples. Only while RecordingDraws().
void RecordDraw(const ContextImpl& context, UINT vertexCount, UINT startVertex);

template <class T, class I>
T* Impl(I* object) {
    return static_cast<T*>(object);
}

}  // namespace d3d11detail
