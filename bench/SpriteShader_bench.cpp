// A busy frame: 1000 particles of 32 x 32 drawn one DrawTex each through the real
// path (sprite shader, the Direct3D stand-in, GL on the software renderer).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Particles.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqTexture.h"
#include "framework/ZqWindow.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Vector2;

namespace {

// Everything the sprite frames need, built once in dependency order: window, device on that
// window, shaders, then the particle texture. Any step that fails returns early and leaves ready
// false, which the benchmarks check before drawing. The destructor releases in the reverse order,
// and it also runs after a partial build.
struct Scene {
    ZqWindow window;
    ZqTexture particle;
    bool ready = false;

    Scene() {
        // The last argument 0 keeps a driver already set in the environment, so the bench can
        // still be pointed at another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!window.Create(1280, 720, "SpriteBench", "SpriteBenchWindow")) return;
        std::string err;
        if (!ZqDirect3D::GetInstance().Init(window.m_hWnd, 1280, 720, false, err)) return;
        ZqShaderManager::GetInstance().Init();
        const std::vector<std::uint8_t> texels = bench::ParticleTexels();
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = texels.data();
        // Bytes from one texel row to the next: 32 texels of 4 bytes make 128.
        data.SysMemPitch = bench::kParticleSide * 4;
        ready = particle.Create(bench::kParticleSide, bench::kParticleSide, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data);
    }
    ~Scene() {
        particle.Release();
        ZqShaderManager::GetInstance().Release();
        ZqDirect3D::GetInstance().Release();
        window.Release();
    }
};

// Built on the first call and shared by both benchmarks, so set-up is paid once and stays outside
// their timed loops.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// One frame as the main loop runs it, with each particle placed by its own world
// matrix as the game's drawables do.
void Frame(Scene& s, int sprites, bool present) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
    const float clear[4] = {0.3f, 0.3f, 0.5f, 1.0f};
    d3d.m_context->ClearRenderTargetView(d3d.m_backBufferView, clear);
    d3d.m_context->ClearDepthStencilView(d3d.m_depthStencilView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    sprite.Begin(false, true);
    const Vector2 centre{0.5f, 0.5f};
    const Color tint{1.0f, 1.0f, 1.0f, 0.8f};
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    for (int i = 0; i < sprites; ++i) {
        const float x = bench::ParticleX(i);
        const float y = bench::ParticleY(i);
        // Placement comes from this matrix alone, as DrawTex gets 0, 0 each time. Particle 1, for
        // example, stands at (37 - 600, 53 - 340) = (-563, -287).
        sprite.m_cbSprite.EditData().g_mTransform = Matrix::CreateTranslation(x, y, 0.0f);
        const int side = bench::kParticleSide;
        sprite.DrawTex(&s.particle, 0, 0, side, side, nullptr, i == 0 ? &tint : nullptr, &centre);
    }
    // The matrix and the blend mode are shared state that outlives the frame, so both are put back
    // before the batch ends.
    sprite.m_cbSprite.EditData().g_mTransform = Matrix::Identity;
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    sprite.End();
    if (present) d3d.m_swapChain->Present(0, 0);
}

void BM_FrameOf1000Sprites(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no GL device");
        return;
    }
    // Read after TheScene, so building the scene does not count towards the CPU time per frame.
    const double cpu = bench::ProcessCpuSeconds();
    for (auto _ : state) Frame(s, 1000, true);
    state.counters["cpu_ms_all_threads"] = bench::CpuMsPerFrame(cpu, state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
// Timed by wall clock, because the driver's threads do work that the benchmark thread's own CPU
// time would miss.
BENCHMARK(BM_FrameOf1000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with nothing drawn: what clearing and presenting cost on their own.
void BM_EmptyFrame(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no GL device");
        return;
    }
    for (auto _ : state) Frame(s, 0, true);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
