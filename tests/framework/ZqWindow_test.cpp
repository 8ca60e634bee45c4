#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "framework/ZqWindow.h"
#include "platform/TestSeam.h"

namespace {
// Every window needs a class of its own: a class stays registered until exit.
std::string NextClassName() {
    static int n = 0;
    return "WindowTest" + std::to_string(++n);
}
// Earlier tests of the same process may leave messages queued (a WM_QUIT of a window
// they closed); a test that reads the queue starts from an empty one.
void EmptyTheQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}
}  // namespace

TEST(ZqWindow, ClientAreaIsExactlyTheSizeAskedFor) {
    ZqWindow window;
    ASSERT_TRUE(window.Create(1280, 720, "Quelvaranthe", NextClassName()));
    RECT client;
    ASSERT_TRUE(GetClientRect(window.m_hWnd, &client));
    EXPECT_EQ(client.right - client.left, 1280);
    EXPECT_EQ(client.bottom - client.top, 720);
    window.Release();
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(ZqWindow, RegisteringTheSameClassTwiceFails) {
    const std::string name = NextClassName();
    ZqWindow first, second;
    ASSERT_TRUE(first.Create(64, 64, "a", name));
    EXPECT_FALSE(second.Create(64, 64, "b", name));
    EXPECT_EQ(second.m_hWnd, nullptr);
    first.Release();
}

TEST(ZqWindow, EscapeAndCloseRequestDestroyTheWindowAndPostQuit) {
    struct Case {
        const char* name;
        void (*request)();
    };
    const Case cases[] = {
        {"escape", [] { testseam::PushKeyMessage(VK_ESCAPE); }},
        {"close box", [] { testseam::PushCloseRequest(); }},
    };
    for (const Case& c : cases) {
        EmptyTheQueue();
        ZqWindow window;
        ASSERT_TRUE(window.Create(320, 200, "t", NextClassName())) << c.name;
        HWND hwnd = window.m_hWnd;
        c.request();
        // The pump meets the quit message that the destruction posted.
        EXPECT_FALSE(window.ProcessMessage()) << c.name;
        EXPECT_EQ(window.m_hWnd, nullptr) << c.name;
        EXPECT_FALSE(IsWindow(hwnd)) << c.name;
        window.Release();  // a second release does nothing
        EXPECT_EQ(window.m_hWnd, nullptr) << c.name;
        EXPECT_TRUE(window.ProcessMessage()) << c.name;  // queue is empty again
    }
}

TEST(ZqWindow, OtherKeysAreSwallowed) {
    ZqWindow window;
    ASSERT_TRUE(window.Create(320, 200, "t", NextClassName()));
    testseam::PushKeyMessage('M');
    testseam::PushKeyMessage(VK_SPACE);
    EXPECT_TRUE(window.ProcessMessage());
    EXPECT_NE(window.m_hWnd, nullptr);
    window.Release();
    EXPECT_FALSE(window.ProcessMessage());  // Release also posts the quit message
}

TEST(ZqWindow, AltF4ClosesThroughTheSystemCommand) {
    ZqWindow window;
    ASSERT_TRUE(window.Create(320, 200, "t", NextClassName()));
    PostMessageW(window.m_hWnd, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    EXPECT_FALSE(window.ProcessMessage());
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(AsyncKeyState, ReportsHeldKeysAndPressesSinceTheLastPoll) {
    testseam::ResetInput();
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    testseam::SetKeyDown(VK_LBUTTON, true);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)), 0x8000u);
    testseam::SetKeyDown(VK_LBUTTON, false);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    // A click between two polls leaves only the low bit.
    testseam::SetKeyDown(VK_SPACE, true);
    testseam::SetKeyDown(VK_SPACE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
}

// A real desktop pointer: the ctest run under Xvfb asks for it with SDL_VIDEODRIVER=x11.
TEST(CursorOnADesktop, OutsideTheWindowTheRealPositionIsReported) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if (!driver || std::strcmp(driver, "x11") != 0 || !display || !*display) {
        GTEST_SKIP() << "needs the x11 driver on a display (the Xvfb run)";
    }
    ZqWindow window;
    ASSERT_TRUE(window.Create(640, 360, "Pointer", NextClassName()));
    RECT frame;
    ASSERT_TRUE(GetWindowRect(window.m_hWnd, &frame));
    // Moves the desktop's pointer, then pumps until GetCursorPos reports it (or gives up).
    auto moveAndRead = [&](int x, int y) {
        const std::string move = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
        EXPECT_EQ(std::system(move.c_str()), 0) << move;
        POINT p{};
        for (int i = 0; i < 100; ++i) {
            window.ProcessMessage();
            GetCursorPos(&p);
            if (p.x == x && p.y == y) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return p;
    };
    const POINT inside = moveAndRead(frame.left + 100, frame.top + 50);
    EXPECT_EQ(inside.x, frame.left + 100);
    EXPECT_EQ(inside.y, frame.top + 50);
    const POINT outside = moveAndRead(frame.right + 200, frame.bottom + 100);
    EXPECT_EQ(outside.x, frame.right + 200) << "not the last position inside";
    EXPECT_EQ(outside.y, frame.bottom + 100);
    window.Release();
}
