#pragma once
// The C run time pieces the game relies on. rand() and srand() are the classic
// generator (state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF,
// range 0..32767): the game's arithmetic (rand() / 32767.0, rand() % n) assumes it.
// CRT.cpp defines them in place of the C library's for the program's own calls; the
// libraries it loads keep the C library's.
#include <clocale>
#include <cstdlib>

constexpr int kClassicRandMax = 32767;
