// The window system over SDL2: one SDL window per window handle, a message
// queue of our own fed from SDL's events, and a key table kept from those
// events (so fed input and real input look the same to the game).
#include "platform/Win32.h"

#include <SDL.h>
#include <iconv.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MMSystem.h"
#include "platform/Utf.h"
#include "platform/Win32Internal.h"

// Answers the window, message, input and text calls of the Win32 API on top of SDL2 and iconv. One
// Win32State, held without locks, owns the windows, the message queue and the key table, and the
// calls on windows work through it. SDL events enter when PeekMessageW finds the queue empty: key
// and close events become queued messages, while keys, buttons and pointer moves also update
// tables that GetAsyncKeyState and GetCursorPos read. DispatchMessageW then hands a queued message
// to the window's procedure. A handle counts only while its window is alive, so window calls check
// it with FindLive first.
struct HWND__ {
    // Stays set after DestroyWindow, which only hides the window. Win32State's destructor is what
    // frees it.
    SDL_Window* sdl = nullptr;
    WNDPROC proc = nullptr;
    // The handles are stored as given and not owned: clearing the map releases nothing behind
    // them.
    std::map<std::u16string, HANDLE> props;
    // True from just before WM_NCCREATE until WM_NCDESTROY has returned, so the procedure can use
    // its own handle in both.
    bool alive = false;
};

namespace {

struct Win32State {
    std::map<std::u16string, WNDCLASSEXW> classes;
    std::vector<std::unique_ptr<HWND__>> windows;  // kept until exit; see Win32Internal.h
    std::deque<MSG> queue;
    std::array<bool, 256> keyDown{};
    // Keeps a tap visible that began and ended between two reads, when keyDown is already false
    // again.
    std::array<bool, 256> keyPressed{};  // since the last GetAsyncKeyState of that key
    POINT cursorClient;
    bool pointerOutside = false;  // the pointer left the window: only the desktop knows where it is
    bool videoUp = false;
    // True when the last PeekMessageW returned FALSE, and at the start. The next call then begins
    // a new pump.
    bool pumpIdle = true;
#ifdef ZQ_TEST_SEAM
    std::uint64_t pumpCount = 0;
    win32::PumpHook hook = nullptr;
    void* hookUser = nullptr;
#endif

    // SDL windows go before the video subsystem that made them. The loop includes windows the game
    // has already destroyed, since those were only hidden.
    ~Win32State() {
        for (auto& w : windows) {
            if (w->sdl) SDL_DestroyWindow(w->sdl);
        }
        windows.clear();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

Win32State& State() {
    // A function static is built on the first call, so the state is usable even from another
    // file's static initialisers.
    static Win32State state;
    return state;
}

// The window table comes up before main, so it goes after every singleton of the game at
// exit: an Application left holding its window still destroys it through the window
// procedure, with SDL still up.
[[maybe_unused]] const bool g_stateBeforeMain = (State(), true);

// Compares addresses before reading anything, so a stale or made-up handle is never dereferenced.
// Returns null for null, unknown and destroyed windows alike.
HWND FindLive(HWND hwnd) {
    if (!hwnd) return nullptr;
    for (auto& w : State().windows) {
        if (w.get() == hwnd && w->alive) return hwnd;
    }
    return nullptr;
}

// The main window is the oldest one still alive. When it is destroyed, the next in creation order
// takes its place.
HWND MainWindow() {
    for (auto& w : State().windows) {
        if (w->alive) return w.get();
    }
    return nullptr;
}

std::u16string ToKey(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// Only a video driver that shows a real window, unless the environment asks for
// another one (the tests ask for "offscreen"): SDL's own fallback to offscreen
// would make a game nobody can see or close.
bool StartVideo() {
    Win32State& st = State();
    // Once video is up, later windows reuse it. After a failure videoUp stays false, so the next
    // CreateWindowExW tries again.
    if (st.videoUp) return true;
    // Without this hint SDL would catch SIGINT and SIGTERM and turn them into SDL_QUIT. It has to
    // be set before SDL starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    D3D11_BeforeDriverLoads();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        st.videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    } else {
        struct Driver {
            const char* name;
            const char* displayVariable;
        };
        // X11 is tried first, so with both variables set Wayland is used only when X11 fails to
        // start. A variable that is unset or empty skips its driver, and with neither set no
        // window can be made.
        for (const Driver driver : {Driver{"x11", "DISPLAY"}, Driver{"wayland", "WAYLAND_DISPLAY"}}) {
            const char* display = std::getenv(driver.displayVariable);
            if (!display || !*display) continue;
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.name);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                st.videoUp = true;
                break;
            }
        }
    }
    if (!st.videoUp) return false;
    // One reference on the GL driver for the whole run: SDL would otherwise unload
    // it with the last window, and what the driver still held would read as lost.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

// Works from the key's meaning in the current layout, not its position. Letters become upper case,
// as virtual-key codes are: 'w' (119) gives 119 - 97 + 65 = 87, 'W'. Digits already match. 0 means
// the key has no code here.
int ToVirtualKey(SDL_Keycode key) {
    if (key >= 'a' && key <= 'z') return static_cast<int>(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return static_cast<int>(key);
    switch (key) {
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_RETURN: return VK_RETURN;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_F4: return VK_F4;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT: case SDLK_RALT: return VK_MENU;
        default: return 0;
    }
}

void SetKey(int vk, bool down) {
    if (vk <= 0 || vk > 255) return;
    Win32State& st = State();
    // Only the change from up to down counts as a press, so auto-repeat of a held key doesn't set
    // the bit again after it was read.
    if (down && !st.keyDown[vk]) st.keyPressed[vk] = true;
    st.keyDown[vk] = down;
}

// Appends to the back, so messages come out in the order they were posted. A null hwnd makes a
// message that belongs to no window, as WM_QUIT does.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    State().queue.push_back(msg);
}

HWND WindowOfSdl(Uint32 windowId) {
    for (auto& w : State().windows) {
        if (w->alive && w->sdl && SDL_GetWindowID(w->sdl) == windowId) return w.get();
    }
    // An id that matches no live window falls back to the main window, so a key event isn't lost.
    // The result is still null when no window is alive.
    return MainWindow();
}

// Turns pending SDL events into messages and key-table changes.
void PumpSdl() {
    if (!State().videoUp) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // With a single SDL window, SDL follows its close event with SDL_QUIT, so one
                // click can queue WM_CLOSE twice. If the first destroys the window, DestroyWindow
                // turns the second into WM_NULL.
                if (HWND w = MainWindow()) Post(w, WM_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    if (HWND w = WindowOfSdl(e.window.windowID)) Post(w, WM_CLOSE, 0, 0);
                }
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) State().pointerOutside = true;
                if (e.window.event == SDL_WINDOWEVENT_ENTER) State().pointerOutside = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const int vk = ToVirtualKey(e.key.keysym.sym);
                // The table changes before the window lookup, so key state stays right even when
                // there is no window to post to. SetKey ignores the 0 of an unmapped key.
                SetKey(vk, down);
                if (vk == 0) break;
                HWND w = WindowOfSdl(e.key.windowID);
                if (!w) break;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Keys pressed with Alt, and Alt itself, travel as system keys with bit 29 set,
                // the mark DefWindowProcW looks for. Alt is tested by its code as well, because
                // the modifier may already be clear when its own release arrives.
                if (alt || vk == VK_MENU) {
                    Post(w, down ? WM_SYSKEYDOWN : WM_SYSKEYUP, static_cast<WPARAM>(vk), 1 << 29);
                } else if (!e.key.repeat || !down) {
                    Post(w, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 0);
                } else {
                    // Bit 30 says the key was already down, so a procedure can tell an auto-repeat
                    // from a fresh press.
                    Post(w, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 << 30);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                State().pointerOutside = false;
                State().cursorClient.x = e.motion.x;
                State().cursorClient.y = e.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
            // Buttons change only the key table and post no message, so the game sees clicks
            // through GetAsyncKeyState. The position is taken too, so it matches the click even
            // without a motion event before it.
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                State().cursorClient.x = e.button.x;
                State().cursorClient.y = e.button.y;
                if (e.button.button == SDL_BUTTON_LEFT) SetKey(VK_LBUTTON, down);
                if (e.button.button == SDL_BUTTON_RIGHT) SetKey(VK_RBUTTON, down);
                if (e.button.button == SDL_BUTTON_MIDDLE) SetKey(VK_MBUTTON, down);
                break;
            }
            default:
                break;
        }
    }
}

std::string Cp932ToUtf8(const char* text) {
    if (!text) return {};
    const std::u16string wide = [&] {
        // The first call only measures and the second fills. The length leaves out the terminator,
        // so no null character ends up inside the string, and an empty text gives n = 0 and skips
        // the second call.
        const int n = MultiByteToWideChar(932, 0, text, static_cast<int>(std::strlen(text)), nullptr, 0);
        std::u16string w(static_cast<size_t>(n), u'\0');
        if (n > 0) MultiByteToWideChar(932, 0, text, static_cast<int>(std::strlen(text)), w.data(), n);
        return w;
    }();
    return Utf16ToUtf8(wide);
}

}  // namespace

// Unlike FindLive this doesn't ask whether the window is alive: a destroyed window still yields
// its hidden SDL window until exit.
SDL_Window* Win32_GetSdlWindow(HWND hwnd) {
    for (auto& w : State().windows) {
        if (w.get() == hwnd) return w->sdl;
    }
    return nullptr;
}

HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }
void CoUninitialize() {}

HMODULE GetModuleHandleW(LPCWSTR) {
    // Only the address matters: it is a non-null handle that stays the same for the whole run.
    static int module;
    return reinterpret_cast<HMODULE>(&module);
}
HICON LoadIconW(HINSTANCE, LPCWSTR name) { return reinterpret_cast<HICON>(const_cast<char16_t*>(name)); }
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) { return reinterpret_cast<HCURSOR>(const_cast<char16_t*>(name)); }
void* GetStockObject(int object) {
    static int stock[8];
    return &stock[object & 7];
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbSize != sizeof(WNDCLASSEXW)) return 0;
    auto& classes = State().classes;
    const std::u16string name = wc->lpszClassName;
    // Registering a name twice fails and keeps the first class, so a window procedure can't be
    // swapped this way.
    if (name.empty() || classes.count(name)) return 0;
    WNDCLASSEXW copy = *wc;
    copy.lpszClassName = nullptr;  // the key keeps the name
    classes.emplace(name, copy);
    // The table has already grown here, so the first class gets 0xC001 and the result is never
    // confused with the 0 of a failure.
    return static_cast<ATOM>(0xC000 + classes.size());
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    Win32State& st = State();
    auto cls = st.classes.find(ToKey(className));
    if (cls == st.classes.end()) return nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    if (!StartVideo()) return nullptr;

    // SDL reads these attributes when it creates an OpenGL window, so they must be set before
    // SDL_CreateWindow to affect its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

    // The window starts hidden and appears only through ShowWindow. Width and height are used as
    // the client size, with no allowance for a frame.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    const std::string title = Utf16ToUtf8(ToKey(windowName));
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!sdl) return nullptr;

    // The window enters the table, complete and alive, before its procedure first runs. Otherwise
    // SetPropW or GetClientRect called from WM_NCCREATE would fail on the new handle.
    st.windows.push_back(std::make_unique<HWND__>());
    HWND hwnd = st.windows.back().get();
    hwnd->sdl = sdl;
    hwnd->proc = cls->second.lpfnWndProc;
    hwnd->alive = true;

    // Lives on the stack, so the pointer in lParam is good only while the two creation messages
    // run. The procedure must copy what it wants to keep, such as lpCreateParams.
    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    const LPARAM lp = reinterpret_cast<LPARAM>(&cs);
    // The procedure can refuse the window with 0 from WM_NCCREATE, in which case WM_CREATE isn't
    // sent, or with -1 from WM_CREATE. Either way DestroyWindow still sends it both destroy
    // messages.
    if (!hwnd->proc(hwnd, WM_NCCREATE, 0, lp) || hwnd->proc(hwnd, WM_CREATE, 0, lp) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!FindLive(hwnd)) return FALSE;
    // Both messages go out while the window is alive and its properties are in place, so the
    // procedure can still fetch its object with GetPropW and clean up.
    hwnd->proc(hwnd, WM_DESTROY, 0, 0);
    hwnd->proc(hwnd, WM_NCDESTROY, 0, 0);
    hwnd->alive = false;
    hwnd->props.clear();
    if (hwnd->sdl) SDL_HideWindow(hwnd->sdl);
    // Messages still queued for it go nowhere.
    for (MSG& m : State().queue) {
        // The entries are blanked rather than erased, and their hwnd stays: PeekMessageW drops a
        // WM_NULL that has a window. WM_QUIT has none, so a quit posted from WM_DESTROY survives.
        if (m.hwnd == hwnd) m.message = WM_NULL;
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindLive(hwnd) ? TRUE : FALSE; }

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    if (!FindLive(hwnd)) return FALSE;
    if (cmdShow == SW_HIDE) {
        SDL_HideWindow(hwnd->sdl);
    } else {
        SDL_ShowWindow(hwnd->sdl);
        SDL_RaiseWindow(hwnd->sdl);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) { return FindLive(hwnd) ? TRUE : FALSE; }

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    if (!FindLive(hwnd) || !rect) return FALSE;
    int w = 0, h = 0;
    SDL_GetWindowSize(hwnd->sdl, &w, &h);
    *rect = RECT{0, 0, w, h};
    return TRUE;
}

// SDL sizes windows by their client area; the frame belongs to the window manager.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    if (!FindLive(hwnd) || !rect) return FALSE;
    int x = 0, y = 0, w = 0, h = 0;
    // The position is that of the client area. At (100, 50) with 640 x 480 the rectangle is {100,
    // 50, 740, 530}.
    SDL_GetWindowPosition(hwnd->sdl, &x, &y);
    SDL_GetWindowSize(hwnd->sdl, &w, &h);
    *rect = RECT{x, y, x + w, y + h};
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    if (!FindLive(hwnd) || width <= 0 || height <= 0) return FALSE;
    SDL_SetWindowPosition(hwnd->sdl, x, y);
    SDL_SetWindowSize(hwnd->sdl, width, height);
    return TRUE;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
    if (!FindLive(hwnd) || !name) return FALSE;
    hwnd->props[name] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
    if (!FindLive(hwnd) || !name) return nullptr;
    auto it = hwnd->props.find(name);
    return it == hwnd->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
    if (!FindLive(hwnd) || !name) return nullptr;
    auto it = hwnd->props.find(name);
    if (it == hwnd->props.end()) return nullptr;
    // The handle is read before the entry goes, and returned so the caller can release what it
    // stands for.
    HANDLE data = it->second;
    hwnd->props.erase(it);
    return data;
}

// The window and message filters are ignored: the caller gets the front of the queue whatever it
// asked for.
BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT removeMsg) {
    Win32State& st = State();
    if (st.pumpIdle) {
        // A new pump: a test feeds this frame's input here.
        st.pumpIdle = false;
#ifdef ZQ_TEST_SEAM
        // Runs once per pump and before the queue is looked at, so what the hook posts is
        // delivered in this same frame. The first pump passes 0, as the count rises afterwards.
        if (st.hook) st.hook(st.hookUser, st.pumpCount);
        ++st.pumpCount;
#endif
    }
    // SDL is asked only once the queue is empty, so messages already waiting come before newer
    // input. Blanked entries are dropped next, which can leave the queue empty again.
    if (st.queue.empty()) PumpSdl();
    while (!st.queue.empty() && st.queue.front().message == WM_NULL && st.queue.front().hwnd) st.queue.pop_front();
    if (st.queue.empty()) {
        // Returning FALSE ends the pump. A loop that stops before it sees FALSE stays in the same
        // pump, and the hook doesn't run again.
        st.pumpIdle = true;
        return FALSE;
    }
    if (msg) *msg = st.queue.front();
    // Without PM_REMOVE the message stays in front, and the next call returns it again.
    if (removeMsg & PM_REMOVE) st.queue.pop_front();
    return TRUE;
}

BOOL TranslateMessage(const MSG*) { return TRUE; }

LRESULT DispatchMessageW(const MSG* msg) {
    // A message without a window goes nowhere here, so the caller's loop has to recognise WM_QUIT
    // itself. The window may also have been destroyed since the message was taken from the queue.
    if (!msg || !FindLive(msg->hwnd)) return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!FindLive(hwnd)) return 0;
    return hwnd->proc(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !FindLive(hwnd)) return FALSE;
    Post(hwnd, message, wParam, lParam);
    return TRUE;
}

// Joins the back of the queue, so messages posted earlier are still delivered before the quit.
void PostQuitMessage(int exitCode) { Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // CreateWindowExW gives up on a 0 here, so a procedure that passes WM_NCCREATE on
            // needs this TRUE. For WM_CREATE the default 0 means success.
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes through the system command, as on Windows.
            if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
                // Each step goes back through the window's own procedure: Alt+F4 becomes SC_CLOSE,
                // then WM_CLOSE, and only an unhandled WM_CLOSE reaches DestroyWindow. The game
                // can step in at any of them.
                return SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are not part of its number, so 0xF063 still
            // counts as SC_CLOSE, 0xF060.
            if ((wParam & 0xFFF0) == SC_CLOSE) return SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

SHORT GetAsyncKeyState(int vk) {
    if (vk <= 0 || vk > 255) return 0;
    Win32State& st = State();
    SHORT result = 0;
    if (st.keyDown[vk]) result = static_cast<SHORT>(result | static_cast<SHORT>(0x8000));
    if (st.keyPressed[vk]) result = static_cast<SHORT>(result | 1);
    // Reading uses up the press: a key newly held gives 0x8001 and then 0x8000, and a tap already
    // over gives 1 and then 0. Of two readers in one frame only the first sees the press.
    st.keyPressed[vk] = false;
    return result;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    Win32State& st = State();
    // Outside the window no motion reaches it: the last position inside would keep a hover
    // lit. The desktop's own reading is where the pointer really is.
    if (st.pointerOutside && st.videoUp) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        point->x = x;
        point->y = y;
        return TRUE;
    }
    int wx = 0, wy = 0;
    // Adds the window position that ScreenToClient takes off again. Client (40, 30) in a window at
    // (100, 50) gives (140, 80), and converting back returns (40, 30).
    if (HWND w = MainWindow()) SDL_GetWindowPosition(w->sdl, &wx, &wy);
    point->x = st.cursorClient.x + wx;
    point->y = st.cursorClient.y + wy;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    if (!FindLive(hwnd) || !point) return FALSE;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(hwnd->sdl, &wx, &wy);
    point->x -= wx;
    point->y -= wy;
    return TRUE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const std::string utf8Text = Cp932ToUtf8(text);
    const std::string utf8Caption = Cp932ToUtf8(caption);
    const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : 0;
    SDL_Window* parent = FindLive(owner) ? owner->sdl : nullptr;
    bool shown = false;
    // Without a display there is nobody to click OK: say it on stderr instead.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) {
        shown = SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), parent) == 0;
    }
    // Also covers a display that is set but where SDL fails to show the box. The answer is IDOK in
    // either case, whatever buttons the type asked for.
    if (!shown) std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return IDOK;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR source, int sourceBytes, WCHAR* dest, int destUnits) {
    if (!source || destUnits < 0) return 0;
    // A negative length means text up to and including its terminator, so the null is converted
    // and counted too: "abc" gives 4 units with -1, but 3 with a length of 3.
    const size_t n = sourceBytes < 0 ? std::strlen(source) + 1 : static_cast<size_t>(sourceBytes);
    if (n == 0) return 0;
    const char* from = codePage == 932 ? "CP932" : codePage == CP_UTF8 ? "UTF-8" : nullptr;
    if (!from) return 0;
    iconv_t cd = iconv_open("UTF-16LE", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;

    // Invalid sequences become U+30FB, the code page's default character.
    std::u16string out;
    const char* in = source;
    size_t left = n;
    while (left > 0) {
        char buf[256];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inPtr, &left, &outPtr, &outLeft);
        const size_t produced = sizeof buf - outLeft;
        // Units converted before an error are kept, so this runs before the result is checked.
        // Each pair of bytes is joined low byte first, as UTF-16LE orders them.
        for (size_t i = 0; i + 1 < produced; i += 2) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buf[i]) |
                                                (static_cast<unsigned char>(buf[i + 1]) << 8)));
        }
        in = inPtr;
        if (r == static_cast<size_t>(-1)) {
            // A full buffer is no error: iconv has already moved the input on. 300 ASCII
            // characters take three rounds, of 128, 128 and 44 units.
            if (errno == E2BIG) continue;
            out.push_back(u'\u30FB');
            if (errno == EINVAL) break;  // a truncated last character
            const unsigned char lead = static_cast<unsigned char>(*in);
            // In code page 932 these lead bytes start a two-byte character, so a bad pair is
            // skipped whole and gives one mark. 0x81 0xFF 'A' becomes U+30FB and 'A'. In UTF-8
            // only one byte is skipped at a time.
            const bool doubleByte = codePage == 932 && ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC));
            const size_t skip = (doubleByte && left >= 2) ? 2 : 1;
            in += skip;
            left -= skip;
        }
    }
    iconv_close(cd);

    // With no destination the result is the number of units needed. A buffer that is too small
    // gets nothing written and 0 back, not a cut-off text.
    if (!dest || destUnits == 0) return static_cast<int>(out.size());
    if (static_cast<size_t>(destUnits) < out.size()) return 0;
    std::memcpy(dest, out.data(), out.size() * sizeof(char16_t));
    return static_cast<int>(out.size());
}

#ifdef ZQ_TEST_SEAM
namespace win32 {

// Takes the same path as a real key, press bit included, but posts no message. PostToMainWindow
// feeds those separately.
void SetKeyState(int virtualKey, bool down) { SetKey(virtualKey, down); }

void SetCursorClient(int x, int y) {
    State().pointerOutside = false;  // a fed position is one inside the window
    State().cursorClient.x = x;
    State().cursorClient.y = y;
}

void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND w = MainWindow()) Post(w, message, wParam, lParam);
}

// Clears keys and pointer only: messages already queued stay there.
void ResetInput() {
    Win32State& st = State();
    st.keyDown.fill(false);
    st.keyPressed.fill(false);
    st.cursorClient = POINT{};
    st.pointerOutside = false;
}

void SetPumpHook(PumpHook hook, void* user) {
    State().hook = hook;
    State().hookUser = user;
    // Counting restarts, so a new hook sees its first pump as 0.
    State().pumpCount = 0;
}

}  // namespace win32
#endif

// Makes the folder of the executable the current one, so relative paths don't depend on where the
// program was started. On failure the current folder stays and the program goes on.
void EnterProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return;
    if (chdir(base) != 0) std::perror("chdir");
    SDL_free(base);
}
