// What the GL driver itself needs for bench_sprite_shader's frame, with nothing of ours
// in between: the same window, the same 1000 particles of 32 x 32 at the same places,
// the same texels, the sprite shader's own pixel program (as written) and the same
// additive blend, but all in one glDrawArrays straight into the window. It does less
// than the same picture needs through the stand-in: the pixel program picks texels with
// GL's float arithmetic instead of the platform's fixed point, and nothing is copied from
// a back buffer stored top row first into the window (together about 0.8 ms of CPU and
// 1.2 ms of frame time of the sprite frame, measured on 15 busy cores).
// The one file outside platform/ that talks to SDL and GL: it measures them without us.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/Particles.h"
#include "framework/ZqShaderPrograms.h"
#include "platform/Win32Internal.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Game pixels straight to clip space, so one draw holds every particle.
const char* const kVertex = R"(#version 330 core
in vec2 position;
in vec2 texcoord;
out vec2 vTexcoord0;
void main() {
    gl_Position = vec4(position.x / 640.0, position.y / 360.0, 0.0, 1.0);
    vTexcoord0 = texcoord;
}
)";

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct Floor {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLsizei vertices = 0;
    bool ready = false;

    Floor() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        D3D11_BeforeDriverLoads();  // the same rasterizer threads as the game gets
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("GlFloor", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        context = SDL_GL_CreateContext(window);
        if (!context || epoxy_gl_version() < 33) return;

        const GLuint program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kSpritePixelProgram));
        glBindAttribLocation(program, 0, "position");
        glBindAttribLocation(program, 1, "texcoord");
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "g_inputTex"), 0);
        // The sprite block: its transform (unread here) and a white colour.
        const float block[20] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
        GLuint uniforms = 0;
        glGenBuffers(1, &uniforms);
        glBindBuffer(GL_UNIFORM_BUFFER, uniforms);
        glBufferData(GL_UNIFORM_BUFFER, sizeof block, block, GL_STATIC_DRAW);
        glUniformBlockBinding(program, glGetUniformBlockIndex(program, "cbSprite"), 0);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, uniforms);

        const std::vector<std::uint8_t> texels = bench::ParticleTexels();
        const int side = bench::kParticleSide;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // Centred on the same points as the sprite bench's particles, two triangles each.
        std::vector<float> data;
        const float s = static_cast<float>(side);
        for (int i = 0; i < 1000; ++i) {
            const float x = bench::ParticleX(i) - s / 2;
            const float y = bench::ParticleY(i) - s / 2;
            const float quad[6][4] = {{x, y, 0, 1},     {x + s, y, 1, 1},     {x, y + s, 0, 0},
                                      {x + s, y, 1, 1}, {x + s, y + s, 1, 0}, {x, y + s, 0, 0}};
            for (const auto& v : quad) data.insert(data.end(), v, v + 4);
        }
        vertices = static_cast<GLsizei>(data.size() / 4);
        GLuint vao = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
        glBufferData(GL_ARRAY_BUFFER, bytes, data.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        ready = glGetError() == GL_NO_ERROR;
    }
    ~Floor() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

Floor& TheFloor() {
    static Floor floor;
    return floor;
}

// Offscreen nothing waits for a frame, so the finish stands where a window's swap waits.
void Frame(Floor& f, bool draw) {
    glClearColor(0.3f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw) {
        glEnable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, f.vertices);
        glDisable(GL_BLEND);
    }
    SDL_GL_SwapWindow(f.window);
    glFinish();
}

void BM_BareFrameOf1000Sprites(benchmark::State& state) {
    Floor& f = TheFloor();
    if (!f.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    const double cpu = bench::ProcessCpuSeconds();
    for (auto _ : state) Frame(f, true);
    state.counters["cpu_ms_all_threads"] = bench::CpuMsPerFrame(cpu, state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BareFrameOf1000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEmptyFrame(benchmark::State& state) {
    Floor& f = TheFloor();
    if (!f.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) Frame(f, false);
}
BENCHMARK(BM_BareEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
