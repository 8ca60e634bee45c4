// The state behind the graphics half of the test seam, and the calls the platform makes
// into it. With the defaults it only counts.
#include "platform/d3d11/Internal.h"

namespace d3d11detail {

// Holds one function-local state, built on first use, that the hooks below read and update.
// ShouldFail counts a call and decides whether to refuse it, while RecordDraw and StoreFrame copy
// results in for a test to collect. Neither of those two checks its switch, so a caller has to ask
// RecordingDraws or ReadingBackFrames first.
SeamState& Seam() {
    static SeamState state;
    return state;
}

// Up before main, so it is still there when the game's singletons release their objects at exit.
[[maybe_unused]] const bool g_seamBeforeMain = (Seam(), true);

// The countdown fires once: with failIn at 3, two calls pass, the third returns true and leaves 0,
// which disarms it. Refused calls are counted too.
bool ShouldFail(GfxCall call) {
    SeamState& s = Seam();
    const auto i = static_cast<size_t>(call);
    ++s.calls[i];
    if (s.failIn[i] > 0 && --s.failIn[i] == 0) return true;
    return false;
}

// Returns a reference so that the switch can be set through it as well as read.
bool& GatherSwitch() {
    static bool on = true;
    return on;
}

void CountLive(int delta) { Seam().live += delta; }

bool RecordingDraws() { return Seam().recording; }

void RecordDraw(const ContextImpl& c, UINT vertexCount, UINT startVertex) {
    DrawRecord r;
    r.topology = static_cast<int>(c.m_topology);
    r.vertexCount = vertexCount;
    const BufferImpl* vb = c.m_vertexBuffers[0];
    const UINT stride = c.m_strides[0];
    if (vb && !vb->m_cpu.empty()) {
        const size_t first = c.m_offsets[0] + static_cast<size_t>(startVertex) * stride;
        const size_t want = static_cast<size_t>(vertexCount) * stride;
        // With offset 0, stride 24, startVertex 4 and vertexCount 6, bytes 96 to 240 must exist.
        // Otherwise stride stays 0 and vertices empty, though vertexCount is still recorded.
        if (first + want <= vb->m_cpu.size()) {
            r.stride = stride;
            r.vertices.assign(vb->m_cpu.begin() + first, vb->m_cpu.begin() + first + want);
        }
    }
    // A plain pointer that holds no reference, so the record does not keep the texture alive.
    if (const ShaderResourceViewImpl* view = c.m_psViews[0]) r.texture = view->m_texture;
    if (c.m_blend) {
        r.blend = c.m_blend->m_desc.RenderTarget[0];
    } else {
        r.blend.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    }
    if (c.m_depthState) {
        r.depth = c.m_depthState->m_desc;
    } else {
        r.depth.DepthEnable = TRUE;
        r.depth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
        r.depth.DepthFunc = D3D11_COMPARISON_LESS;
    }
    if (c.m_rasterizer) {
        r.rasterizer = c.m_rasterizer->m_desc;
    } else {
        r.rasterizer.FillMode = D3D11_FILL_SOLID;
        r.rasterizer.CullMode = D3D11_CULL_BACK;
        r.rasterizer.DepthClipEnable = TRUE;
    }
    if (c.m_psSamplers[0]) {
        r.sampler = c.m_psSamplers[0]->m_desc;
    } else {
        r.sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
        r.sampler.AddressU = r.sampler.AddressV = r.sampler.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    }
    const BufferImpl* block = c.m_vsConstants[0];
    // Copied, so later writes to the buffer leave the record unchanged.
    if (block && block->m_desc.Usage == D3D11_USAGE_DYNAMIC) r.constants = block->m_cpu;
    Seam().draws.push_back(std::move(r));
}

bool ReadingBackFrames() { return Seam().readBack; }

void CountPresent() { ++Seam().presents; }

void StoreFrame(int width, int height, std::vector<std::uint8_t> rgba) {
    SeamState& s = Seam();
    s.frame.width = width;
    s.frame.height = height;
    s.frame.rgba = std::move(rgba);
    // Stamps the frame with the count so far, so CountPresent has to run first for a present to be
    // included.
    s.frame.presents = s.presents;
}

}  // namespace d3d11detail
