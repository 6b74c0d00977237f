#include "engine/math/Scalar.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Scalar, LerpClampsTAndInverseLerpClampsTheResult) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerp_unclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(lerp_unclamped(0.0f, 10.0f, -1.0f), -10.0f);

    EXPECT_FLOAT_EQ(inverse_lerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(inverse_lerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverse_lerp(10.0f, 20.0f, 25.0f), 1.0f);
    EXPECT_FLOAT_EQ(inverse_lerp(10.0f, 20.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(inverse_lerp(5.0f, 5.0f, 5.0f), 0.0f);

    EXPECT_FLOAT_EQ(clamp(-3.0f, -2.0f, 4.0f), -2.0f);
    EXPECT_FLOAT_EQ(clamp(5.0f, -2.0f, 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(clamp01(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(clamp01(1.5f), 1.0f);
}

// The afterburner ramps f toward 1.05 by 2.8 % a frame; its full thrust (f > 1) must come on
// at frame 108, which depends on lerp rounding as a + (b - a) * t does.
TEST(Scalar, AfterburnerRampFirstExceedsOneAtStep108) {
    float f = 0.0f;
    float by_formula = 0.0f;
    int step = 0;
    while (f <= 1.0f && step < 1000) {
        f = lerp(f, 1.05f, 0.028f);
        by_formula = by_formula + 0.028f * (1.05f - by_formula);
        ++step;
        ASSERT_EQ(f, by_formula) << "at step " << step;
    }
    EXPECT_EQ(step, 108);
}

// Five hits of 0.2 on an armour of 1 leave 2^-25 in float, not zero: the aircraft survives.
TEST(Scalar, FloatArmourKeepsItsRoundingResidue) {
    float armour = 1.0f;
    for (int hit = 0; hit < 5; ++hit)
        armour -= 0.2f;
    EXPECT_EQ(armour, std::ldexp(1.0f, -25));
    EXPECT_FLOAT_EQ(armour, 2.98023224e-8f);
    EXPECT_FALSE(approximately(armour, 0.0f));
}

TEST(Scalar, RepeatAndPingPongWrapNegativesToo) {
    struct Case {
        float t, length, repeated, bounced;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {1.0f, 3.0f, 1.0f, 1.0f},        {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {6.0f, 3.0f, 0.0f, 0.0f},        {7.5f, 3.0f, 1.5f, 1.5f},
        {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},       {-3.0f, 3.0f, 0.0f, 3.0f},
        {-7.5f, 3.0f, 1.5f, 1.5f}, {370.0f, 360.0f, 10.0f, 350.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << ", length " << c.length);
        EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.repeated);
        EXPECT_FLOAT_EQ(ping_pong(c.t, c.length), c.bounced);
    }
}

TEST(Scalar, MoveTowardsStopsExactlyOnTarget) {
    struct Case {
        float current, target, max_delta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {10.0f, 0.0f, 3.0f, 7.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
        {0.0f, 3.0f, 3.0f, 3.0f},  {5.0f, 5.0f, 1.0f, 5.0f},  {-2.0f, -8.0f, 2.5f, -4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.current << " -> " << c.target << " by " << c.max_delta);
        EXPECT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected);
    }
}

TEST(Scalar, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float a, b, expected;
    };
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},   {0.0f, 190.0f, -170.0f},
        {720.0f, 30.0f, 30.0f},  {45.0f, -45.0f, -90.0f},  {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {-400.0f, 400.0f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(delta_angle(c.a, c.b), c.expected, 1e-4f);
    }
}

// One step from 0 toward 10, T = 1, dt = 0.1 and no rate:
// omega = 2, k = 0.2, e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189472,
// c = -10, tmp = (0 + 2 * -10) * 0.1 = -2, rate = (0 - 2 * -2) * e = 4e,
// out = 10 + (-10 - 2) * e = 10 - 12e.
TEST(Scalar, SmoothDampOneStepByHand) {
    float rate = 0.0f;
    float out = smooth_damp(0.0f, 10.0f, rate, 1.0f, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(rate, 3.2757887f, 1e-5f);

    // A zero smoothing time counts as 0.0001: omega = 20000, k = 400 at dt = 0.02,
    // e = 1 / (1 + 400 + 76800 + 15040000), tmp = -400, out = 1 - 401e, rate = 8e6 * e.
    rate = 0.0f;
    out = smooth_damp(0.0f, 1.0f, rate, 0.0f, 0.02f);
    EXPECT_NEAR(out, 0.9999735f, 1e-6f);
    EXPECT_NEAR(rate, 0.5291985f, 1e-5f);
}

TEST(Scalar, SmoothDampLandsOnTargetInsteadOfOvershooting) {
    struct Case {
        const char* what;
        float current, target, rate, expected_out, expected_rate;
    };
    // From 0 toward 1 at a rate of 100: c = -1, tmp = 9.8, out = 1 + 8.8e > 1.
    // Resting on the target with a rate: no distance, no sign, so it is not an overshoot:
    // tmp = -0.1, rate = (-1 + 0.2) * e, out = 5 - 0.1e.
    const Case cases[] = {
        {"from below", 0.0f, 1.0f, 100.0f, 1.0f, 0.0f},
        {"from above", 2.0f, 1.0f, -100.0f, 1.0f, 0.0f},
        {"already there", 5.0f, 5.0f, -1.0f, 4.9181053f, -0.6551578f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float rate = c.rate;
        EXPECT_NEAR(smooth_damp(c.current, c.target, rate, 1.0f, 0.1f), c.expected_out, 1e-5f);
        EXPECT_NEAR(rate, c.expected_rate, 1e-5f);
    }
}

TEST(Scalar, RoundHalfEven) {
    struct Case {
        double v, expected;
    };
    const Case cases[] = {{0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0}, {-0.5, -0.0},
                          {-1.5, -2.0}, {-2.5, -2.0}, {2.4, 2.0}, {2.6, 3.0}};
    for (const Case& c : cases)
        EXPECT_EQ(round_half_even(c.v), c.expected) << c.v;
}

TEST(Scalar, RoundToHundredthWorksInDoubleWithHalvesToEven) {
    struct Case {
        float v, expected;
    };
    const Case cases[] = {
        // Exact binary halves: ties go to the even hundredth.
        {0.125f, 0.12f},
        {0.375f, 0.38f},
        {0.625f, 0.62f},
        {-0.125f, -0.12f},
        {2.5f, 2.5f},
        // 0.175f is 0.17499999701...; times 100 in float would round to 17.5 and then up to
        // 18, but in double it stays below the half.
        {0.175f, 0.17f},
        // 0.135f is 0.13500000536...: above the half.
        {0.135f, 0.14f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_to_hundredth(c.v), c.expected) << c.v;
}

TEST(Scalar, ApproximatelyIsRelative) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.001f, false},        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {1e-3f, 1.0000005e-3f, true}, {1e-3f, 1.00001e-3f, false},
        {0.0f, 0.0f, true},         {0.0f, -0.0f, true},          {0.0f, 1e-30f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

} // namespace
} // namespace engine
