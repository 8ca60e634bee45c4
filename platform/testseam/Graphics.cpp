// The graphics half of the test seam: it sets and reads SeamState, and reads textures
// and programs through the platform's own objects.
#include <algorithm>

#include "platform/TestSeam.h"
#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace testseam {

// Each call has one slot, so a second request for the same call replaces the first, while requests
// for other calls stay in force.
void FailGfxCall(GfxCall call, int nth) { Seam().failIn[static_cast<size_t>(call)] = nth; }

void ClearGfxFailures() { Seam().failIn.fill(0); }

std::uint64_t GfxCallCount(GfxCall call) { return Seam().calls[static_cast<size_t>(call)]; }

int LiveGfxObjects() { return Seam().live; }

// Clears the list whichever way it is switched, so take the records before turning recording off.
void RecordDraws(bool on) {
    Seam().recording = on;
    Seam().draws.clear();
}

// Moves the list out without copying it and leaves the recording switch as it was.
std::vector<DrawRecord> TakeDrawRecords() { return std::move(Seam().draws); }

void ReadBackFrames(bool on) { Seam().readBack = on; }

// Refers to the seam's own frame, so a test that compares two frames must copy the first.
const Frame& LastFrame() { return Seam().frame; }

std::vector<std::uint8_t> ReadTexture(ID3D11Texture2D* texture, unsigned mip) {
    if (!texture) return {};
    auto* t = static_cast<Texture2DImpl*>(texture);
    if (t->m_format.depth || mip >= t->m_desc.MipLevels || !t->m_gl) return {};
    // Draws still held back have to reach GL before the read, or the pixels would lack them.
    t->m_core->FlushDraws();
    t->m_core->MakeCurrent();
    // Each level halves the size but stops at one texel: 8 x 2 at mip 2 gives 2 x 1, since 2 >> 2
    // is 0.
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
    // The read framebuffer was bound directly, so the core's record of GL state no longer matches.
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

// Gives 0 both when there is no program and when the program does not gather draws.
unsigned GatheredDraws(ID3D11VertexShader* vs, ID3D11PixelShader* ps) {
    if (!vs || !ps) return 0;
    auto* v = static_cast<VertexShaderImpl*>(vs);
    v->m_core->MakeCurrent();
    const Program* program = v->m_core->ProgramFor(v, static_cast<PixelShaderImpl*>(ps));
    return program && program->gathered ? program->maxDraws : 0;
}

// The answer is -1 for a null argument, a missing program or an unknown name, and also for a
// uniform outside any block, for which GL itself reports -1.
int UniformOffset(ID3D11VertexShader* vs, ID3D11PixelShader* ps, const char* name) {
    if (!vs || !ps || !name) return -1;
    auto* v = static_cast<VertexShaderImpl*>(vs);
    v->m_core->MakeCurrent();
    Program* program = v->m_core->ProgramFor(v, static_cast<PixelShaderImpl*>(ps));
    if (!program || !program->name) return -1;
    const GLchar* names[1] = {name};
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program->name, 1, names, &index);
    if (index == GL_INVALID_INDEX) return -1;
    GLint offset = -1;
    glGetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_OFFSET, &offset);
    return offset;
}

void CheckUniformRanges(bool on) { Seam().checkRanges = on; }

std::uint64_t ShortUniformRanges() { return Seam().shortRanges; }

}  // namespace testseam
