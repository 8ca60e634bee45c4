#include "platform/CRT.h"

#include <cstdint>

// Replaces the C library's rand/srand for the whole program (glibc's has a
// range of 2^31, which would break every rand() / 32767.0).
namespace {
std::uint32_t g_randState = 1;
}

extern "C" void srand(unsigned int seed) noexcept { g_randState = seed; }

extern "C" int rand(void) noexcept {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}
