/*
 * Creates the game window, pumps its messages and destroys it. Create hands its object to Windows
 * as the creation parameter; WindowProc stores that pointer as a window property at WM_CREATE and
 * finds the object through it from then on. The object must therefore stay at one address while
 * the window lives. Escape, a close request or Release destroys the window and clears m_hWnd, and
 * WM_DESTROY posts the quit message.
 */
#include "framework/ZqWindow.h"

#include "framework/ToWideString.h"
#include "platform/MMSystem.h"

namespace {
constexpr char16_t kInstanceProperty[] = u"GameWindowInstance";
// A caption with system menu, minimise and maximise boxes, and no sizing border.
constexpr DWORD kWindowStyle = 0x00CB0000;
}  // namespace

bool ZqWindow::Create(int clientWidth, int clientHeight, const std::string& titleName,
                      const std::string& windowClassName) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::u16string className = ToWideString(windowClassName, 932);

    WNDCLASSEXW wc;
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = 0;
    wc.lpfnWndProc = &ZqWindow::WindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = className.c_str();
    // Registration fails if the class name is already taken in this process, so a second Create
    // with the same name returns false.
    if (!RegisterClassExW(&wc)) return false;

    const std::u16string title = ToWideString(titleName, 932);
    // WM_CREATE reaches WindowProc before this call returns, while m_hWnd is still null. The style
    // lacks the visible flag, so the window stays hidden until it has its final size.
    m_hWnd = CreateWindowExW(0, className.c_str(), title.c_str(), kWindowStyle, 0, 0, clientWidth, clientHeight,
                             nullptr, nullptr, instance, this);
    if (!m_hWnd) return false;

    // Grow the window by its frame so the client area is exactly the size asked for.
    RECT window, client;
    GetWindowRect(m_hWnd, &window);
    GetClientRect(m_hWnd, &client);
    // Outer size less client size is the frame. If a window 1280 wide has a client area of 1264,
    // the frame is 16 and the new width 1296.
    const int width = (window.right - window.left) - (client.right - client.left) + clientWidth;
    const int height = (window.bottom - window.top) - (client.bottom - client.top) + clientHeight;
    MoveWindow(m_hWnd, window.left, window.top, width, height, TRUE);

    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    // A timer resolution of one millisecond lets short Sleep calls, such as the frame limiter's,
    // wake near the time asked for.
    timeBeginPeriod(1);
    return true;
}

bool ZqWindow::ProcessMessage() {
    MSG msg;
    // Takes what is queued and returns without waiting, so the game keeps running when no messages
    // come.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void ZqWindow::Release() {
    if (m_hWnd) {
        // DestroyWindow runs WM_DESTROY through WindowProc before it returns, so m_hWnd is cleared
        // only after that.
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

LRESULT ZqWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<ZqWindow*>(GetPropW(hWnd, kInstanceProperty));
    // Messages such as WM_NCCREATE come before WM_CREATE, when no object is known yet, and get the
    // default handling.
    if (!self) {
        if (message == WM_CREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetPropW(hWnd, kInstanceProperty, cs->lpCreateParams);
            return 0;
        }
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }

    switch (message) {
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
                if (self->m_hWnd) {
                    DestroyWindow(self->m_hWnd);
                    self->m_hWnd = nullptr;
                }
            }
            return 0;
        case WM_CLOSE:
            if (self->m_hWnd) {
                DestroyWindow(self->m_hWnd);
                self->m_hWnd = nullptr;
            }
            return 0;
        case WM_DESTROY:
            // Properties must be removed before the window is gone. Later messages such as
            // WM_NCDESTROY then find no object and take the default path above.
            RemovePropW(hWnd, kInstanceProperty);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}
