// The reference for the CPU cost of the real program: the game's window and device,
// and a main loop that only clears and presents, at the game's pace (the same 16 ms
// limiter as Application::Run). bench/stage_pace.sh runs it as it runs the game.
#include <cstdlib>
#include <string>

#include "framework/ZqDirect3D.h"
#include "framework/ZqWindow.h"
#include "platform/MMSystem.h"
#include "platform/Win32.h"

int main() {
    ZqWindow window;
    if (!window.Create(1280, 720, "Quelvaranthe", "Window")) return 1;
    std::string error;
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    if (!d3d.Init(window.m_hWnd, 1280, 720, false, error)) return 1;
    const float clearColor[4] = {0.3f, 0.3f, 0.5f, 1.0f};
    DWORD frameStart = timeGetTime();
    for (;;) {
        window.ProcessMessage();
        if (!window.m_hWnd) break;
        d3d.m_context->ClearRenderTargetView(d3d.m_backBufferView, clearColor);
        d3d.m_context->ClearDepthStencilView(d3d.m_depthStencilView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
        d3d.m_swapChain->Present(0, 0);
        const DWORD elapsed = timeGetTime() - frameStart;
        if (elapsed < 16) Sleep(16 - elapsed);
        frameStart = timeGetTime();
    }
    d3d.Release();
    window.Release();
    return 0;
}
