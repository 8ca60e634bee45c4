// What the GL driver itself needs for bench_sprite_shader's frame, with nothing of ours
// in between: the same window, the same 1000 particles of 32 x 32 at the same places,
// the same texels, the same pixel arithmetic (alpha test, then times the colour) and
// the same additive blend, but all in one glDrawArrays straight into the window.
// The one file outside platform/ that talks to SDL and GL: it measures them without us.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/Win32Internal.h"

namespace {

// CPU seconds of every thread of the process: the driver's rasterizer threads too.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const char* const kVertex = R"(#version 330 core
in vec2 position;
in vec2 texcoord;
out vec2 uv;
void main() {
    gl_Position = vec4(position.x / 640.0, position.y / 360.0, 0.0, 1.0);
    uv = texcoord;
}
)";

const char* const kPixel = R"(#version 330 core
uniform sampler2D tex;
uniform vec4 colour;
in vec2 uv;
out vec4 target;
void main() {
    vec4 t = texture(tex, uv);
    if (t.a < 0.1) discard;
    target = t * colour;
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
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kPixel));
        glBindAttribLocation(program, 0, "position");
        glBindAttribLocation(program, 1, "texcoord");
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return;
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "tex"), 0);
        glUniform4f(glGetUniformLocation(program, "colour"), 1.0f, 1.0f, 1.0f, 1.0f);

        std::vector<std::uint8_t> texels(32 * 32 * 4);
        for (size_t i = 0; i < texels.size(); i += 4) {
            texels[i] = 255;
            texels[i + 1] = 200;
            texels[i + 2] = 80;
            texels[i + 3] = static_cast<std::uint8_t>(i % 256);
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // Centred on the same points as the sprite bench's particles, two triangles each.
        std::vector<float> data;
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>((i * 37) % 1200 - 600) - 16.0f;
            const float y = static_cast<float>((i * 53) % 680 - 340) - 16.0f;
            const float quad[6][4] = {{x, y, 0, 1},      {x + 32, y, 1, 1},      {x, y + 32, 0, 0},
                                      {x + 32, y, 1, 1}, {x + 32, y + 32, 1, 0}, {x, y + 32, 0, 0}};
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
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) Frame(f, true);
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpu) * 1e3 / static_cast<double>(state.iterations());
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
