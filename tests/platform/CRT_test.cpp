#include <gtest/gtest.h>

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
