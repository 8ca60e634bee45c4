// The input half of the test seam: the same key table and message queue real events feed.
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "platform/Win32Internal.h"

namespace testseam {

void SetKeyDown(int virtualKey, bool down) { win32::SetKeyState(virtualKey, down); }

void SetCursorClient(int x, int y) { win32::SetCursorClient(x, y); }

void PushKeyMessage(int virtualKey) { win32::PostToMainWindow(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0); }

void PushCloseRequest() { win32::PostToMainWindow(WM_CLOSE, 0, 0); }

void ResetInput() { win32::ResetInput(); }

void SetFrameHook(FrameHook hook, void* user) { win32::SetPumpHook(hook, user); }

}  // namespace testseam
