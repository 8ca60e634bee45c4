#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/CRT.h"

TEST(Rand, FollowsTheClassicGeneratorForASeed) {
    // state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF
    std::uint32_t state = 12345;
    srand(12345);
    for (int i = 0; i < 1000; ++i) {
        state = state * 214013u + 2531011u;
        const int expected = static_cast<int>((state >> 16) & 0x7FFF);
        ASSERT_EQ(rand(), expected) << "draw " << i;
    }
}

TEST(Rand, StartsFromSeedOneAndStaysWithinRange) {
    srand(1);
    EXPECT_EQ(rand(), 41);  // the classic first value for seed 1
    EXPECT_EQ(rand(), 18467);
    EXPECT_EQ(rand(), 6334);
    int maxSeen = 0;
    for (int i = 0; i < 200000; ++i) maxSeen = std::max(maxSeen, rand());
    EXPECT_LE(maxSeen, kClassicRandMax);
    EXPECT_GT(maxSeen, 32000);
}

TEST(Rand, TheLoadedLibrariesKeepTheCLibrarysGeneratorApartFromTheGames) {
    // What a shared library calls under these names: the program exports neither, so it
    // finds the C library's.
    using RandCall = int (*)();
    using SrandCall = void (*)(unsigned int);
    const auto libraryRand = reinterpret_cast<RandCall>(dlsym(RTLD_DEFAULT, "rand"));
    const auto librarySrand = reinterpret_cast<SrandCall>(dlsym(RTLD_DEFAULT, "srand"));
    ASSERT_NE(libraryRand, nullptr);
    ASSERT_NE(librarySrand, nullptr);
    EXPECT_NE(libraryRand, static_cast<RandCall>(&rand));
    srand(1);
    librarySrand(1);
    EXPECT_EQ(libraryRand(), 1804289383);  // glibc's first draw for seed 1
    EXPECT_EQ(rand(), 41) << "a library's draw leaves the game's sequence alone";
    librarySrand(77);
    EXPECT_EQ(rand(), 18467) << "and so does a library's reseed";
}
