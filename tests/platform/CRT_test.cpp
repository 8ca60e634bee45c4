#include <gtest/gtest.h>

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
