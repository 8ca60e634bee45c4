#pragma once
// The multimedia timer and Sleep: a millisecond clock that runs since boot.
#include "platform/WinTypes.h"

constexpr UINT TIMERR_NOERROR = 0;

DWORD timeGetTime();
UINT timeBeginPeriod(UINT periodMs);
UINT timeEndPeriod(UINT periodMs);
void Sleep(DWORD ms);
