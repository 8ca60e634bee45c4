/*
 * Calls EnterProgramFolder first, then returns WinMain's result as exit code.
 */
#include "game/Application.h"
#include "platform/Win32.h"

int main() {
    EnterProgramFolder();
    return WinMain();
}
