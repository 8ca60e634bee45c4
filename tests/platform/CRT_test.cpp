#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/CRT.h"

TEST(Rand, GivesTheClassicValuesForSeedOneAndStaysWithinRange) {
    // The classic generator's first values for seed 1, as every Windows build of the game saw them.
    srand(1);
    const int known[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : known) EXPECT_EQ(rand(), value);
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
