#include "game/Application.h"

int main() { return WinMain(); }
