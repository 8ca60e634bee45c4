// The immediate context: keeps the bound state as the platform does (with one
// reference on each bound object) and turns it into GL state at each draw.
#include <algorithm>
#include <cstring>

#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace {

// Every ID3D11DeviceContext method below goes through this cast to reach its state, so the
// interface pointer must really be a ContextImpl.
ContextImpl* Ctx(ID3D11DeviceContext* c) { return Impl<ContextImpl>(c); }

// Shared by the setters that bind a run of slots. Entries beyond the last slot are dropped: start
// 14 and count 4 on a 16-slot array would touch slots 14 and 15 only. A null objects array unbinds
// the range, while slots outside it keep what they hold.
template <class Impl, class Interface, size_t N>
void SetRange(std::array<Impl*, N>& slots, UINT start, UINT count, Interface* const* objects) {
    for (UINT i = 0; i < count && start + i < N; ++i) {
        Hold(slots[start + i], objects ? static_cast<Impl*>(objects[i]) : nullptr);
    }
}

// Gives the caller one reference on each object returned, which the caller must release. All count
// entries of out are written, with null for empty slots and for indices past the array, so the
// caller has no stale pointers to trip over.
template <class Impl, class Interface, size_t N>
void GetRange(const std::array<Impl*, N>& slots, UINT start, UINT count, Interface** out) {
    if (!out) return;
    for (UINT i = 0; i < count; ++i) {
        Impl* object = start + i < N ? slots[start + i] : nullptr;
        if (object) object->AddRef();
        out[i] = object;
    }
}

// Callers name T, the interface, explicitly: the first argument is an implementation pointer and
// the second an interface pointer, so deducing T from both would conflict. As with GetRange, the
// reference added here belongs to the caller.
template <class T>
void GetOne(T* object, T** out) {
    if (!out) return;
    if (object) object->AddRef();
    *out = object;
}

GLenum BlendFactor(D3D11_BLEND b) {
    switch (b) {
        case D3D11_BLEND_ZERO: return GL_ZERO;
        case D3D11_BLEND_ONE: return GL_ONE;
        case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
        case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
        case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
        case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
        case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
        case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
        case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
        case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    }
    // The switch has no default, so a value outside the listed ones falls through to here and
    // counts as a factor of one.
    return GL_ONE;
}

GLenum BlendEquation(D3D11_BLEND_OP op) {
    switch (op) {
        case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case D3D11_BLEND_OP_MIN: return GL_MIN;
        case D3D11_BLEND_OP_MAX: return GL_MAX;
        // Takes in D3D11_BLEND_OP_ADD as well as any value not listed.
        default: return GL_FUNC_ADD;
    }
}

GLenum Compare(D3D11_COMPARISON_FUNC f) {
    switch (f) {
        case D3D11_COMPARISON_NEVER: return GL_NEVER;
        case D3D11_COMPARISON_LESS: return GL_LESS;
        case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
        case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
        case D3D11_COMPARISON_GREATER: return GL_GREATER;
        case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
        case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
        // Takes in D3D11_COMPARISON_ALWAYS too; an unlisted value therefore passes every test
        // rather than rejecting it.
        default: return GL_ALWAYS;
    }
}

// The names cross over: the platform's INCR wraps and GL's GL_INCR saturates. For an 8-bit stencil
// of 255, INCR_SAT maps to GL_INCR and stays 255, while INCR maps to GL_INCR_WRAP and becomes 0.
// The same holds for the decrements at 0.
GLenum StencilOp(D3D11_STENCIL_OP op) {
    switch (op) {
        case D3D11_STENCIL_OP_ZERO: return GL_ZERO;
        case D3D11_STENCIL_OP_REPLACE: return GL_REPLACE;
        case D3D11_STENCIL_OP_INCR_SAT: return GL_INCR;
        case D3D11_STENCIL_OP_DECR_SAT: return GL_DECR;
        case D3D11_STENCIL_OP_INVERT: return GL_INVERT;
        case D3D11_STENCIL_OP_INCR: return GL_INCR_WRAP;
        case D3D11_STENCIL_OP_DECR: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

// Returns false, leaving mode untouched, for any topology without a case here, including the
// undefined one that Unbind sets. Draw then drops the call.
bool DrawMode(D3D11_PRIMITIVE_TOPOLOGY t, GLenum& mode) {
    switch (t) {
        case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: mode = GL_POINTS; return true;
        case D3D11_PRIMITIVE_TOPOLOGY_LINELIST: mode = GL_LINES; return true;
        case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP: mode = GL_LINE_STRIP; return true;
        case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST: mode = GL_TRIANGLES; return true;
        case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: mode = GL_TRIANGLE_STRIP; return true;
        default: return false;
    }
}

// Each level halves the height, but not below one texel: a height of 600 gives 300 at level 1, and
// a height of 4 shifted by 3 gives 0, which is raised to 1.
GLint LevelHeight(const Texture2DImpl* t, UINT level) {
    return static_cast<GLint>(std::max(1u, t->m_desc.Height >> level));
}

}  // namespace

namespace d3d11detail {

ContextImpl::ContextImpl(CoreRef core) : ID3D11DeviceContext(Kind::Context), m_core(std::move(core)) {
    // Registers this context with the core so that Core::FlushDraws can reach its gathered draws.
    // The parameter has been moved from by now, so the member has to be used.
    m_core->m_context = this;
}

ContextImpl::~ContextImpl() {
    // Gathered draws go out first, while the bound objects that the batch points to are still
    // held; Unbind lets go of them. The core's pointer is cleared only if it still names this
    // context, so a context registered later is not cut off.
    FlushDraws();
    if (m_core->m_context == this) m_core->m_context = nullptr;
    Unbind();
}

// Returns the context to having nothing bound; used by ClearState and by the destructor. It does
// not send the open batch, whose vertices and constants are already copies.
void ContextImpl::Unbind() {
    Hold(m_layout, static_cast<InputLayoutImpl*>(nullptr));
    for (auto& b : m_vertexBuffers) Hold(b, static_cast<BufferImpl*>(nullptr));
    Hold(m_vs, static_cast<VertexShaderImpl*>(nullptr));
    Hold(m_ps, static_cast<PixelShaderImpl*>(nullptr));
    for (auto& b : m_vsConstants) Hold(b, static_cast<BufferImpl*>(nullptr));
    for (auto& b : m_psConstants) Hold(b, static_cast<BufferImpl*>(nullptr));
    for (auto& v : m_psViews) Hold(v, static_cast<ShaderResourceViewImpl*>(nullptr));
    for (auto* list : {&m_vsSamplers, &m_psSamplers, &m_gsSamplers, &m_csSamplers}) {
        for (auto& s : *list) Hold(s, static_cast<SamplerStateImpl*>(nullptr));
    }
    Hold(m_rasterizer, static_cast<RasterizerStateImpl*>(nullptr));
    for (auto& t : m_targets) Hold(t, static_cast<RenderTargetViewImpl*>(nullptr));
    Hold(m_depthView, static_cast<DepthStencilViewImpl*>(nullptr));
    Hold(m_blend, static_cast<BlendStateImpl*>(nullptr));
    Hold(m_depthState, static_cast<DepthStencilStateImpl*>(nullptr));
    m_topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    m_strides.fill(0);
    m_offsets.fill(0);
    m_numViewports = 0;
    m_numScissors = 0;
    m_blendFactor.fill(0.0f);
    // All bits set: every sample is covered until OMSetBlendState says otherwise.
    m_sampleMask = 0xFFFFFFFFu;
    m_stencilRef = 0;
    m_outputDirty = m_stateDirty = m_inputDirty = true;
    // The program belongs to the shader pair that has just been released, so the next Draw has to
    // look it up again.
    m_program = nullptr;
}

// Decides both whether a draw may join the open batch and whether ApplyState can be skipped.
// Blend, depth and rasterizer states are compared by serial, with 0 for none bound, not by
// pointer. Viewport and scissor are compared byte by byte, so 0.0 and -0.0 count as different,
// which costs only an extra flush. A new field that affects drawing must be added here, or draws
// that differ in it would be merged.
bool ContextImpl::DrawState::operator==(const DrawState& o) const {
    return program == o.program && mode == o.mode && layout == o.layout && strides == o.strides && fbo == o.fbo &&
           targetHeight == o.targetHeight && depthView == o.depthView && stencil == o.stencil &&
           blendSerial == o.blendSerial && blendFactor == o.blendFactor && depthStateSerial == o.depthStateSerial &&
           stencilRef == o.stencilRef && rasterizerSerial == o.rasterizerSerial &&
           std::memcmp(&viewport, &o.viewport, sizeof viewport) == 0 &&
           std::memcmp(&scissor, &o.scissor, sizeof scissor) == 0 && textures == o.textures &&
           levelsOf == o.levelsOf && baseLevel == o.baseLevel && maxLevel == o.maxLevel && samplers == o.samplers;
}

// The framebuffer of the bound views; 0 when there are none or GL refuses them.
GLuint ContextImpl::OutputFramebuffer() {
    RenderTargetViewImpl* colour = m_targets[0];
    Texture2DImpl* depth = m_depthView ? m_depthView->m_texture : nullptr;
    if (!colour && !depth) return 0;
    // The result is kept until OMSetRenderTargets or Unbind marks the outputs dirty. A refusal is
    // kept as well: a 0 stays 0 without asking the core again. Only the first colour target takes
    // part, and when both views are bound the colour level gives the height.
    if (m_outputDirty) {
        m_outputHeight = colour ? LevelHeight(colour->m_texture, colour->m_desc.Texture2D.MipSlice)
                                : LevelHeight(depth, m_depthView->m_desc.Texture2D.MipSlice);
        m_outputFbo = m_core->Framebuffer(colour ? colour->m_texture->m_gl : 0,
                                          colour ? colour->m_desc.Texture2D.MipSlice : 0, depth ? depth->m_gl : 0,
                                          depth && depth->m_format.stencil);
        m_outputDirty = false;
    }
    return m_outputFbo;
}

// The state a draw issued now would use; false when there is nothing to draw into.
bool ContextImpl::Capture(DrawState& s, Program* program, GLenum mode) {
    // Must come first: it also refreshes m_outputFbo and m_outputHeight, which are copied into the
    // state below.
    if (!OutputFramebuffer()) return false;
    Texture2DImpl* depth = m_depthView ? m_depthView->m_texture : nullptr;
    s.program = program;
    s.mode = mode;
    s.layout = m_layout;
    if (m_layout) {
        // Only strides of slots the layout reads are recorded. A change to an unrelated slot then
        // leaves the states equal, and the draw can still join the batch. Vertex buffers and
        // offsets are left out altogether, since Draw copies the bytes themselves.
        for (const auto& e : m_layout->m_elements) s.strides[e.slot] = m_strides[e.slot];
    }
    s.fbo = m_outputFbo;
    s.targetHeight = m_outputHeight;
    s.depthView = m_depthView != nullptr;
    s.stencil = depth && depth->m_format.stencil;
    s.blend = m_blend;
    s.blendSerial = m_blend ? m_blend->m_serial : 0;
    s.blendFactor = m_blendFactor;
    s.depthState = m_depthState;
    s.depthStateSerial = m_depthState ? m_depthState->m_serial : 0;
    s.stencilRef = m_stencilRef;
    s.rasterizer = m_rasterizer;
    s.rasterizerSerial = m_rasterizer ? m_rasterizer->m_serial : 0;
    // Only the first viewport and the first scissor are used. With none set, the state keeps the
    // values DrawState starts with.
    if (m_numViewports) s.viewport = m_viewports[0];
    if (m_numScissors) s.scissor = m_scissors[0];
    for (const auto& sampler : program->samplers) {
        if (sampler.unit >= kSlots) continue;
        ShaderResourceViewImpl* view = sampler.textureSlot < kSlots ? m_psViews[sampler.textureSlot] : nullptr;
        Texture2DImpl* t = view ? view->m_texture : nullptr;
        // A sampler of the program with no view bound reads the core's transparent texture, so the
        // unit does not keep whatever an earlier draw left there. The missing sampler object is
        // replaced in the same way below.
        s.textures[sampler.unit] = t ? t->m_gl : m_core->m_transparentTexture;
        if (t) {
            s.levelsOf[sampler.unit] = t;
            // Turns the view's first level and count into GL's inclusive range: MostDetailedMip 2
            // with MipLevels 3 gives base 2 and maximum 2 + 3 - 1 = 4.
            s.baseLevel[sampler.unit] = static_cast<GLint>(view->m_desc.Texture2D.MostDetailedMip);
            s.maxLevel[sampler.unit] = s.baseLevel[sampler.unit] + static_cast<GLint>(view->m_desc.Texture2D.MipLevels) - 1;
        }
        // Texture and sampler slots are looked up separately, because the platform binds them
        // apart while a GL unit pairs them. Each unit therefore stands for one such pair.
        SamplerStateImpl* st = sampler.samplerSlot < kSlots ? m_psSamplers[sampler.samplerSlot] : nullptr;
        s.samplers[sampler.unit] = st ? st->m_gl : m_core->m_defaultSampler;
    }
    return true;
}

// The fixed-function state of a call. The target is stored top row first, as the
// platform stores it: clip-space y is negated in the gathered programs, so viewport
// and scissor are measured from the top as they are given, and the negation turns
// the platform's clockwise into GL's counter-clockwise.
void ContextImpl::ApplyState(const DrawState& st) {
    D3D11_BLEND_DESC blend;
    if (st.blend) {
        blend = st.blend->m_desc;
    } else {
        blend.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    }
    // Entry 0 alone drives the blending and the write mask, in line with OutputFramebuffer using
    // the first target only.
    const D3D11_RENDER_TARGET_BLEND_DESC& rt = blend.RenderTarget[0];
    if (rt.BlendEnable) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(BlendFactor(rt.SrcBlend), BlendFactor(rt.DestBlend), BlendFactor(rt.SrcBlendAlpha),
                            BlendFactor(rt.DestBlendAlpha));
        glBlendEquationSeparate(BlendEquation(rt.BlendOp), BlendEquation(rt.BlendOpAlpha));
    } else {
        glDisable(GL_BLEND);
    }
    glBlendColor(st.blendFactor[0], st.blendFactor[1], st.blendFactor[2], st.blendFactor[3]);
    const UINT8 mask = rt.RenderTargetWriteMask;
    // The mask's bits are red 1, green 2, blue 4 and alpha 8: a mask of 7 writes colour and leaves
    // the target's alpha as it was.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    if (blend.AlphaToCoverageEnable) {
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    } else {
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }

    // Depth and stencil; with no depth view there is nothing to test against.
    D3D11_DEPTH_STENCIL_DESC ds;
    if (st.depthState) {
        ds = st.depthState->m_desc;
    } else {
        ds.DepthEnable = TRUE;
        ds.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
        ds.DepthFunc = D3D11_COMPARISON_LESS;
        ds.StencilReadMask = ds.StencilWriteMask = 0xFF;
    }
    if (st.depthView && ds.DepthEnable) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(Compare(ds.DepthFunc));
        glDepthMask(ds.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL);
    } else {
        glDisable(GL_DEPTH_TEST);
        // GL writes no depth while the test is off, so this only makes the state explicit.
        // ClearDepthStencilView has to turn the mask on again, since glClear obeys it.
        glDepthMask(GL_FALSE);
    }
    // st.stencil is true only when the bound depth texture's format has stencil bits, so a state
    // that asks for stencil on a depth-only target leaves the test off.
    if (st.stencil && ds.StencilEnable) {
        glEnable(GL_STENCIL_TEST);
        // The platform's stencil reference is eight bits wide, so a value of 0x1FF is used as
        // 0xFF.
        const GLint ref = static_cast<GLint>(st.stencilRef & 0xFF);
        // GL's front face is the platform's: glFrontFace below already answers for the winding.
        glStencilFuncSeparate(GL_FRONT, Compare(ds.FrontFace.StencilFunc), ref, ds.StencilReadMask);
        glStencilFuncSeparate(GL_BACK, Compare(ds.BackFace.StencilFunc), ref, ds.StencilReadMask);
        glStencilOpSeparate(GL_FRONT, StencilOp(ds.FrontFace.StencilFailOp), StencilOp(ds.FrontFace.StencilDepthFailOp),
                            StencilOp(ds.FrontFace.StencilPassOp));
        glStencilOpSeparate(GL_BACK, StencilOp(ds.BackFace.StencilFailOp), StencilOp(ds.BackFace.StencilDepthFailOp),
                            StencilOp(ds.BackFace.StencilPassOp));
        glStencilMask(ds.StencilWriteMask);
    } else {
        glDisable(GL_STENCIL_TEST);
    }

    D3D11_RASTERIZER_DESC rs;
    if (st.rasterizer) {
        rs = st.rasterizer->m_desc;
    } else {
        rs.FillMode = D3D11_FILL_SOLID;
        rs.CullMode = D3D11_CULL_BACK;
        rs.FrontCounterClockwise = FALSE;
        rs.DepthClipEnable = TRUE;
    }
    glPolygonMode(GL_FRONT_AND_BACK, rs.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL);
    if (rs.CullMode == D3D11_CULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(rs.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK);
    }
    glFrontFace(rs.FrontCounterClockwise ? GL_CW : GL_CCW);
    if (rs.DepthClipEnable) {
        glDisable(GL_DEPTH_CLAMP);
    } else {
        // Depth clamping is GL's way of not clipping at the near and far planes, hence the
        // opposite sense: clip enabled means clamp disabled.
        glEnable(GL_DEPTH_CLAMP);
    }
    if (rs.DepthBias != 0 || rs.SlopeScaledDepthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // GL takes the slope factor first and the constant units second, the reverse of the order
        // in the platform's descriptor.
        glPolygonOffset(rs.SlopeScaledDepthBias, static_cast<GLfloat>(rs.DepthBias));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (rs.ScissorEnable) {
        glEnable(GL_SCISSOR_TEST);
        const D3D11_RECT& r = st.scissor;
        // GL wants a width and height and raises an error on negative ones. A reversed rectangle,
        // such as left 50 and right 20, becomes an empty one that lets nothing through.
        glScissor(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    const D3D11_VIEWPORT& vp = st.viewport;
    // The casts drop the fraction: a left edge of 10.7 becomes 10.
    glViewport(static_cast<GLint>(vp.TopLeftX), static_cast<GLint>(vp.TopLeftY), static_cast<GLsizei>(vp.Width),
               static_cast<GLsizei>(vp.Height));
    glDepthRange(vp.MinDepth, vp.MaxDepth);
}

// Sends the gathered draws as one GL call and empties the batch. It works from m_batch and the
// copied data, not from what is bound now, so the setters need not flush before they change a
// binding. With no batch open it returns at once, without even making the GL context current.
void ContextImpl::FlushDraws() {
    if (!m_batchOpen) return;
    // Cleared before any other work, so that a call back into FlushDraws from the core during the
    // flush finds no open batch and returns.
    m_batchOpen = false;
    const DrawState& st = m_batch;
    const Program& program = *st.program;
    Core& core = *m_core;
    core.MakeCurrent();
    // Something outside this function has changed GL's bindings, for example the texture upload in
    // UpdateSubresource. The shadow copies no longer describe GL, so all of them are dropped and
    // the vertex array is bound again before anything is compared.
    if (core.m_glStateStale) {
        core.m_glStateStale = false;
        m_appliedKnown = false;
        ForgetBindings();
        glBindVertexArray(core.m_vao);
    }
    const bool known = m_appliedKnown;
    if (!known || m_applied.fbo != st.fbo) glBindFramebuffer(GL_FRAMEBUFFER, st.fbo);
    if (!known || m_applied.program != st.program) glUseProgram(program.drawn);
    if (!known || !(m_applied == st)) ApplyState(st);

    // Textures and samplers by unit.
    for (const auto& sampler : program.samplers) {
        const GLuint unit = sampler.unit;
        if (unit >= kSlots) continue;
        // Changes the active unit only when a texture call really needs it. The level update below
        // depends on it too, as it must act on the texture bound to this unit.
        auto activate = [this, unit]() {
            if (m_activeUnit != unit) {
                glActiveTexture(GL_TEXTURE0 + unit);
                m_activeUnit = unit;
            }
        };
        if (m_boundTextures[unit] != st.textures[unit]) {
            activate();
            glBindTexture(GL_TEXTURE_2D, st.textures[unit]);
            m_boundTextures[unit] = st.textures[unit];
        }
        // The level range belongs to the texture object, not to the unit or the view. Two views of
        // one texture can want different ranges, so the check is against what the texture has now
        // and not against the last applied state.
        if (Texture2DImpl* t = st.levelsOf[unit]) {
            if (st.baseLevel[unit] != t->m_baseLevel || st.maxLevel[unit] != t->m_maxLevel) {
                activate();
                t->UseLevels(st.baseLevel[unit], st.maxLevel[unit]);
            }
        }
        if (m_boundSamplers[unit] != st.samplers[unit]) {
            glBindSampler(unit, st.samplers[unit]);
            m_boundSamplers[unit] = st.samplers[unit];
        }
    }

    // Each block's copies, one per draw, side by side in this frame's uniform stream.
    // The call's room is reserved in one piece: a reservation that grows the stream
    // replaces its storage, which a block already bound for the call would then read.
    // Each range covers its block as declared, with copies for the largest batch; past
    // this call's draws nothing reads them, so the next call's room may begin there.
    const GLsizeiptr uniformAlign = core.m_uniformAlign;
    // Rounds up to the alignment glBindBufferRange demands of its offset: with an alignment of
    // 256, 1 becomes 256, 256 stays and 300 becomes 512.
    auto alignUniform = [uniformAlign](GLsizeiptr n) { return (n + uniformAlign - 1) / uniformAlign * uniformAlign; };
    GLsizeiptr uniformBytes = 0;  // to the end of the last block as declared
    GLsizeiptr uniformKept = 0;   // to the end of the last block's copies for this call
    for (const auto& block : program.blocks) {
        if (block.binding >= kSlots || block.stride == 0) continue;
        const GLsizeiptr at = alignUniform(uniformBytes);
        // Worked through for an alignment of 256, three draws and two blocks of stride 64 and size
        // 1024: the first block starts at 0 with copies to 192, the second at 1024 with copies to
        // 1216. So uniformKept ends at 1216 and uniformBytes at 2048.
        uniformKept = at + static_cast<GLsizeiptr>(block.stride) * m_batchDraws;
        uniformBytes = at + block.size;
    }
    if (uniformBytes > 0) {
        GLuint name = 0;
        GLintptr offset = core.Reserve(true, uniformBytes, uniformKept, name);
        glBindBuffer(GL_COPY_WRITE_BUFFER, name);
        for (size_t i = 0; i < program.blocks.size(); ++i) {
            const auto& block = program.blocks[i];
            // Must skip exactly the blocks the sizing loop skipped, and advance the same way, or
            // the ranges would run past the reserved room. The index i still counts skipped
            // blocks, because m_batchConstants is parallel to program.blocks.
            if (block.binding >= kSlots || block.stride == 0) continue;
            const auto bytes = static_cast<GLsizeiptr>(block.stride) * m_batchDraws;
            glBufferSubData(GL_COPY_WRITE_BUFFER, offset, bytes, m_batchConstants[i].data());
            // The range has the declared size although fewer bytes were uploaded: binding less
            // than the shader's block declares would leave the draw's reads undefined or make it
            // fail.
            glBindBufferRange(GL_UNIFORM_BUFFER, block.binding, name, offset, block.size);
            offset = alignUniform(offset + block.size);
        }
    }

    // Strips of several draws go to GL as one list of their triangles, each in the order
    // the software renderer takes a strip's in (every other one with its first two
    // vertices swapped), so that each is drawn as on its own: the renderer sets up every
    // draw of a multi-draw anew, at about a microsecond each.
    const bool asList = st.mode == GL_TRIANGLE_STRIP && m_batchDraws > 1;
    m_batchElements.clear();
    if (asList) {
        for (unsigned d = 0; d < m_batchDraws; ++d) {
            const auto first = static_cast<GLuint>(m_batchFirst[d]);
            // Written as i + 2 < count so that counts below 3 give no triangles instead of
            // wrapping round in unsigned arithmetic. For a second draw with first 4 and count 4, i
            // = 0 gives 4, 5, 6 and i = 1 gives 6, 5, 7. No triangle joins one strip to the next.
            for (GLuint i = 0; i + 2 < static_cast<GLuint>(m_batchCount[d]); ++i) {
                const GLuint v = first + i;
                if (i % 2 == 0) {
                    m_batchElements.insert(m_batchElements.end(), {v, v + 1, v + 2});
                } else {
                    m_batchElements.insert(m_batchElements.end(), {v + 1, v, v + 2});
                }
            }
        }
    }

    // The vertices of every input slot, the draw numbers, then the list's elements, in
    // one piece of the vertex stream.
    auto align = [](GLsizeiptr n) { return (n + 15) & ~GLsizeiptr{15}; };
    GLsizeiptr total = 0;
    for (UINT slot = 0; slot < kSlots; ++slot) {
        // The order and rounding here must match the upload loop below, which walks the same slots
        // again to place the bytes.
        if (m_batchSlots & (1u << slot)) total += align(static_cast<GLsizeiptr>(m_batchVertices[slot].size()));
    }
    const auto indexBytes = static_cast<GLsizeiptr>(m_batchDrawIndex.size() * sizeof(GLint));
    const auto elementBytes = static_cast<GLsizeiptr>(m_batchElements.size() * sizeof(GLuint));
    // The elements come last, so nothing after them needs the rounding.
    total += align(indexBytes) + elementBytes;
    GLuint stream = 0;
    const GLintptr base = core.Reserve(false, total, total, stream);
    glBindBuffer(GL_ARRAY_BUFFER, stream);
    std::array<GLintptr, kSlots> slotOffset{};
    GLintptr at = base;
    for (UINT slot = 0; slot < kSlots; ++slot) {
        // Only slots that the batch's layout reads have bytes; m_batchSlots was set when the batch
        // opened and holds for each draw in it, because they share one layout.
        if (!(m_batchSlots & (1u << slot))) continue;
        const auto& bytes = m_batchVertices[slot];
        slotOffset[slot] = at;
        if (!bytes.empty()) glBufferSubData(GL_ARRAY_BUFFER, at, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
        at += align(static_cast<GLsizeiptr>(bytes.size()));
    }
    glBufferSubData(GL_ARRAY_BUFFER, at, indexBytes, m_batchDrawIndex.data());
    // After the loop, at stands just past the last slot's vertices, which is where the draw
    // numbers go. It is used again below as their attribute offset, so it must not be moved on.
    const GLintptr elementsAt = at + align(indexBytes);
    if (asList) {
        // One buffer serves as both vertex and element source. The element binding is part of the
        // vertex array object, which is why that object has to be bound by now.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, elementsAt, elementBytes, m_batchElements.data());
    }
    std::uint32_t enabled = 1u << kDrawIndexLocation;
    if (st.layout) {
        for (const auto& e : st.layout->m_elements) {
            // The draw number has its own location, and an element of the layout must not take it
            // over.
            if (e.location >= 16 || e.location == kDrawIndexLocation) continue;
            // The source offset given to IASetVertexBuffers is already accounted for by Draw,
            // which copies from there on. Only the slot's place in the stream and the element's
            // place within a vertex are added.
            const uintptr_t offset = static_cast<uintptr_t>(slotOffset[e.slot]) + e.offset;
            glVertexAttribPointer(e.location, e.components, e.type, e.normalised,
                                  static_cast<GLsizei>(st.strides[e.slot]), reinterpret_cast<const void*>(offset));
            enabled |= 1u << e.location;
        }
    }
    glVertexAttribIPointer(kDrawIndexLocation, 1, GL_INT, 0, reinterpret_cast<const void*>(static_cast<uintptr_t>(at)));
    // Bits that differ from the last call are the only ones to switch: 1011 after 0011 leaves just
    // 1000. When the earlier set is not known, all sixteen are set one way or the other.
    const std::uint32_t changed = m_attributesKnown ? (enabled ^ m_enabledAttributes) : 0xFFFFu;
    for (GLuint i = 0; i < 16; ++i) {
        const std::uint32_t bit = 1u << i;
        if (!(changed & bit)) continue;
        if (enabled & bit) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    m_enabledAttributes = enabled;
    m_attributesKnown = true;

    CheckUniformRanges(program.drawn);
    if (asList) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batchElements.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(elementsAt)));
    } else if (m_batchDraws == 1) {
        // The batch starts its vertices at 0 in the stream, whatever start the caller gave, since
        // Draw has already skipped to it while copying.
        glDrawArrays(st.mode, 0, m_batchCount[0]);
    } else {
        glMultiDrawArrays(st.mode, m_batchFirst.data(), m_batchCount.data(), static_cast<GLsizei>(m_batchDraws));
    }
    m_applied = st;
    // If the core marked GL's state stale during this flush, the record just made cannot be relied
    // on and the next flush applies everything.
    m_appliedKnown = !core.m_glStateStale;

    // Emptied for the next batch. Clearing the vectors keeps their capacity, so steady drawing
    // does not allocate anew each time.
    m_batchDraws = 0;
    m_batchVertexCount = 0;
    for (auto& v : m_batchVertices) v.clear();
    for (auto& c : m_batchConstants) c.clear();
    m_batchDrawIndex.clear();
    m_batchFirst.clear();
    m_batchCount.clear();
}

// Sets the shadow bindings to a value meaning unknown, so that the comparisons in FlushDraws fail
// and each unit in use is bound again.
void ContextImpl::ForgetBindings() {
    m_boundTextures.fill(kUnknown);
    m_boundSamplers.fill(kUnknown);
    m_activeUnit = kUnknown;
    m_attributesKnown = false;
}

// Lets code that knows only the core force out gathered draws, for example before changing
// something they use. It does nothing once the context is gone.
void Core::FlushDraws() {
    if (m_context) m_context->FlushDraws();
}

}  // namespace d3d11detail


// ---- Input assembler ---------------------------------------------------------------

void ID3D11DeviceContext::IASetInputLayout(ID3D11InputLayout* layout) {
    // Like the other setters it only records: the open batch keeps its own state, and the next
    // Draw finds out by comparison whether it can still join.
    ContextImpl* c = Ctx(this);
    Hold(c->m_layout, static_cast<InputLayoutImpl*>(layout));
    c->m_inputDirty = true;
}
void ID3D11DeviceContext::IAGetInputLayout(ID3D11InputLayout** layout) {
    GetOne<ID3D11InputLayout>(Ctx(this)->m_layout, layout);
}
void ID3D11DeviceContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) { Ctx(this)->m_topology = topology; }
void ID3D11DeviceContext::IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* topology) {
    if (topology) *topology = Ctx(this)->m_topology;
}

void ID3D11DeviceContext::IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
                                             const UINT* strides, const UINT* offsets) {
    ContextImpl* c = Ctx(this);
    // A null array counts as null or zero entries for every slot in the range, so passing null for
    // buffers unbinds them. Slots past the last are ignored.
    for (UINT i = 0; i < numBuffers && startSlot + i < ContextImpl::kSlots; ++i) {
        const UINT slot = startSlot + i;
        BufferImpl* buffer = buffers ? static_cast<BufferImpl*>(buffers[i]) : nullptr;
        const UINT stride = strides ? strides[i] : 0;
        const UINT offset = offsets ? offsets[i] : 0;
        if (buffer == c->m_vertexBuffers[slot] && stride == c->m_strides[slot] && offset == c->m_offsets[slot]) continue;
        Hold(c->m_vertexBuffers[slot], buffer);
        c->m_strides[slot] = stride;
        c->m_offsets[slot] = offset;
        c->m_inputDirty = true;
    }
}

void ID3D11DeviceContext::IAGetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers, UINT* strides,
                                             UINT* offsets) {
    ContextImpl* c = Ctx(this);
    GetRange<BufferImpl, ID3D11Buffer>(c->m_vertexBuffers, startSlot, numBuffers, buffers);
    for (UINT i = 0; i < numBuffers; ++i) {
        const bool in = startSlot + i < ContextImpl::kSlots;
        if (strides) strides[i] = in ? c->m_strides[startSlot + i] : 0;
        // Slots out of range read as 0, matching the null buffers GetRange reports for them.
        if (offsets) offsets[i] = in ? c->m_offsets[startSlot + i] : 0;
    }
}

// ---- Shader stages -------------------------------------------------------------------

void ID3D11DeviceContext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) {
    ContextImpl* c = Ctx(this);
    Hold(c->m_vs, static_cast<VertexShaderImpl*>(shader));
    // The linked program depends on both shaders, so a change of either drops it. The next Draw
    // asks the core for the program of the new pair.
    c->m_program = nullptr;
}
void ID3D11DeviceContext::VSGetShader(ID3D11VertexShader** shader, ID3D11ClassInstance**, UINT* numInstances) {
    GetOne<ID3D11VertexShader>(Ctx(this)->m_vs, shader);
    // Class instances are not kept by the setter, so the count reported is zero.
    if (numInstances) *numInstances = 0;
}
void ID3D11DeviceContext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) {
    ContextImpl* c = Ctx(this);
    Hold(c->m_ps, static_cast<PixelShaderImpl*>(shader));
    c->m_program = nullptr;
}
void ID3D11DeviceContext::PSGetShader(ID3D11PixelShader** shader, ID3D11ClassInstance**, UINT* numInstances) {
    GetOne<ID3D11PixelShader>(Ctx(this)->m_ps, shader);
    if (numInstances) *numInstances = 0;
}

void ID3D11DeviceContext::VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) {
    // Constant buffers are not part of DrawState: each draw copies their contents, so switching
    // buffers between draws does not split a batch.
    SetRange<BufferImpl, ID3D11Buffer>(Ctx(this)->m_vsConstants, startSlot, numBuffers, buffers);
}
void ID3D11DeviceContext::VSGetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers) {
    GetRange<BufferImpl, ID3D11Buffer>(Ctx(this)->m_vsConstants, startSlot, numBuffers, buffers);
}
void ID3D11DeviceContext::PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) {
    SetRange<BufferImpl, ID3D11Buffer>(Ctx(this)->m_psConstants, startSlot, numBuffers, buffers);
}
void ID3D11DeviceContext::PSGetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer** buffers) {
    GetRange<BufferImpl, ID3D11Buffer>(Ctx(this)->m_psConstants, startSlot, numBuffers, buffers);
}
void ID3D11DeviceContext::PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) {
    SetRange<ShaderResourceViewImpl, ID3D11ShaderResourceView>(Ctx(this)->m_psViews, startSlot, numViews, views);
}
void ID3D11DeviceContext::PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) {
    GetRange<ShaderResourceViewImpl, ID3D11ShaderResourceView>(Ctx(this)->m_psViews, startSlot, numViews, views);
}

// Writes the setter and getter for one stage. Capture takes samplers from the pixel stage's array
// only; those of the other stages are kept so that the getters can return them.
#define ZQ_SAMPLERS(Stage, member)                                                                             \
    void ID3D11DeviceContext::Stage##SetSamplers(UINT startSlot, UINT num, ID3D11SamplerState* const* samplers) { \
        SetRange<SamplerStateImpl, ID3D11SamplerState>(Ctx(this)->member, startSlot, num, samplers);          \
    }                                                                                                          \
    void ID3D11DeviceContext::Stage##GetSamplers(UINT startSlot, UINT num, ID3D11SamplerState** samplers) {    \
        GetRange<SamplerStateImpl, ID3D11SamplerState>(Ctx(this)->member, startSlot, num, samplers);          \
    }
ZQ_SAMPLERS(VS, m_vsSamplers)
ZQ_SAMPLERS(PS, m_psSamplers)
ZQ_SAMPLERS(GS, m_gsSamplers)
ZQ_SAMPLERS(CS, m_csSamplers)
#undef ZQ_SAMPLERS

// ---- Rasterizer --------------------------------------------------------------------------

void ID3D11DeviceContext::RSSetState(ID3D11RasterizerState* state) {
    ContextImpl* c = Ctx(this);
    Hold(c->m_rasterizer, static_cast<RasterizerStateImpl*>(state));
    c->m_stateDirty = true;
}
void ID3D11DeviceContext::RSGetState(ID3D11RasterizerState** state) {
    GetOne<ID3D11RasterizerState>(Ctx(this)->m_rasterizer, state);
}

void ID3D11DeviceContext::RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) {
    ContextImpl* c = Ctx(this);
    // The new count replaces the old one, so setting one viewport after three leaves one. A count
    // above the number of slots is cut to it.
    c->m_numViewports = std::min<UINT>(numViewports, ContextImpl::kSlots);
    for (UINT i = 0; i < c->m_numViewports; ++i) c->m_viewports[i] = viewports[i];
    c->m_stateDirty = true;
}

void ID3D11DeviceContext::RSGetViewports(UINT* numViewports, D3D11_VIEWPORT* viewports) {
    if (!numViewports) return;
    ContextImpl* c = Ctx(this);
    // With no array the call is a query for the count. With one, the caller's count is its
    // capacity: 4 with one viewport bound fills entry 0, zeroes entries 1 to 3 and returns 1.
    if (!viewports) {
        *numViewports = c->m_numViewports;
        return;
    }
    for (UINT i = 0; i < *numViewports; ++i) {
        viewports[i] = i < c->m_numViewports ? c->m_viewports[i] : D3D11_VIEWPORT{};
    }
    *numViewports = std::min(*numViewports, c->m_numViewports);
}

void ID3D11DeviceContext::RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) {
    ContextImpl* c = Ctx(this);
    c->m_numScissors = std::min<UINT>(numRects, ContextImpl::kSlots);
    for (UINT i = 0; i < c->m_numScissors; ++i) c->m_scissors[i] = rects[i];
    c->m_stateDirty = true;
}

// ---- Output merger ---------------------------------------------------------------------

void ID3D11DeviceContext::OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* views,
                                             ID3D11DepthStencilView* depthStencilView) {
    ContextImpl* c = Ctx(this);
    // Runs over every target, not just the first numViews: the platform replaces the whole set, so
    // setting one view also unbinds those left in higher slots.
    for (UINT i = 0; i < c->m_targets.size(); ++i) {
        RenderTargetViewImpl* view = (views && i < numViews) ? static_cast<RenderTargetViewImpl*>(views[i]) : nullptr;
        Hold(c->m_targets[i], view);
    }
    Hold(c->m_depthView, static_cast<DepthStencilViewImpl*>(depthStencilView));
    c->m_outputDirty = c->m_stateDirty = true;
}

void ID3D11DeviceContext::OMGetRenderTargets(UINT numViews, ID3D11RenderTargetView** views,
                                             ID3D11DepthStencilView** depthStencilView) {
    ContextImpl* c = Ctx(this);
    GetRange<RenderTargetViewImpl, ID3D11RenderTargetView>(c->m_targets, 0, numViews, views);
    GetOne<ID3D11DepthStencilView>(c->m_depthView, depthStencilView);
}

void ID3D11DeviceContext::OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) {
    ContextImpl* c = Ctx(this);
    Hold(c->m_blend, static_cast<BlendStateImpl*>(state));
    // A null factor stands for one in all four channels, as the platform defines it.
    for (int i = 0; i < 4; ++i) c->m_blendFactor[i] = blendFactor ? blendFactor[i] : 1.0f;
    c->m_sampleMask = sampleMask;
    c->m_stateDirty = true;
}

void ID3D11DeviceContext::OMGetBlendState(ID3D11BlendState** state, FLOAT blendFactor[4], UINT* sampleMask) {
    ContextImpl* c = Ctx(this);
    GetOne<ID3D11BlendState>(c->m_blend, state);
    if (blendFactor) {
        for (int i = 0; i < 4; ++i) blendFactor[i] = c->m_blendFactor[i];
    }
    if (sampleMask) *sampleMask = c->m_sampleMask;
}

void ID3D11DeviceContext::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) {
    ContextImpl* c = Ctx(this);
    Hold(c->m_depthState, static_cast<DepthStencilStateImpl*>(state));
    c->m_stencilRef = stencilRef;
    c->m_stateDirty = true;
}

void ID3D11DeviceContext::OMGetDepthStencilState(ID3D11DepthStencilState** state, UINT* stencilRef) {
    ContextImpl* c = Ctx(this);
    GetOne<ID3D11DepthStencilState>(c->m_depthState, state);
    if (stencilRef) *stencilRef = c->m_stencilRef;
}

// ---- Work ---------------------------------------------------------------------------------

void ID3D11DeviceContext::Draw(UINT vertexCount, UINT startVertexLocation) {
    ContextImpl* c = Ctx(this);
    // One record per draw the framework makes, before any gathering.
    if (RecordingDraws()) RecordDraw(*c, vertexCount, startVertexLocation);
    GLenum mode = 0;
    // Nothing has been changed at this point, so a draw that cannot be made leaves the open batch
    // as it was for later draws to join.
    if (vertexCount == 0 || !c->m_vs || !c->m_ps || !DrawMode(c->m_topology, mode)) return;

    Core& core = *c->m_core;
    core.MakeCurrent();
    if (!c->m_program) {
        c->m_program = core.ProgramFor(c->m_vs, c->m_ps);
        if (!c->m_program) return;
    }
    Program* program = c->m_program;
    ContextImpl::DrawState state;
    if (!c->Capture(state, program, mode)) return;

    // The vertices as they are now: later writes to the buffer do not reach this draw.
    std::uint32_t slots = 0;
    bool strided = true;
    std::array<size_t, ContextImpl::kSlots> first{};
    std::array<size_t, ContextImpl::kSlots> want{};
    if (c->m_layout) {
        for (const auto& e : c->m_layout->m_elements) {
            BufferImpl* b = c->m_vertexBuffers[e.slot];
            if (!b || b->m_cpu.empty()) return;  // nothing to read the vertices from
            const size_t stride = c->m_strides[e.slot];
            // For an offset of 32, start vertex 10 and stride 20, reading begins at byte 32 + 200
            // = 232. With 6 vertices it takes 120 bytes, so the buffer must hold at least 352.
            // size_t keeps the products from wrapping at 32 bits on 64-bit builds.
            first[e.slot] = c->m_offsets[e.slot] + static_cast<size_t>(startVertexLocation) * stride;
            want[e.slot] = static_cast<size_t>(vertexCount) * stride;
            if (stride == 0) {
                strided = false;
                // With a stride of zero the vertex count says nothing about the bytes needed, so
                // the rest of the buffer is taken. The min keeps the subtraction from going below
                // zero when the offset lies past the end.
                want[e.slot] = b->m_cpu.size() - std::min(b->m_cpu.size(), first[e.slot]);
            }
            if (first[e.slot] + want[e.slot] > b->m_cpu.size()) return;  // past the end: nothing sensible to draw
            slots |= 1u << e.slot;
        }
    }
    // A draw joins only if it has the same state and the program has room for another copy of its
    // constants. Draws without a stride stay alone, because a later draw's vertices are found by
    // counting vertices times the stride from the start of the slot.
    const bool joins = c->m_batchOpen && GatherSwitch() && strided && c->m_batchDraws < program->maxDraws &&
                       c->m_batch == state;
    // Comes after all the checks and before any copying: the flush empties the batch arrays, so
    // bytes added earlier would go out with the old batch.
    if (!joins) c->FlushDraws();
    for (UINT slot = 0; slot < ContextImpl::kSlots; ++slot) {
        if (!(slots & (1u << slot))) continue;
        const std::uint8_t* from = c->m_vertexBuffers[slot]->m_cpu.data() + first[slot];
        auto& out = c->m_batchVertices[slot];
        // Appended right behind the earlier draws, so one attribute pointer per element serves the
        // whole batch.
        out.insert(out.end(), from, from + want[slot]);
    }
    if (!c->m_batchOpen) {
        c->m_batchOpen = true;
        c->m_batch = state;
        c->m_batchSlots = slots;
    }
    // Read after the possible flush, so the first draw of a batch gets 0.
    const auto index = static_cast<GLint>(c->m_batchDraws);
    for (size_t i = 0; i < program->blocks.size(); ++i) {
        const auto& block = program->blocks[i];
        BufferImpl* buffer = block.slot < ContextImpl::kConstantSlots
                                 ? (block.vertexStage ? c->m_vsConstants[block.slot] : c->m_psConstants[block.slot])
                                 : nullptr;
        auto& out = c->m_batchConstants[i];
        const size_t at = out.size();
        // Each draw adds exactly one stride, so copy n starts at n times the stride, as the
        // uploaded blocks need. The zero fill covers a missing or short buffer: with a stride of
        // 64 and 48 bytes available, the last 16 are zeros.
        out.resize(at + block.stride, 0);
        if (buffer) {
            const size_t n = std::min<size_t>(block.stride, buffer->m_cpu.size());
            if (n) std::memcpy(out.data() + at, buffer->m_cpu.data(), n);
        }
    }
    // For two draws of 4 vertices, the firsts are 0 and 4, the counts 4 and 4, and the draw
    // numbers 0 0 0 0 1 1 1 1.
    c->m_batchFirst.push_back(c->m_batchVertexCount);
    c->m_batchCount.push_back(static_cast<GLsizei>(vertexCount));
    c->m_batchDrawIndex.insert(c->m_batchDrawIndex.end(), vertexCount, index);
    c->m_batchVertexCount += static_cast<GLsizei>(vertexCount);
    ++c->m_batchDraws;
    // With gathering off, or with a zero stride, the batch goes out at once as a single draw.
    if (!GatherSwitch() || !strided) c->FlushDraws();
}

void ID3D11DeviceContext::ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) {
    if (!view || !color) return;
    ContextImpl* c = Ctx(this);
    auto* rtv = static_cast<RenderTargetViewImpl*>(view);
    // Gathered draws were issued before the clear and must reach the target before it, or they
    // would appear on top of the cleared colour.
    c->FlushDraws();
    Core& core = *c->m_core;
    core.MakeCurrent();
    // A view that is bound is cleared in the framebuffer the draws use: the software
    // renderer sends off its work at every change of framebuffer.
    const RenderTargetViewImpl* bound = c->m_targets[0];
    // Compares the texture and level, not the view pointers, so a different view of the same image
    // still counts as bound.
    const bool drawnInto = bound && bound->m_texture == rtv->m_texture &&
                           bound->m_desc.Texture2D.MipSlice == rtv->m_desc.Texture2D.MipSlice;
    const GLuint output = drawnInto ? c->OutputFramebuffer() : 0;
    const GLuint fbo =
        output ? output : core.Framebuffer(rtv->m_texture->m_gl, rtv->m_desc.Texture2D.MipSlice, 0, false);
    if (!fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // glClear obeys the scissor and the colour mask, while the platform clears the whole view
    // whatever state is bound; both are opened up first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color[0], color[1], color[2], color[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    // The framebuffer, scissor and masks no longer match m_applied, so the next flush must set
    // everything again.
    c->m_appliedKnown = false;
}

void ID3D11DeviceContext::ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth,
                                                UINT8 stencil) {
    if (!view) return;
    ContextImpl* c = Ctx(this);
    auto* dsv = static_cast<DepthStencilViewImpl*>(view);
    // Same order as for a colour clear: the draws already gathered still have to test against the
    // old depth.
    c->FlushDraws();
    Core& core = *c->m_core;
    core.MakeCurrent();
    const bool hasStencil = dsv->m_texture->m_format.stencil;
    const bool drawnInto = c->m_depthView && c->m_depthView->m_texture == dsv->m_texture;
    const GLuint output = drawnInto ? c->OutputFramebuffer() : 0;  // as for a colour view
    const GLuint fbo = output ? output : core.Framebuffer(0, 0, dsv->m_texture->m_gl, hasStencil);
    if (!fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (clearFlags & D3D11_CLEAR_DEPTH) {
        // glClear writes depth only through the mask, which the last draw may have turned off; the
        // stencil mask below needs the same care.
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clearFlags & D3D11_CLEAR_STENCIL) && hasStencil) {
        glStencilMask(0xFF);
        glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    c->m_appliedKnown = false;
}

HRESULT ID3D11DeviceContext::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT,
                                 D3D11_MAPPED_SUBRESOURCE* mapped) {
    // Zeroed before the checks, so a refused call leaves a null pData.
    if (mapped) *mapped = D3D11_MAPPED_SUBRESOURCE{};
    if (!resource || !mapped || Access::KindOf(resource) != Kind::Buffer || subresource != 0) return E_INVALIDARG;
    auto* buffer = static_cast<BufferImpl*>(resource);
    const D3D11_BUFFER_DESC& d = buffer->m_desc;
    // One mapping at a time: a second Map before Unmap is refused.
    if (buffer->m_mapped) return E_INVALIDARG;
    bool allowed = false;
    switch (mapType) {
        case D3D11_MAP_WRITE_DISCARD:
        // Both modes hand out the same memory and neither needs to flush, because earlier draws
        // already hold copies of the bytes they read.
        case D3D11_MAP_WRITE_NO_OVERWRITE: allowed = d.Usage == D3D11_USAGE_DYNAMIC; break;
        case D3D11_MAP_READ: allowed = d.Usage == D3D11_USAGE_STAGING && (d.CPUAccessFlags & D3D11_CPU_ACCESS_READ); break;
        case D3D11_MAP_WRITE: allowed = d.Usage == D3D11_USAGE_STAGING && (d.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE); break;
        case D3D11_MAP_READ_WRITE:
            allowed = d.Usage == D3D11_USAGE_STAGING && (d.CPUAccessFlags & D3D11_CPU_ACCESS_READ) &&
                      (d.CPUAccessFlags & D3D11_CPU_ACCESS_WRITE);
            break;
    }
    if (!allowed) return E_INVALIDARG;
    buffer->m_mapped = true;
    buffer->m_mapType = mapType;
    // The pointer goes straight to the buffer's own bytes, so writes are visible to the next Draw
    // as they are made.
    mapped->pData = buffer->m_cpu.data();
    mapped->RowPitch = d.ByteWidth;
    mapped->DepthPitch = d.ByteWidth;
    return S_OK;
}

void ID3D11DeviceContext::Unmap(ID3D11Resource* resource, UINT subresource) {
    if (!resource || Access::KindOf(resource) != Kind::Buffer || subresource != 0) return;
    auto* buffer = static_cast<BufferImpl*>(resource);
    if (!buffer->m_mapped) return;
    buffer->m_mapped = false;
    // Draws copy what they read when they are made: there is nothing to send here.
}

void ID3D11DeviceContext::UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box,
                                            const void* data, UINT rowPitch, UINT) {
    if (!resource || !data) return;
    ContextImpl* c = Ctx(this);
    if (Access::KindOf(resource) == Kind::Buffer) {
        auto* buffer = static_cast<BufferImpl*>(resource);
        if (subresource != 0 || buffer->m_desc.Usage != D3D11_USAGE_DEFAULT) return;
        UINT first = 0;
        UINT last = buffer->m_desc.ByteWidth;
        if (box) {
            first = box->left;
            // data points at the first byte of the box, not of the buffer. A box from 16 to 80 on
            // a 64-byte buffer is cut to 64 and copies 48 bytes to offset 16.
            last = std::min(box->right, buffer->m_desc.ByteWidth);
            if (first >= last) return;
        }
        // Draws made before this keep what they copied; later ones read the new bytes.
        if (buffer->m_cpu.size() >= last) std::memcpy(buffer->m_cpu.data() + first, data, last - first);
        return;
    }
    c->FlushDraws();  // a gathered draw may sample the texture
    c->m_core->MakeCurrent();
    auto* texture = static_cast<Texture2DImpl*>(resource);
    const D3D11_TEXTURE2D_DESC& d = texture->m_desc;
    if (d.Usage != D3D11_USAGE_DEFAULT || subresource >= d.MipLevels) return;  // slices past the first are not kept
    const UINT level = subresource;
    // The box is measured in texels of the chosen level: for a 256 by 64 texture, level 1 is 128
    // by 32. A box that reaches outside it, or is empty, is refused whole, where a buffer's box is
    // cut to fit.
    const UINT w = std::max(1u, d.Width >> level);
    const UINT h = std::max(1u, d.Height >> level);
    D3D11_BOX b{0, 0, 0, w, h, 1};
    if (box) b = *box;
    if (b.right > w || b.bottom > h || b.left >= b.right || b.top >= b.bottom) return;
    const UINT bpp = texture->m_format.bytesPerPixel;
    glBindTexture(GL_TEXTURE_2D, texture->m_gl);
    // GL counts the row length in texels: a pitch of 1024 bytes at 4 bytes per texel becomes 256.
    // Zero makes GL take the width of the box as the row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch && rowPitch % bpp == 0 ? static_cast<GLint>(rowPitch / bpp) : 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(b.left), static_cast<GLint>(b.top),
                    static_cast<GLsizei>(b.right - b.left), static_cast<GLsizei>(b.bottom - b.top),
                    texture->m_format.format, texture->m_format.type, data);
    // Pixel store settings are global to the GL context, so the default goes back for other
    // uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The bind above bypassed m_boundTextures, so the next flush must not rely on its record of
    // bindings.
    c->m_core->m_glStateStale = true;
}

void ID3D11DeviceContext::ClearState() { Ctx(this)->Unbind(); }

void ID3D11DeviceContext::Flush() {
    Ctx(this)->FlushDraws();
    // FlushDraws returns early when there is no batch, so the GL context has to be made current
    // here for glFlush to reach it.
    Ctx(this)->m_core->MakeCurrent();
    glFlush();
}
