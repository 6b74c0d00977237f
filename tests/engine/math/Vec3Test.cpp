#include "engine/math/Vec3.hpp"

#include "tests/engine/math/Near.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::is_near;

TEST(Vec3, CrossIsThePlainFormulaSoTheBasisIsLeftHanded) {
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
    EXPECT_EQ(dot(Vec3{1, 2, 3}, Vec3{4, -5, 6}), 12.0f);
}

TEST(Vec3, NormalizedKeepsZeroAtZero) {
    EXPECT_TRUE(is_near(Vec3{3, 0, 4}.normalized(), Vec3{0.6f, 0, 0.8f}));
    EXPECT_TRUE(is_near(Vec3{0, -1e-15f, 0}.normalized(), Vec3::down()));
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_EQ((Vec3{1e-20f, 0, 0}).normalized(), Vec3::zero());
}

TEST(Vec3, AngleInDegrees) {
    struct Case {
        Vec3 a, b;
        float expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f},
        {{1, 0, 0}, {-2, 0, 0}, 180.0f},
        {{1, 1, 0}, {3, 0, 0}, 45.0f},
        {{0, 0, 2}, {0, 0, 5}, 0.0f},
        {{0, 0, 0}, {0, 0, 5}, 0.0f},
        // 1e-4 rad: an arccosine of the float dot product would see 0 here.
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.005729578f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
        EXPECT_NEAR(angle(c.a, c.b), c.expected, c.expected * 1e-4f + 1e-6f);
    }
}

TEST(Vec3, ProjectOnPlaneTakesAnyLengthOfNormal) {
    EXPECT_TRUE(is_near(project_on_plane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    // v . n = 3, |n|^2 = 2: v - 1.5 n.
    EXPECT_TRUE(is_near(project_on_plane({1, 2, 3}, {1, 1, 0}), {-0.5f, 0.5f, 3}));
    EXPECT_EQ(project_on_plane({1, 2, 3}, Vec3::zero()), (Vec3{1, 2, 3}));
}

TEST(Vec3, LerpClampsAndMoveTowardsLandsOnTarget) {
    const Vec3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_EQ(lerp(a, b, 0.5f), (Vec3{5, 10, 15}));
    EXPECT_EQ(lerp(a, b, 1.5f), b);
    EXPECT_EQ(lerp(a, b, -1.0f), a);
    EXPECT_EQ(lerp_unclamped(a, b, 1.5f), (Vec3{15, 30, 45}));

    const Vec3 target{3, 4, 0};
    EXPECT_TRUE(is_near(move_towards(a, target, 2.0f), {1.2f, 1.6f, 0}));
    EXPECT_EQ(move_towards(a, target, 5.0f), target);
    EXPECT_EQ(move_towards(a, target, 50.0f), target);
    EXPECT_EQ(move_towards(target, target, 1.0f), target);
    EXPECT_FLOAT_EQ(distance(a, target), 5.0f);
}

TEST(Vec3, ComponentWiseHelpers) {
    EXPECT_EQ(scale({1, -2, 3}, {4, 5, -6}), (Vec3{4, -10, -18}));
    EXPECT_EQ(min({1, -2, 3}, {4, -5, -6}), (Vec3{1, -5, -6}));
    EXPECT_EQ(max({1, -2, 3}, {4, -5, -6}), (Vec3{4, -2, 3}));
}

TEST(Vec3, RotateTowardsLimitsTurnAndLengthChange) {
    struct Case {
        const char* what;
        Vec3 current, target;
        float max_radians, max_length_change;
        Vec3 expected;
    };
    const float thirty = pi / 6;
    const Case cases[] = {
        // 30 degrees from +X toward +Z; length 2 -> 2.5.
        {"both limited", {2, 0, 0}, {0, 0, 3}, thirty, 0.5f, {2.1650635f, 0, 1.25f}},
        {"length kept", {2, 0, 0}, {0, 0, 3}, thirty, 0.0f, {1.7320508f, 0, 1}},
        {"turn reached", {2, 0, 0}, {0, 0, 3}, pi, 0.5f, {0, 0, 2.5f}},
        {"length shrinks", {0, 0, 4}, {0, 3, 0}, thirty, 0.5f, {0, 1.75f, 3.0310889f}},
        // No plane between opposite directions: the turn is a yaw, toward the right.
        {"opposite", {0, 0, 1}, {0, 0, -1}, pi / 2, 0.0f, {1, 0, 0}},
        {"from zero", {0, 0, 0}, {0, 0, 3}, thirty, 1.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(is_near(rotate_towards(c.current, c.target, c.max_radians, c.max_length_change),
                            c.expected));
    }
    // Arriving gives the target itself, which direction times length would miss by an ulp.
    const Vec3 target{0.1f, 0.2f, 0.3f};
    EXPECT_EQ(rotate_towards({2, 0, 0}, target, pi, 10.0f), target);
}

// One step, T = 1, dt = 0.1, so e = 0.8189472 as in the scalar hand computation.
TEST(Vec3, SmoothDampClampsOnlyWhenTheStepPassesTheTargetAsAWhole) {
    // c = (-10, -1, 0), tmp = (rate + 2c) * 0.1 = (-2, 4.8, 0),
    // out = target + (c + tmp) e = (10 - 12e, 1 + 3.8e, 0), rate = (rate - 2 tmp) e = (4e, 40.4e,
    // 0). y passes its target, but (target - current) . (out - target) < 0: no clamp.
    Vec3 rate{0, 50, 0};
    Vec3 out = smooth_damp({0, 0, 0}, {10, 1, 0}, rate, 1.0f, 0.1f);
    EXPECT_TRUE(is_near(out, {0.1726341f, 4.1119992f, 0}));
    EXPECT_TRUE(is_near(rate, {3.2757887f, 33.085465f, 0}, 1e-4f));

    // Straight through the target: stops on it, rate zeroed.
    rate = {100, 0, 0};
    EXPECT_EQ(smooth_damp({0, 0, 0}, {1, 0, 0}, rate, 1.0f, 0.1f), (Vec3{1, 0, 0}));
    EXPECT_EQ(rate, Vec3::zero());
}

TEST(Vec3, PerpendicularPrefersUp) {
    struct Case {
        Vec3 v, expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},
        {{3, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}},
        {{0, -2, 0}, {1, 0, 0}},
        {{1, 1, 0}, {-0.70710677f, 0.70710677f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v);
        EXPECT_TRUE(is_near(perpendicular(c.v), c.expected));
    }
}

} // namespace
} // namespace engine
