/*
 * Checks the random source for repeatable seeds, range limits and a rough evenness of draws. The
 * seeds are fixed, so the statistical limits give the same verdict on each run.
 */
#include "engine/platform/Random.hpp"

#include <gtest/gtest.h>

#include <array>

using namespace engine;

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(-90, 90);
        EXPECT_EQ(x, b.range(-90, 90));
        differs = differs || x != c.range(-90, 90);
    }
    EXPECT_TRUE(differs);
    // Reseeding drops the state left by the 100 draws above, so a matches a new generator with the
    // same seed.
    a.reseed(3);
    Random d(3);
    EXPECT_EQ(a.value(), d.value());
}

TEST(Random, WholeRangesExcludeTheTopAndAreEven) {
    Random random(1);
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        int x = random.range(-1, 2);
        ASSERT_GE(x, -1);
        ASSERT_LT(x, 2);
        // Adding 1 maps -1, 0 and 1 to the indices 0, 1 and 2.
        ++counts[static_cast<std::size_t>(x + 1)];
    }
    // About 1000 draws are expected for each value, so 850 leaves wide room for chance.
    for (int count : counts)
        EXPECT_GT(count, 850);
    EXPECT_EQ(random.range(1, 2), 1);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 1), 5);
    // The width of this range is 4294967295, more than an int can hold.
    int wide = random.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, RealRangesIncludeBothEnds) {
    Random random(2);
    // Both start at the opposite end, so the first draw replaces them.
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float x = random.range(-0.2f, 0.2f);
        ASSERT_GE(x, -0.2f);
        ASSERT_LE(x, 0.2f);
        float v = random.value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Of 20000 even draws about 20 fall below 0.001 and as many above 0.999.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}
