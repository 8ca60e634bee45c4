/*
 * Starts the program, runs the main loop and shuts everything down. Run sets up the window,
 * Direct3D, shaders, audio and the game in that order. Each frame then pumps messages, updates
 * audio and game, draws inside one sprite batch, presents and sleeps off the spare time. The loop
 * ends once the window handle is null.
 */
#include "game/Application.h"

#include <string>

#include "framework/ZqAudioManager.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "game/Game.h"
#include "platform/CRT.h"
#include "platform/MMSystem.h"
#include "platform/Win32.h"

Application& Application::GetInstance() {
    static Application instance;
    return instance;
}

// If Direct3D fails to start, Run returns with the window still open, and this closes it.
Application::~Application() { m_window.Release(); }

// The window comes first because Direct3D is set up on its handle.
bool Application::Init(int width, int height) {
    const std::string className = "Window";
    const std::string title = "Quelvaranthe";
    if (!m_window.Create(width, height, title, className)) {
        MessageBoxA(nullptr, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73",
                    "\x83\x47\x83\x89\x81\x5b", MB_OK);  // "ウィンドウ作成に失敗" / "エラー"
        return false;
    }
    std::string error;
    if (!ZqDirect3D::GetInstance().Init(m_window.m_hWnd, width, height, false, error)) {
        MessageBoxA(m_window.m_hWnd, error.c_str(), "Direct3D\x8f\x89\x8a\xfa\x89\xbb\x8e\xb8\x94\x73",
                    MB_OK | MB_ICONERROR);  // "Direct3D初期化失敗"
        return false;
    }
    ZqShaderManager::GetInstance().Init();
    ZqAudioManager::GetInstance().Init();
    return true;
}

void Application::Run() {
    if (!Init(1280, 720)) return;
    Game::GetInstance().Init();

    DWORD meterStart = timeGetTime();
    DWORD framesInWindow = 0;
    DWORD frameStart = timeGetTime();
    const float clearColor[4] = {0.3f, 0.3f, 0.5f, 1.0f};

    for (;;) {
        m_window.ProcessMessage();
        // Pumping messages can destroy the window, so the handle is tested before the frame draws
        // to it.
        if (!m_window.m_hWnd) break;

        ZqAudioManager::GetInstance().Update();
        ZqDirect3D& d3d = ZqDirect3D::GetInstance();
        d3d.m_context->ClearRenderTargetView(d3d.m_backBufferView, clearColor);
        d3d.m_context->ClearDepthStencilView(d3d.m_depthStencilView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);

        Game::GetInstance().Update();
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        // One batch spans the game's whole draw, so draws on this shader skip their own Begin and
        // End.
        sprite.Begin(false, true);
        Game::GetInstance().Draw();
        sprite.End();
        // A sync interval of 0 does not wait for the display, which leaves the pace to the limiter
        // below.
        d3d.m_swapChain->Present(0, 0);

        // The limiter: 1000 / 60 in whole milliseconds is 16, not 16.67.
        const DWORD frameTime = static_cast<DWORD>(1000 / m_maxFps);
        // At 60 frames a second, a frame that took 5 ms sleeps for 11, and one that took 16 or
        // more does not sleep.
        const DWORD elapsed = timeGetTime() - frameStart;
        if (elapsed < frameTime) Sleep(frameTime - elapsed);

        // The meter counts this frame too; unsigned differences survive the clock's wrap.
        ++framesInWindow;
        const DWORD sinceWindow = frameStart - meterStart;
        // The window closes at the first frame that finds a full second gone: 62 frames over 1008
        // ms measure 62000 / 1008, cut to 61.
        if (sinceWindow >= 1000) {
            // After a stall (a suspend, a dragged window) a window can hold one frame over many
            // seconds and measure 0: a second of 0 frames would make every frame a second on the
            // stopwatch. Such a window keeps the reading before it.
            const int measured = static_cast<int>(framesInWindow * 1000u / sinceWindow);
            if (measured > 0) m_fps = measured;
            meterStart = frameStart;
            framesInWindow = 0;
        }
        // Taken after the sleep, so a sleep that ran long is not charged to the next frame's work.
        frameStart = timeGetTime();
    }

    // The game goes first, while shaders, device and audio still exist. The window goes last,
    // since Direct3D was set up on it.
    Game::GetInstance().Release();
    ZqShaderManager::GetInstance().Release();
    ZqDirect3D::GetInstance().Release();
    ZqAudioManager::GetInstance().Release();
    m_window.Release();
}

// Gives the cursor position relative to the centre with y up, as the sprite renderer counts. With
// centerX = 640, client x = 700 becomes 60; with centerY = 360, client y = 100 becomes 260.
void GetMouseFromCenter(POINT& point, int centerX, int centerY, int margin) {
    GetCursorPos(&point);
    ScreenToClient(Application::GetInstance().m_window.m_hWnd, &point);
    point.x = point.x - centerX;
    point.y = centerY - point.y;
    // Keeps the point inside the area by margin: with centerX = 640 and margin = 10, x stays
    // within -630 to 630. A margin larger than the centre value would make the limits cross.
    if (point.x > centerX - margin) point.x = centerX - margin;
    if (point.x < margin - centerX) point.x = margin - centerX;
    if (point.y > centerY - margin) point.y = centerY - margin;
    if (point.y < margin - centerY) point.y = margin - centerY;
}

int WinMain() {
    // WIC, which texture loading uses, needs COM on the calling thread, so this comes before Run.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::setlocale(LC_ALL, "japanese");
    Application::GetInstance().Run();
    CoUninitialize();
    return 0;
}
