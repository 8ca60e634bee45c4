#pragma once
// Test seam: lets tests drive the real program without a person at the keyboard.
// Only tests include this header; the game never does.
#include <cstdint>

namespace testseam {

// ---- Clock: when manual, timeGetTime reads this value and Sleep advances it.
void UseManualClock(bool manual, std::uint32_t startMs = 0);
bool IsManualClock();
void AdvanceClock(std::uint32_t ms);
std::uint32_t ManualClockNow();

// ---- Input: the same key and button table that real SDL events feed.
// Virtual-key codes as in platform/Win32.h (VK_SPACE, 'M', VK_LBUTTON, VK_ESCAPE).
void SetKeyDown(int virtualKey, bool down);   // held state, and a press sets the low bit
void SetCursorClient(int x, int y);           // cursor in client pixels, y down
void PushKeyMessage(int virtualKey);          // a WM_KEYDOWN to the main window (Esc closes)
void PushCloseRequest();                      // the close box / Alt+F4
void ResetInput();

// ---- Per-frame hook: called at the start of every message pump (the first
// PeekMessageW of each frame), with the number of pumps so far. Tests use it to
// feed that frame's input and to end the run (PushKeyMessage(VK_ESCAPE)).
using FrameHook = void (*)(void* user, std::uint64_t frameIndex);
void SetFrameHook(FrameHook hook, void* user);
void CallFrameHook();

}  // namespace testseam
