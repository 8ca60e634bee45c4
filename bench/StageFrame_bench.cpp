// One frame of the play stage on a full 150-row map: the update of all 3000
// cells, the astronaut and the effects, then the draw through the real sprite
// path, the present and its finish. Heap allocations are counted per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "framework/ZqAudioManager.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "game/Application.h"
#include "game/Game.h"
#include "platform/TestSeam.h"

namespace {
// Bumped by the replaced operator new on whichever thread allocates, hence atomic. Relaxed order
// is enough, as only the total is read.
std::atomic<long long> g_allocations{0};
}

// Counting allocations by replacing the global operator new and delete; GCC takes
// the matching free() for a mismatch once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Counts the request before trying it, so a failed one counts too. Size 0 becomes 1 because
// malloc(0) may return null, which would be taken here for running out of memory. The default
// array form calls this one and is counted as well; direct malloc calls are not.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Every kind of square the stage knows, spread over the whole tower.
void BusyMap(std::array<char, 3000>& grid) {
    // The eight patterns repeat down the map, so row 8 is row 0 again. The resize to 20 keeps
    // text[column] in range whatever the length of a pattern.
    const char* rows[] = {
        "W?<______?_____>__?W", "W__B_____@____S___W", "W_E________M_______W", "W____X______J__T__W",
        "W___t____U_______#W", "WFFFF__DDD___WWWW!%W", "W*+-/_______(_=~|`W",  "W__________________W",
    };
    for (int row = 0; row < 150; ++row) {
        std::string text = rows[row % 8];
        text.resize(20, '_');
        for (int column = 0; column < 20; ++column) grid[row * 20 + column] = text[column];
    }
    // The bottom row, cells 2980 to 2999, becomes all 'W', and a 2 by 2 gap is emptied just above
    // it. Both overwrite the pattern, so they must come after the loop.
    for (int column = 0; column < 20; ++column) grid[149 * 20 + column] = 'W';
    for (int row : {147, 148}) {
        for (int column : {9, 10}) grid[row * 20 + column] = '_';
    }
    grid[2 * 20 + 10] = 'P';
}

// The whole game, started once for all the stage benchmarks. The environment, the manual clock and
// the missing audio device are set before Application::Init so that start-up already runs under
// them. ready turns true only at the end; the destructor releases the game before the shaders and
// device.
struct Program {
    bool ready = false;
    Program() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        testseam::UseManualClock(true, 0);
        testseam::UseAudioDevice(testseam::AudioDevice::None);
        if (!Application::GetInstance().Init(1280, 720)) return;
        Game::GetInstance().Init();
        Application::GetInstance().m_fps = 62;
        ready = true;
    }
    ~Program() {
        Game::GetInstance().Release();
        ZqShaderManager::GetInstance().Release();
        ZqDirect3D::GetInstance().Release();
        ZqAudioManager::GetInstance().Release();
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

// Starts the stage afresh for each benchmark run. The busy map is written after the scene change
// and its Update, and Enter is then called again so the stage starts from the new cells.
void EnterStage(bool busy) {
    Game& game = Game::GetInstance();
    game.m_stageSelectScene.selectedStage = 0;
    game.ChangeScene(SceneState::StageEnter);
    game.Update();
    if (busy) {
        BusyMap(game.m_stageScene.m_map);
        game.m_stageScene.Enter();
    }
}

// Without draw the frame ends after the update, which lets the update benchmarks leave out
// clearing, drawing and presenting.
void Frame(Game& game, bool draw) {
    game.Update();
    if (!draw) return;
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    const float clear[4] = {0.3f, 0.3f, 0.5f, 1.0f};
    d3d.m_context->ClearRenderTargetView(d3d.m_backBufferView, clear);
    ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
    sprite.Begin(false, true);
    game.Draw();
    sprite.End();
    d3d.m_swapChain->Present(0, 0);
}

// Body of all four benchmarks. The 30 warm-up frames run before the allocation count is read and
// the timed loop starts, so neither they nor entering the stage show in the results. 120
// allocations over 60 timed frames would report 2 per frame.
void StageFrame(benchmark::State& state, bool busy, bool draw) {
    if (!TheProgram().ready) {
        state.SkipWithError("no window or device");
        return;
    }
    EnterStage(busy);
    Game& game = Game::GetInstance();
    for (int i = 0; i < 30; ++i) Frame(game, draw);  // past the first fall
    const long long before = g_allocations.load();
    for (auto _ : state) Frame(game, draw);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_StageOneUpdate(benchmark::State& state) { StageFrame(state, false, false); }
void BM_StageOneFrame(benchmark::State& state) { StageFrame(state, false, true); }
void BM_BusyMapUpdate(benchmark::State& state) { StageFrame(state, true, false); }
void BM_BusyMapFrame(benchmark::State& state) { StageFrame(state, true, true); }

}  // namespace

// Each of the seven repetitions goes through StageFrame and enters the stage again; only
// aggregates such as the mean and median are printed.
BENCHMARK(BM_StageOneUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_StageOneFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyMapUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyMapFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
