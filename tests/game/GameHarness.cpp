/*
 * Plays a script through the real main loop by way of a per-frame hook. Run stores the script and
 * callback, installs the hook and blocks in Application::Run. Each hook call first books the frame
 * that has just ended, then either presses Escape or feeds the keys and cursor for the frame about
 * to start. The hook holds a raw pointer to the harness, so it is removed after the run and again
 * on destruction.
 */
#include "tests/game/GameHarness.h"

#include "platform/Win32.h"

namespace harness {

std::uint64_t HashFrame(const testseam::Frame& frame) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t byte : frame.rgba) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

GameHarness::GameHarness(bool readBackFrames, std::uint32_t clockStart)
    : m_readBack(readBackFrames), m_clockStart(clockStart) {}

GameHarness::~GameHarness() {
    testseam::SetFrameHook(nullptr, nullptr);
    testseam::ReadBackFrames(false);
    testseam::ResetInput();
}

void GameHarness::RequestStage(Game& game, int stageIndex) {
    game.m_stageSelectScene.selectedStage = stageIndex;
    game.ChangeScene(SceneState::StageEnter);
}

void GameHarness::OnFrame(void* user, std::uint64_t frame) {
    GameHarness& self = *static_cast<GameHarness*>(user);
    // Call 0 comes before any frame has ended, so there is nothing to book. Run(3) hashes at calls
    // 1, 2 and 3, and call 3 presses Escape.
    if (frame > 0) {
        self.m_framesRun = frame;
        if (self.m_readBack) self.m_hashes.push_back(HashFrame(testseam::LastFrame()));
    }
    if (frame >= self.m_frames) {
        testseam::PushKeyMessage(VK_ESCAPE);
        return;
    }
    if (self.m_before) self.m_before(frame, Game::GetInstance());
    const Input input = self.m_script ? self.m_script(frame) : Input();
    testseam::SetKeyDown(VK_SPACE, input.space);
    testseam::SetKeyDown('M', input.m);
    testseam::SetKeyDown(VK_LBUTTON, input.leftButton);
    testseam::SetCursorClient(input.cursorX, input.cursorY);
}

void GameHarness::Run(std::uint64_t frames, Script script, BeforeFrame before) {
    m_frames = frames;
    m_script = std::move(script);
    m_before = std::move(before);
    m_hashes.clear();
    m_framesRun = 0;
    testseam::ResetInput();
    testseam::UseManualClock(true, m_clockStart);
    testseam::ReadBackFrames(m_readBack);
    testseam::SetFrameHook(&GameHarness::OnFrame, this);
    Application::GetInstance().Run();
    testseam::SetFrameHook(nullptr, nullptr);
}

}  // namespace harness
