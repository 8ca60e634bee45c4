#pragma once
#include "framework/ZqWindow.h"
#include "platform/WinTypes.h"

// The program: start-up, the 60-frame main loop with its limiter and frame-rate
// meter, and shutdown.
class Application {
public:
    static Application& GetInstance();

    bool Init(int width, int height);
    void Run();

    ~Application();

    ZqWindow m_window;
    int m_fps = 0;      // frames that make one second, as measured; 0 until the first second
    int m_maxFps = 60;

private:
    Application() = default;
};

// The cursor in pixels from (centerX, centerY) of the client area, y up,
// clamped a margin inside the area.
void GetMouseFromCenter(POINT& point, int centerX, int centerY, int margin);

// The process entry (main calls it). Returns 0 in every case.
int WinMain();
