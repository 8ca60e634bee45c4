#pragma once
#include "platform/SimpleMath.h"

class ZqTexture;

// The clear time of the current attempt, MM:SS. A second is as many frames as
// the program measured in its last second of real time.
class Stopwatch {
public:
    void Reset();
    void Tick();
    void SetRunning(int state);
    int GetMinutes() const { return m_minutes; }
    int GetSeconds() const { return m_seconds; }
    int GetFrames() const { return m_frames; }
    bool IsRunning() const { return m_running != 0; }
    void SetTextures(const ZqTexture* digitBase, const ZqTexture* colon);
    void Draw(float x, float y, int digitW, int digitH, const DirectX::SimpleMath::Color* colour);
    void DrawDigit(int digit, int w, int h, DirectX::SimpleMath::Matrix* world,
                   const DirectX::SimpleMath::Color* colour);

    // Set directly by tests that start from a given time.
    void SetTime(int minutes, int seconds, int frames) {
        m_minutes = minutes;
        m_seconds = seconds;
        m_frames = frames;
    }

private:
    void DrawNumber(int value, float& penX, float y, int w, int h, const DirectX::SimpleMath::Color* colour);

    int m_frames = 0;
    int m_seconds = 0;
    int m_minutes = 0;
    int m_running = 0;
    const ZqTexture* m_digitBase = nullptr;
    const ZqTexture* m_colon = nullptr;
};
