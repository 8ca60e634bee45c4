#include "platform/CRT.h"

#include <cstdint>

// The game's rand/srand in place of the C library's (glibc's has a range of 2^31, which
// would break every rand() / 32767.0). Hidden: only the program's own calls reach them. The
// program exports neither name, so the GL driver and the sound libraries keep the C
// library's generator and can neither draw from the game's sequence nor reseed it.
namespace {
std::uint32_t g_randState = 1;
}

extern "C" __attribute__((visibility("hidden"))) void srand(unsigned int seed) noexcept { g_randState = seed; }

extern "C" __attribute__((visibility("hidden"))) int rand(void) noexcept {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}
