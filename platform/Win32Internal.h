#pragma once
// Platform-internal access to the window system: the SDL window behind a handle, and
// the input state that SDL's events feed; in the test seam's build, a test feeds it too.
#include <SDL.h>

#include <cstdint>

#include "platform/WinTypes.h"

// The SDL window of a handle, or null. A destroyed window keeps its SDL window
// (hidden) until the process ends, so a GL context made on it stays usable for
// releasing its objects during shutdown.
SDL_Window* Win32_GetSdlWindow(HWND hwnd);

#ifdef ZQ_TEST_SEAM
namespace win32 {

// The key and button table that SDL's events feed: held state, and a press sets the low bit.
void SetKeyState(int virtualKey, bool down);
void SetCursorClient(int x, int y);  // client pixels, y down
void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);  // nothing without a window
void ResetInput();

// Called at the start of every message pump (the first PeekMessageW of a frame) with
// the number of pumps so far; setting it restarts the count.
using PumpHook = void (*)(void* user, std::uint64_t pumpIndex);
void SetPumpHook(PumpHook hook, void* user);

}  // namespace win32
#endif

// The Direct3D stand-in's say before the GL driver loads (platform/d3d11/Objects.cpp):
// on the software renderer, how many rasterizer threads it starts.
void D3D11_BeforeDriverLoads();
