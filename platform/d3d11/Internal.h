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

class ContextImpl;

#ifdef ZQ_TEST_SEAM
// The test seam's hooks, kept in SeamState: whether consecutive draws of one state go
// to GL as one call (on unless a test says), counters, failure injection, draw records
// and frame read-back.
bool& GatherSwitch();
bool ShouldFail(GfxCall call);
void CountLive(int delta);
bool RecordingDraws();
// The record of a draw as it is asked for: what input slot 0 holds and the texture
// slot 0 samples. Only while RecordingDraws().
void RecordDraw(const ContextImpl& context, UINT vertexCount, UINT startVertex);
bool ReadingBackFrames();
void StoreFrame(int width, int height, std::vector<std::uint8_t> rgbaTopRowFirst);
void CountPresent();
// While the seam checks them: counts each uniform block the program's next call reads
// that no bound range covers as declared, inside its buffer.
void CheckUniformRanges(GLuint program);
#else
// The program has no seam: each hook is a constant the compiler folds away, so none
// of it is in the program, not even at -O0.
[[gnu::always_inline]] inline bool GatherSwitch() { return true; }
[[gnu::always_inline]] inline bool ShouldFail(GfxCall) { return false; }
[[gnu::always_inline]] inline void CountLive(int) {}
[[gnu::always_inline]] inline bool RecordingDraws() { return false; }
[[gnu::always_inline]] inline void RecordDraw(const ContextImpl&, UINT, UINT) {}
[[gnu::always_inline]] inline bool ReadingBackFrames() { return false; }
[[gnu::always_inline]] inline void StoreFrame(int, int, const std::vector<std::uint8_t>&) {}
[[gnu::always_inline]] inline void CountPresent() {}
[[gnu::always_inline]] inline void CheckUniformRanges(GLuint) {}
#endif
void PinDriverForLeakCheck();  // sanitizer builds only

class VertexShaderImpl;
class PixelShaderImpl;
class ContextImpl;
class BlendStateImpl;
class DepthStencilStateImpl;
class RasterizerStateImpl;
class SamplerStateImpl;

struct SlotDirective {
    std::string name;
    char kind = 'b';  // 'b' constant block, 't' texture (with sampler)
    UINT slot = 0;
    UINT samplerSlot = 0;
};
std::vector<SlotDirective> ParseSlots(const std::string& source);
// One member of a uniform block's text: "vec3 a" or "float c[2]".
struct BlockMember {
    std::string type;
    std::string name;
    bool array = false;
};
// A pixel-stage block some of whose members the vertex stage reads and hands on: the
// block's text, for the vertex stage to declare too, and the members handed on.
struct Forward {
    std::string block;
    std::string layout;
    std::string members;
    std::vector<BlockMember> handedOn;
};
std::vector<Forward> PixelForwards(const std::string& pixelSource);
// What the gathering and single forms add to the name of each of the pixel stage's blocks.
constexpr char kPixelBlockSuffix[] = "_zqP";
// The single form of a program's text (see Program).
std::string SingleSource(const std::string& source, bool vertexStage);
// The gathering form of a program's text (see Program); empty when it cannot be made.
// snapTexels: texture(sampler2D, vec2) picks texels as the platform does (pixel stage).
std::string GatheredSource(const std::string& source, bool vertexStage, unsigned maxDraws, bool snapTexels,
                           const std::vector<Forward>& forwards);
// A compiled shader object, or 0 when GL refuses the text (logged unless quiet).
GLuint CompileShader(GLenum stage, const std::string& source, bool quiet = false);
constexpr GLuint kDrawIndexLocation = 15;  // the per-vertex draw number of a gathered pair

// Storage for state objects that are made and let go of every frame: a freed object's
// memory waits for the next one of its kind instead of going back to the heap. So the
// next one has the freed one's address, and its serial says which it is.
std::uint64_t NextSerial();  // never the same twice, never 0
template <class T>
struct Pooled {
    const std::uint64_t m_serial = NextSerial();

    static void* operator new(size_t size) {
        if (size == sizeof(T) && FreeList()) {
            Free* f = FreeList();
            FreeList() = f->next;
            return f;
        }
        return ::operator new(size);
    }
    static void operator delete(void* p, size_t size) {
        if (!p) return;
        if (size != sizeof(T)) {
            ::operator delete(p);
            return;
        }
        auto* f = static_cast<Free*>(p);
        f->next = FreeList();
        FreeList() = f;
    }

private:
    struct Free {
        Free* next;
    };
    static Free*& FreeList() {
        static Free* list = nullptr;
        return list;
    }
};

struct Attribute {
    std::string name;  // semantic + index, upper case: POSITION0
    GLenum type = 0;
};

// A linked pair. Draws go through the gathering form of the pair: every constant
// block becomes an array of maxDraws copies, indexed by a per-vertex draw number, so
// consecutive draws that share every other state go to GL as one call. Where that form
// cannot be made, or GL refuses it, draws go one a call through the single form: the
// pair as written, but that the vertex stage turns clip-space y over (targets are stored
// top row first) and the pixel stage's blocks and the members of its unnamed ones are
// renamed (each stage's blocks are fed from that stage's own slots). The pair as written
// is linked too where GL takes it, for the test seam's look-ups by member name.
struct Program {
    GLuint name = 0;      // the pair as written, or 0
    GLuint gathered = 0;  // the gathering form, or 0
    GLuint single = 0;    // the single form, made only where there is no gathering form
    GLuint drawn = 0;     // what draws use: gathered or single
    unsigned maxDraws = 1;
    struct Block {
        UINT slot;
        bool vertexStage;
        GLuint binding;
        GLuint stride;  // bytes of one draw's copy in the gathered block
        GLuint size;    // bytes of the gathered block: maxDraws copies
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
    ContextImpl* m_context = nullptr;  // not owned: the immediate context

    // Sends the draws the context has gathered; anything that changes or reads what
    // they use calls this first.
    void FlushDraws();

    // Streaming storage: a frame's per-draw vertices and constants are written at
    // increasing offsets, never over what an earlier draw of the frame reads; each
    // Present moves on to the next buffer of the ring.
    struct Stream {
        GLuint name = 0;
        GLsizeiptr size = 0;
        GLsizeiptr used = 0;
    };
    // Room for bytes in this frame's vertex or uniform stream; the offset of the room.
    // Only its first `kept` bytes are held from the rooms reserved after it.
    GLintptr Reserve(bool uniform, GLsizeiptr bytes, GLsizeiptr kept, GLuint& name);
    std::array<Stream, 3> m_vertexStreams{};
    std::array<Stream, 3> m_uniformStreams{};
    std::uint64_t m_streamFrame = ~std::uint64_t{0};
    GLint m_uniformAlign = 256;

    // State objects by description, as the platform's device keeps them: an identical
    // description gives the same object while it lives (each removes itself when it goes).
    std::vector<BlendStateImpl*> m_blendStates;
    std::vector<DepthStencilStateImpl*> m_depthStates;
    std::vector<RasterizerStateImpl*> m_rasterizerStates;
    std::vector<SamplerStateImpl*> m_samplerStates;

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
    CoreRef m_core;
    D3D11_BUFFER_DESC m_desc;
    std::vector<std::uint8_t> m_cpu;  // the contents; draws copy what they read from here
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

class BlendStateImpl final : public ID3D11BlendState, public Pooled<BlendStateImpl> {
public:
    using Pooled<BlendStateImpl>::operator new;
    using Pooled<BlendStateImpl>::operator delete;
public:
    BlendStateImpl(CoreRef core, const D3D11_BLEND_DESC& desc);
    ~BlendStateImpl() override;
    CoreRef m_core;
    D3D11_BLEND_DESC m_desc;
};

class DepthStencilStateImpl final : public ID3D11DepthStencilState, public Pooled<DepthStencilStateImpl> {
public:
    using Pooled<DepthStencilStateImpl>::operator new;
    using Pooled<DepthStencilStateImpl>::operator delete;
public:
    DepthStencilStateImpl(CoreRef core, const D3D11_DEPTH_STENCIL_DESC& desc);
    ~DepthStencilStateImpl() override;
    CoreRef m_core;
    D3D11_DEPTH_STENCIL_DESC m_desc;
};

class RasterizerStateImpl final : public ID3D11RasterizerState, public Pooled<RasterizerStateImpl> {
public:
    using Pooled<RasterizerStateImpl>::operator new;
    using Pooled<RasterizerStateImpl>::operator delete;
public:
    RasterizerStateImpl(CoreRef core, const D3D11_RASTERIZER_DESC& desc);
    ~RasterizerStateImpl() override;
    CoreRef m_core;
    D3D11_RASTERIZER_DESC m_desc;
};

class SamplerStateImpl final : public ID3D11SamplerState, public Pooled<SamplerStateImpl> {
public:
    using Pooled<SamplerStateImpl>::operator new;
    using Pooled<SamplerStateImpl>::operator delete;
public:
    SamplerStateImpl(CoreRef core, const D3D11_SAMPLER_DESC& desc);
    ~SamplerStateImpl() override;
    CoreRef m_core;
    D3D11_SAMPLER_DESC m_desc;
    GLuint m_gl = 0;
};

class VertexShaderImpl final : public ID3D11VertexShader {
public:
    VertexShaderImpl(CoreRef core, GLuint shader, GLuint single, std::string source,
                     std::vector<Attribute> attributes);
    ~VertexShaderImpl() override;
    CoreRef m_core;
    GLuint m_gl;      // as written
    GLuint m_single;  // the single form (see Program)
    std::string m_source;
    std::vector<Attribute> m_attributes;  // sorted by name; the index is the location
    std::vector<SlotDirective> m_slots;
};

class PixelShaderImpl final : public ID3D11PixelShader {
public:
    PixelShaderImpl(CoreRef core, GLuint shader, GLuint single, std::string source);
    ~PixelShaderImpl() override;
    CoreRef m_core;
    GLuint m_gl;      // as written
    GLuint m_single;  // the single form (see Program)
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

    // Everything a draw's GL call depends on besides its vertices and constants.
    // Draws whose states compare equal are gathered into one call.
    struct DrawState {
        Program* program = nullptr;
        GLenum mode = 0;
        InputLayoutImpl* layout = nullptr;
        std::array<UINT, kSlots> strides{};
        GLuint fbo = 0;
        GLint targetHeight = 0;
        bool depthView = false;
        bool stencil = false;
        // A state object is told by its serial: its address may be a freed one's (see Pooled).
        BlendStateImpl* blend = nullptr;
        std::uint64_t blendSerial = 0;
        std::array<FLOAT, 4> blendFactor{};
        DepthStencilStateImpl* depthState = nullptr;
        std::uint64_t depthStateSerial = 0;
        UINT stencilRef = 0;
        RasterizerStateImpl* rasterizer = nullptr;
        std::uint64_t rasterizerSerial = 0;
        D3D11_VIEWPORT viewport{};
        D3D11_RECT scissor{};
        std::array<GLuint, kSlots> textures{};        // by sampler unit of the program
        std::array<Texture2DImpl*, kSlots> levelsOf{};  // whose mip range the view sets
        std::array<GLint, kSlots> baseLevel{};
        std::array<GLint, kSlots> maxLevel{};
        std::array<GLuint, kSlots> samplers{};
        bool operator==(const DrawState& o) const;
    };
    GLuint OutputFramebuffer();
    bool Capture(DrawState& s, Program* program, GLenum mode);
    void ApplyState(const DrawState& s);
    void FlushDraws();

    // The gathered draws, not yet sent.
    bool m_batchOpen = false;
    DrawState m_batch;
    unsigned m_batchDraws = 0;
    std::uint32_t m_batchSlots = 0;  // input slots the layout reads
    std::array<std::vector<std::uint8_t>, kSlots> m_batchVertices;
    std::vector<GLint> m_batchDrawIndex;  // per vertex
    std::vector<GLint> m_batchFirst;
    std::vector<GLsizei> m_batchCount;
    std::vector<GLuint> m_batchElements;  // strips sent as a list (see FlushDraws)
    std::array<std::vector<std::uint8_t>, kSlots> m_batchConstants;  // by program block
    GLsizei m_batchVertexCount = 0;
    // What GL has now: the state of the last call sent, while nothing else touched GL.
    DrawState m_applied;
    bool m_appliedKnown = false;
    GLuint m_outputFbo = 0;  // the framebuffer of the bound views, while m_outputDirty is clear
    GLint m_outputHeight = 0;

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
    std::uint32_t m_enabledAttributes = 0;
    bool m_attributesKnown = false;
    Program* m_program = nullptr;
    // GL bindings as last made; kUnknown after anything else may have changed them.
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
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

template <class T, class I>
T* Impl(I* object) {
    return static_cast<T*>(object);
}

}  // namespace d3d11detail
