// The graphics half of the test seam.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace {

struct SeamState {
    std::array<int, static_cast<size_t>(testseam::GfxCall::Count)> failIn{};
    std::array<std::uint64_t, static_cast<size_t>(testseam::GfxCall::Count)> calls{};
    int live = 0;
    bool recording = false;
    std::vector<testseam::DrawRecord> draws;
    bool readBack = false;
    std::uint64_t presents = 0;
    testseam::Frame frame;
};

SeamState& Seam() {
    static SeamState state;
    return state;
}

}  // namespace

namespace d3d11detail {

bool ShouldFail(testseam::GfxCall call) {
    SeamState& s = Seam();
    const auto i = static_cast<size_t>(call);
    ++s.calls[i];
    if (s.failIn[i] > 0 && --s.failIn[i] == 0) return true;
    return false;
}

void CountLive(int delta) { Seam().live += delta; }

bool RecordingDraws() { return Seam().recording; }

void RecordDraw(int topology, unsigned vertexCount, const void* vertices, unsigned stride) {
    testseam::DrawRecord r;
    r.topology = topology;
    r.vertexCount = vertexCount;
    r.stride = stride;
    if (vertices) {
        const auto* b = static_cast<const std::uint8_t*>(vertices);
        r.vertices.assign(b, b + static_cast<size_t>(vertexCount) * stride);
    }
    Seam().draws.push_back(std::move(r));
}

bool ReadingBackFrames() { return Seam().readBack; }

void CountPresent() { ++Seam().presents; }

void StoreFrame(int width, int height, std::vector<std::uint8_t> rgba) {
    SeamState& s = Seam();
    s.frame.width = width;
    s.frame.height = height;
    s.frame.rgba = std::move(rgba);
    s.frame.presents = s.presents;
}

}  // namespace d3d11detail

namespace testseam {

void FailGfxCall(GfxCall call, int nth) { Seam().failIn[static_cast<size_t>(call)] = nth; }

void ClearGfxFailures() { Seam().failIn.fill(0); }

std::uint64_t GfxCallCount(GfxCall call) { return Seam().calls[static_cast<size_t>(call)]; }

int LiveGfxObjects() { return Seam().live; }

void RecordDraws(bool on) {
    Seam().recording = on;
    Seam().draws.clear();
}

std::vector<DrawRecord> TakeDrawRecords() { return std::move(Seam().draws); }

void ReadBackFrames(bool on) { Seam().readBack = on; }

const Frame& LastFrame() { return Seam().frame; }

std::vector<std::uint8_t> ReadTexture(ID3D11Texture2D* texture, unsigned mip) {
    if (!texture) return {};
    auto* t = static_cast<Texture2DImpl*>(texture);
    if (t->m_format.depth || mip >= t->m_desc.MipLevels || !t->m_gl) return {};
    t->m_core->FlushDraws();
    t->m_core->MakeCurrent();
    const GLint w = static_cast<GLint>(std::max(1u, t->m_desc.Width >> mip));
    const GLint h = static_cast<GLint>(std::max(1u, t->m_desc.Height >> mip));
    // Through a framebuffer: the core profile has no glGetTexImage swizzle, and
    // a framebuffer read gives what a draw would see.
    const GLuint fbo = t->m_core->Framebuffer(t->m_gl, mip, 0, false);
    if (!fbo) return {};
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    t->m_core->m_glStateStale = true;
    // Uploads go in top row first, draws store their target top row first too.
    return pixels;
}

bool LinkShaders(ID3D11VertexShader* vs, ID3D11PixelShader* ps) {
    if (!vs || !ps) return false;
    auto* v = static_cast<VertexShaderImpl*>(vs);
    v->m_core->MakeCurrent();
    return v->m_core->ProgramFor(v, static_cast<PixelShaderImpl*>(ps)) != nullptr;
}

void GatherDraws(bool on) { d3d11detail::GatherSwitch() = on; }

int UniformOffset(ID3D11VertexShader* vs, ID3D11PixelShader* ps, const char* name) {
    if (!vs || !ps || !name) return -1;
    auto* v = static_cast<VertexShaderImpl*>(vs);
    v->m_core->MakeCurrent();
    Program* program = v->m_core->ProgramFor(v, static_cast<PixelShaderImpl*>(ps));
    if (!program) return -1;
    const GLchar* names[1] = {name};
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program->name, 1, names, &index);
    if (index == GL_INVALID_INDEX) return -1;
    GLint offset = -1;
    glGetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_OFFSET, &offset);
    return offset;
}

}  // namespace testseam

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software renderer keeps a few small blocks to the end of the process;
// they are its own, not ours. Keep the driver loaded to the end so the leak
// check can tell whose they are, and leave them out of its report.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

namespace d3d11detail {
void PinDriverForLeakCheck() {
    static bool done = false;
    if (done) return;
    done = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);  // one more reference: never unloaded
            }
            return 0;
        },
        nullptr);
}
}  // namespace d3d11detail
#else
namespace d3d11detail {
void PinDriverForLeakCheck() {}
}  // namespace d3d11detail
#endif
