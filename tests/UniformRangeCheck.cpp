// Linked into every test program: over all of its draws, each uniform block a call to
// GL reads is backed by a bound range as large as the program declares it.
#include <gtest/gtest.h>

#include "platform/TestSeam.h"

namespace {

class UniformRangeCheck : public ::testing::Environment {
public:
    void SetUp() override { testseam::CheckUniformRanges(true); }
    void TearDown() override {
        EXPECT_EQ(testseam::ShortUniformRanges(), 0u) << "uniform blocks read past the range bound for them";
    }
};

[[maybe_unused]] ::testing::Environment* const g_check =
    ::testing::AddGlobalTestEnvironment(new UniformRangeCheck);

}  // namespace
