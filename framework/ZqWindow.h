#pragma once
#include <string>

#include "platform/Win32.h"

// The program's one top-level window. The main loop ends when m_hWnd is null.
class ZqWindow {
public:
    bool Create(int clientWidth, int clientHeight, const std::string& titleName, const std::string& windowClassName);
    bool ProcessMessage();
    void Release();
    static LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
};
