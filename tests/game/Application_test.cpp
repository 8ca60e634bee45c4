// The main loop on the manual clock. Each test runs the whole program once, so
// CTest runs every test in a process of its own (a window class is registered
// once per process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/Application.h"
#include "platform/MMSystem.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"

namespace {

struct Script {
    std::uint64_t stopAtFrame = 200;
    std::uint32_t workMsInFrame0 = 0;  // the first frame's work takes this long
    std::uint32_t workMsEveryFrame = 0;
    std::uint64_t stallAtFrame = ~0ull;  // this frame's work takes stallMs instead
    std::uint32_t stallMs = 0;
    std::vector<int> fpsAtFrameStart;
    std::vector<std::uint32_t> clockAtFrameStart;
};

void OnFrame(void* user, std::uint64_t frame) {
    auto& s = *static_cast<Script*>(user);
    s.fpsAtFrameStart.push_back(Application::GetInstance().m_fps);
    s.clockAtFrameStart.push_back(testseam::ManualClockNow());
    if (frame == s.stopAtFrame) {
        testseam::PushKeyMessage(VK_ESCAPE);
        return;
    }
    if (frame == s.stallAtFrame) {
        testseam::AdvanceClock(s.stallMs);
        return;
    }
    testseam::AdvanceClock(frame == 0 ? s.workMsInFrame0 : s.workMsEveryFrame);
}

void RunScripted(Script& script, std::uint32_t clockStart) {
    testseam::UseManualClock(true, clockStart);
    testseam::SetFrameHook(&OnFrame, &script);
    Application::GetInstance().Run();
    testseam::SetFrameHook(nullptr, nullptr);
}

// The frame at whose start the meter's first reading is visible, and the reading.
void ExpectMeterReadings(const Script& s, const char* name) {
    ASSERT_GT(s.fpsAtFrameStart.size(), 130u) << name;
    // 16 ms frames: the first measurement ends frame 63 (begun 1008 ms after
    // the start) and counts 64 frames: 64000 / 1008 = 63. Then 63 over 1008: 62.
    for (size_t i = 0; i <= 63; ++i) ASSERT_EQ(s.fpsAtFrameStart[i], 0) << name << " frame " << i;
    EXPECT_EQ(s.fpsAtFrameStart[64], 63) << name;
    EXPECT_EQ(s.fpsAtFrameStart[126], 63) << name;
    EXPECT_EQ(s.fpsAtFrameStart[127], 62) << name;
}

}  // namespace

TEST(MainLoop, MeasuresSixtyThreeThenSixtyTwoWithSixteenMillisecondFrames) {
    Script s;
    RunScripted(s, 5000);
    ExpectMeterReadings(s, "plain");
    for (size_t i = 1; i < s.clockAtFrameStart.size(); ++i) {
        ASSERT_EQ(s.clockAtFrameStart[i] - s.clockAtFrameStart[i - 1], 16u) << "frame " << i;
    }
}

TEST(MainLoop, KeepsTimeAcrossTheWrapOfTheMillisecondClock) {
    Script s;
    RunScripted(s, 0xFFFFFFFFu - 500u);
    ExpectMeterReadings(s, "wrap");
}

TEST(MainLoop, ALongFirstFrameGivesOneFramePerSecond) {
    Script s;
    s.stopAtFrame = 3;
    s.workMsInFrame0 = 1500;
    RunScripted(s, 0);
    ASSERT_EQ(s.fpsAtFrameStart.size(), 4u);
    EXPECT_EQ(s.fpsAtFrameStart[1], 0);  // the 1500 ms frame began with the meter
    EXPECT_EQ(s.fpsAtFrameStart[2], 1);  // 2 frames over 1500 ms
    EXPECT_EQ(s.clockAtFrameStart[1], 1500u);  // no sleep after a long frame
}

TEST(MainLoop, AStallThatMeasuresZeroKeepsTheReadingBeforeIt) {
    // Frame 80 stalls for 30 s: the window it falls in (frames 64 to 81) holds 18 frames over 30272 ms,
    // which measures 0. The next window, of ordinary frames, measures again.
    Script s;
    s.stopAtFrame = 160;
    s.stallAtFrame = 80;
    s.stallMs = 30000;
    RunScripted(s, 100);
    ASSERT_EQ(s.fpsAtFrameStart.size(), 161u);
    EXPECT_EQ(s.fpsAtFrameStart[64], 63);
    for (size_t i = 82; i <= 144; ++i) ASSERT_EQ(s.fpsAtFrameStart[i], 63) << "frame " << i;
    EXPECT_EQ(s.fpsAtFrameStart[145], 62) << "the window after the stall measures as usual";
}

TEST(MainLoop, SleepsTheRestOfSixteenMilliseconds) {
    Script s;
    s.stopAtFrame = 5;
    s.workMsEveryFrame = 5;
    RunScripted(s, 100);
    for (size_t i = 1; i < s.clockAtFrameStart.size(); ++i) {
        EXPECT_EQ(s.clockAtFrameStart[i] - s.clockAtFrameStart[i - 1], 16u) << "frame " << i;  // 5 + 11
    }
}

TEST(MainLoop, EscapeDuringThePumpEndsTheFrameBeforeAnythingElse) {
    Script s;
    s.stopAtFrame = 2;
    RunScripted(s, 100);
    ASSERT_EQ(s.clockAtFrameStart.size(), 3u);
    // The frame that saw Esc neither ran nor slept.
    EXPECT_EQ(testseam::ManualClockNow(), s.clockAtFrameStart[2]);
    EXPECT_EQ(Application::GetInstance().m_window.m_hWnd, nullptr);
}

TEST(GetMouseFromCenter, MapsClientPixelsToCentredYUpAndClamps) {
    struct Case {
        int clientX, clientY, margin;
        int x, y;
    };
    const Case cases[] = {
        {0, 0, 32, -608, 328},      {640, 360, 32, 0, 0},       {1279, 719, 32, 608, -328},
        {-500, -500, 32, -608, 328}, {5000, 5000, 32, 608, -328}, {0, 0, 0, -640, 360},
        {1280, 720, 0, 640, -360},   {700, 300, 0, 60, 60},
    };
    ZqWindow& window = Application::GetInstance().m_window;
    ASSERT_TRUE(window.Create(1280, 720, "mouse", "MouseTestWindow"));
    for (const Case& c : cases) {
        testseam::SetCursorClient(c.clientX, c.clientY);
        POINT p{12345, 12345};
        GetMouseFromCenter(p, 640, 360, c.margin);
        EXPECT_EQ(p.x, c.x) << c.clientX << "," << c.clientY << " margin " << c.margin;
        EXPECT_EQ(p.y, c.y) << c.clientX << "," << c.clientY << " margin " << c.margin;
    }
    window.Release();
}

TEST(MainLoop, ClearsAndPresentsEveryFrameEvenWithNoPictureFound) {
    // From an empty folder no picture or sound loads: the frame is the clear colour.
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "quelvaranthe_no_assets";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    testseam::ReadBackFrames(true);
    Script s;
    s.stopAtFrame = 5;
    RunScripted(s, 100);
    testseam::ReadBackFrames(false);
    std::filesystem::current_path(here);

    const testseam::Frame& frame = testseam::LastFrame();
    EXPECT_EQ(frame.presents, 5u);  // the frame that saw Esc presented nothing
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{640, 360}, std::pair{1279, 719}, std::pair{17, 600}}) {
        const std::uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * 1280 + x) * 4];
        EXPECT_NEAR(p[0], 76, 1) << x << "," << y;
        EXPECT_NEAR(p[1], 76, 1) << x << "," << y;
        EXPECT_NEAR(p[2], 128, 1) << x << "," << y;
    }
}

namespace {

// Runs at exit after the Application's destructor (it was registered before the Application
// existed): the window procedure's WM_DESTROY leaves a quit message behind.
void ExitWithWhetherTheWindowSawItsDestroy() {
    MSG msg;
    bool quitPosted = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) quitPosted = quitPosted || msg.message == WM_QUIT;
    std::_Exit(quitPosted ? 0 : 2);
}

}  // namespace

TEST(ApplicationExitDeathTest, AFailedDirect3DSetUpStillDestroysTheWindowAtExit) {
    // A fresh process, so the Application is first made inside it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);  // the driver refuses the 3.3 context
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");  // the message box goes to stderr, not to a window to click
            std::atexit(&ExitWithWhetherTheWindowSawItsDestroy);
            if (Application::GetInstance().Init(1280, 720)) std::_Exit(3);
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
}
