#pragma once
// Platform-internal access to the SDL window behind a window handle.
#include <SDL.h>

#include "platform/WinTypes.h"

// The SDL window of a handle, or null. A destroyed window keeps its SDL window
// (hidden) until the process ends, so a GL context made on it stays usable for
// releasing its objects during shutdown.
SDL_Window* Win32_GetSdlWindow(HWND hwnd);

// The Direct3D stand-in's say before the GL driver loads (platform/d3d11/Objects.cpp):
// on the software renderer, how many rasterizer threads it starts.
void D3D11_BeforeDriverLoads();
