/*
 * Checks the plane vector helpers with values worked out by hand: lengths and angles,
 * interpolation and stepping toward a target, and the smooth-damp step that rewrites the rate it
 * is given.
 */
#include "engine/math/Vec2.hpp"

#include "tests/engine/math/Near.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::is_near;

TEST(Vec2, LengthsAndAngles) {
    EXPECT_TRUE(is_near(Vec2{3, -4}.normalized(), {0.6f, -0.8f}));
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
    EXPECT_FLOAT_EQ(distance(Vec2{1, 1}, Vec2{4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(dot(Vec2{1, 2}, Vec2{3, -4}), -5.0f);

    struct Case {
        Vec2 a, b;
        float expected;
    };
    // The fourth pair is 1e-4 rad apart, and the last has a zero vector, whose angle counts as 0.
    const Case cases[] = {
        {{1, 0}, {0, -3}, 90.0f},           {{1, 1}, {-1, 0}, 135.0f}, {{2, 0}, {-1, 0}, 180.0f},
        {{1, 0}, {1, 1e-4f}, 0.005729578f}, {{0, 0}, {1, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
        // The tolerance grows with the angle: 0.018 at 180 degrees, about 1.6e-6 for the tiny one.
        EXPECT_NEAR(angle(c.a, c.b), c.expected, c.expected * 1e-4f + 1e-6f);
    }
}

TEST(Vec2, LerpAndMoveTowards) {
    const Vec2 a{0, 0}, b{10, -20};
    EXPECT_EQ(lerp(a, b, 0.25f), (Vec2{2.5f, -5}));
    EXPECT_EQ(lerp(a, b, 4.0f), b);
    EXPECT_EQ(lerp_unclamped(a, b, -1.0f), (Vec2{-10, 20}));

    // The target is 5 away, so a step of 1 covers a fifth of it.
    const Vec2 target{-3, 4};
    EXPECT_TRUE(is_near(move_towards(a, target, 1.0f), {-0.6f, 0.8f}));
    EXPECT_EQ(move_towards(a, target, 5.0f), target);

    EXPECT_EQ(scale(Vec2{2, 3}, Vec2{-1, 4}), (Vec2{-2, 12}));
    EXPECT_EQ(min(Vec2{2, 3}, Vec2{-1, 4}), (Vec2{-1, 3}));
    EXPECT_EQ(max(Vec2{2, 3}, Vec2{-1, 4}), (Vec2{2, 4}));
}

// Same step as the Vec3 case (e = 0.8189472), in the plane.
TEST(Vec2, SmoothDampClampsOnlyWhenTheStepPassesTheTargetAsAWhole) {
    Vec2 rate{0, 50};
    EXPECT_TRUE(
        is_near(smooth_damp(Vec2{0, 0}, Vec2{10, 1}, rate, 1.0f, 0.1f), {0.1726341f, 4.1119992f}));
    EXPECT_TRUE(is_near(rate, {3.2757887f, 33.085465f}, 1e-4f));

    // Unclamped, y would end near -6.2, beyond the target at 1.
    rate = {0, -100};
    EXPECT_EQ(smooth_damp(Vec2{0, 2}, Vec2{0, 1}, rate, 1.0f, 0.1f), (Vec2{0, 1}));
    EXPECT_EQ(rate, Vec2::zero());
}

} // namespace
} // namespace engine
