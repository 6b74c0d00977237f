/*
 * Checks quaternion construction, conversion, products and interpolation against turns that can be
 * worked out by hand. Many tests loop over a table of cases, with SCOPED_TRACE naming the failing
 * row. Rotations are mostly compared with same_rotation, which accepts either sign; exact equality
 * is kept for results that must come back as a precise value.
 */
#include "engine/math/Quat.hpp"

#include "tests/engine/math/Near.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::is_near;
using test::same_rotation;

// A turn in degrees about the up axis; positive turns right. With one axis the expected angles can
// be added up by eye.
Quat yaw(float degrees) {
    return Quat::angle_axis(degrees, Vec3::up());
}

// Negative angles come back with 360 added, so -80 becomes 280. The pitches stay inside -90 to 90,
// where the three angles are unique; beyond that another triple could describe the same rotation.
TEST(Quat, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{-30, 200, 45}, {330, 200, 45}},
        {{0, 90, -90}, {0, 90, 270}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-80, -10, -170}, {280, 350, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler" << c.in);
        EXPECT_TRUE(is_near(Quat::euler(c.in).euler_angles(), c.out, 1e-3f));
    }
}

// A hair below zero must not come back as 360 (it rounds to exactly that when wrapped).
TEST(Quat, EulerAnglesNeverReturn360) {
    // Floats near 360 are about 0.00003 apart, so 360 - 0.00001 has no float of its own and rounds
    // to 360.
    const Vec3 cases[] = {{-1e-5f, 0, 0}, {0, -1e-5f, 0}, {0, 0, -1e-5f}};
    for (Vec3 c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler" << c);
        Vec3 e = Quat::euler(c).euler_angles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Quat, PositiveAnglesLowerTheNoseTurnRightAndRollLeft) {
    struct Case {
        const char* what;
        Vec3 euler, v, expected;
    };
    // The last two rows tell the orders apart. Pitch first sends forward down, and yaw leaves down
    // alone; yaw first would end at right. Roll first lifts right to up, and pitch brings up to
    // forward; pitch first would end at up.
    const Case cases[] = {
        {"pitch lowers the nose", {90, 0, 0}, Vec3::forward(), Vec3::down()},
        {"yaw turns right", {0, 90, 0}, Vec3::forward(), Vec3::right()},
        {"yaw takes the right wing back", {0, 90, 0}, Vec3::right(), Vec3::back()},
        {"roll lifts the right wing", {0, 0, 90}, Vec3::right(), Vec3::up()},
        // Order: Z first, then X, then Y.
        {"pitch before yaw", {90, 90, 0}, Vec3::forward(), Vec3::down()},
        {"roll before pitch", {90, 0, 90}, Vec3::right(), Vec3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(is_near(Quat::euler(c.euler) * c.v, c.expected));
    }
}

// The product has w = s * s = 0.5 and a z of -0.5 from the cross product of the two axes. Swapping
// the factors would flip that z.
TEST(Quat, HamiltonProductAndAngleAxisByHand) {
    // (0, s, 0, s) * (s, 0, 0, s) with s^2 = 1/2.
    EXPECT_TRUE(same_rotation(yaw(90) * Quat::angle_axis(90, Vec3::right()),
                              Quat{0.5f, 0.5f, -0.5f, 0.5f}));
    // The axis is normalised first, so its length of 5 has no effect. 0.7071 is the sine and
    // cosine of half the angle, 45 degrees.
    EXPECT_TRUE(
        same_rotation(Quat::angle_axis(90, {0, 5, 0}), Quat{0, 0.70710677f, 0, 0.70710677f}));
    // A zero axis has no direction to turn about and gives identity.
    EXPECT_EQ(Quat::angle_axis(90, Vec3::zero()), Quat::identity());
}

// The length of forward doesn't matter, and a zero forward gives identity.
TEST(Quat, LookRotation) {
    struct Case {
        const char* what;
        Vec3 forward, up;
        Quat expected;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 1}, {0, 1, 0}, Quat::identity()},
        {"right, any length", {5, 0, 0}, {0, 1, 0}, Quat::euler(0, 90, 0)},
        {"half right", {1, 0, 1}, {0, 1, 0}, Quat::euler(0, 45, 0)},
        {"behind", {0, 0, -1}, {0, 1, 0}, Quat::euler(0, 180, 0)},
        {"diving 45", {0, -1, 1}, {0, 1, 0}, Quat::euler(45, 0, 0)},
        // up is only a hint: the top stays at right angles to the nose.
        {"slanted up", {0, 0, 1}, {0, 1, 1}, Quat::identity()},
        {"top to the right", {0, 0, 1}, {1, 0, 0}, Quat::euler(0, 0, -90)},
        // Parallel to up: the shortest turn from +Z.
        {"straight up", {0, 1, 0}, {0, 1, 0}, Quat::euler(-90, 0, 0)},
        {"straight down", {0, -2, 0}, {0, 1, 0}, Quat::euler(90, 0, 0)},
        {"zero", {0, 0, 0}, {0, 1, 0}, Quat::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_rotation(Quat::look_rotation(c.forward, c.up), c.expected));
    }
    // Leaving out up gives the same result as the diving case above, which passes (0, 1, 0).
    EXPECT_TRUE(same_rotation(Quat::look_rotation({0, -1, 1}), Quat::euler(45, 0, 0)));
}

// Any rotation is the look rotation of its own nose and top. Large turns about each axis in
// turn lead with a different component, so every branch of the matrix-to-quaternion step runs.
TEST(Quat, LookRotationRecoversTheRotationOfItsAxes) {
    // At 30 degrees w is the largest component. Near 180 it almost vanishes, cos 85 = 0.087 for
    // the 170 degree turn, so the axis's largest part leads.
    const Quat rotations[] = {
        Quat::euler(-30, 200, 45),
        Quat::angle_axis(30, {1, 2, 3}),
        Quat::angle_axis(160, {1, 0.2f, 0.1f}),
        Quat::angle_axis(-150, {0.1f, 1, 0.3f}),
        Quat::angle_axis(170, {0.2f, -0.1f, 1}),
        Quat::angle_axis(179, {-1, 1, 1}),
    };
    for (Quat q : rotations) {
        SCOPED_TRACE(::testing::Message() << q);
        EXPECT_TRUE(same_rotation(Quat::look_rotation(q * Vec3::forward(), q * Vec3::up()), q));
    }
}

// Lengths are ignored, as the rows with 2, 3 and 5 show. For opposite directions many axes give an
// equally short half turn, so the expected values pin down which one is picked.
TEST(Quat, FromToRotationIsTheShortestTurn) {
    struct Case {
        const char* what;
        Vec3 from, to;
        Quat expected;
    };
    const Case cases[] = {
        {"same", {0, 0, 1}, {0, 0, 2}, Quat::identity()},
        {"quarter yaw", {0, 0, 1}, {3, 0, 0}, Quat::euler(0, 90, 0)},
        {"nose up", {0, 0, 5}, {0, 3, 0}, Quat::euler(-90, 0, 0)},
        // Opposite: about perpendicular(from), a yaw where there is one.
        {"turn about", {0, 0, 1}, {0, 0, -1}, Quat{0, 1, 0, 0}},
        {"upside down", {0, 1, 0}, {0, -1, 0}, Quat{1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_rotation(Quat::from_to_rotation(c.from, c.to), c.expected));
    }
}

TEST(Quat, InverseAndNormalized) {
    const Quat q = Quat::euler(-30, 200, 45);
    const Vec3 v{1, -2, 3};
    EXPECT_TRUE(is_near(q.inverse() * (q * v), v));
    EXPECT_TRUE(same_rotation(q * q.inverse(), Quat::identity()));
    // Not only the conjugate: scaled by the squared norm.
    EXPECT_EQ((Quat{0, 0, 0, 2}).inverse(), (Quat{0, 0, 0, 0.5f}));
    // The squared norm is 1 + 4 + 9 + 16 = 30, so the conjugate (-1, -2, -3, 4) is divided by 30.
    EXPECT_TRUE(same_rotation((Quat{1, 2, 3, 4}).inverse(),
                              Quat{-1 / 30.0f, -2 / 30.0f, -3 / 30.0f, 4 / 30.0f}, 1e-7f));
    // A zero quaternion has no inverse; identity comes back in its place, as it does from
    // normalized.
    EXPECT_EQ((Quat{0, 0, 0, 0}).inverse(), Quat::identity());

    EXPECT_EQ((Quat{0, 0, 0, 2}).normalized(), Quat::identity());
    EXPECT_EQ((Quat{1, 1, 1, 1}).normalized(), (Quat{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Quat{0, 0, 0, 0}).normalized(), Quat::identity());
}

TEST(Quat, AngleBetweenRotations) {
    struct Case {
        Quat a, b;
        float expected;
    };
    const Quat q = Quat::euler(-30, 200, 45);
    // Yaws of 10 and 350 are 20 degrees apart the short way round. A quaternion and its negative
    // give 0, and so does one of length 3 against identity. For 0.01 degrees the cosine of the
    // half angle rounds to 1 in float, so an arccosine of it would give 0.
    const Case cases[] = {
        {Quat::identity(), yaw(90), 90.0f},
        {yaw(10), yaw(350), 20.0f},
        {q, Quat{-q.x, -q.y, -q.z, -q.w}, 0.0f},
        {Quat::identity(), Quat{0, 0, 0, 3}, 0.0f},
        {Quat::identity(), Quat::euler(0, 0, 180), 180.0f},
        {q, q * Quat::euler(25, 0, 0), 25.0f},
        // Small angles keep their precision.
        {Quat::identity(), yaw(0.01f), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " to " << c.b);
        // The allowed error grows with the angle: about 0.0001 degrees near zero and 0.018 at 180.
        EXPECT_NEAR(angle(c.a, c.b), c.expected, c.expected * 1e-4f + 1e-4f);
    }
}

TEST(Quat, SlerpTakesTheShorterArcAtConstantSpeed) {
    struct Case {
        const char* what;
        Quat a, b;
        float t;
        Quat expected;
    };
    // Constant speed means a quarter of t is a quarter of the angle, 22.5 of 90 degrees. A yaw of
    // 270 is reached the short way as -90, so halfway is -45.
    const Case cases[] = {
        {"start", yaw(10), yaw(80), 0.0f, yaw(10)},
        {"end", yaw(10), yaw(80), 1.0f, yaw(80)},
        {"half", Quat::identity(), yaw(90), 0.5f, yaw(45)},
        {"quarter", Quat::identity(), yaw(90), 0.25f, yaw(22.5f)},
        {"shorter arc", Quat::identity(), yaw(270), 0.5f, yaw(-45)},
        {"t clamped high", Quat::identity(), yaw(90), 1.5f, yaw(90)},
        {"t clamped low", Quat::identity(), yaw(90), -0.5f, Quat::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_rotation(slerp(c.a, c.b, c.t), c.expected, 1e-6f));
    }
    // Half of 0.01 degrees, through the straight-line fallback: (0, sin 0.0025 deg, 0, cos).
    EXPECT_TRUE(same_rotation(slerp(Quat::identity(), yaw(0.01f), 0.5f),
                              Quat{0, 4.3633231e-5f, 0, 1}, 1e-9f));
    // Without the clamp t carries on past either end: 1.5 * 60 = 90 and -0.5 * 60 = -30.
    EXPECT_TRUE(same_rotation(slerp_unclamped(Quat::identity(), yaw(60), 1.5f), yaw(90)));
    EXPECT_TRUE(same_rotation(slerp_unclamped(Quat::identity(), yaw(60), -0.5f), yaw(-30)));
}

// A quarter of the way by normalised lerp from identity to a 90 degree yaw:
// normalise((0, 0, 0, 0.75) + 0.25 (0, s, 0, s)) = (0, 0.1873655, 0, 0.9822903), a yaw of
// 21.6 degrees where slerp gives 22.5.
TEST(Quat, LerpIsNormalisedOnTheShorterArc) {
    EXPECT_TRUE(same_rotation(lerp(Quat::identity(), yaw(90), 0.25f),
                              Quat{0, 0.18736555f, 0, 0.98229026f}, 1e-6f));
    // Halfway is the one point between the ends where this agrees with slerp, by symmetry, so a
    // plain yaw of -45 can be expected.
    EXPECT_TRUE(same_rotation(lerp(Quat::identity(), yaw(270), 0.5f), yaw(-45), 1e-6f));
    // t is clamped, so 3 gives the end rotation.
    EXPECT_TRUE(same_rotation(lerp(Quat::identity(), yaw(90), 3.0f), yaw(90), 1e-6f));
}

TEST(Quat, RotateTowardsByAtMostTheLimit) {
    struct Case {
        const char* what;
        Quat from, to;
        float max_degrees;
        Quat expected;
    };
    // The limit is in degrees and the turn takes the shorter way, so heading for 270 from 0 goes
    // to -30. A limit of 0 stays at the start.
    const Case cases[] = {
        {"limited", Quat::identity(), yaw(90), 30.0f, yaw(30)},
        {"back", yaw(90), Quat::identity(), 30.0f, yaw(60)},
        {"shorter arc", Quat::identity(), yaw(270), 30.0f, yaw(-30)},
        {"no turn", yaw(20), yaw(90), 0.0f, yaw(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_rotation(rotate_towards(c.from, c.to, c.max_degrees), c.expected));
    }
    // Reaching the target gives the target itself, so per-frame turns settle exactly.
    const Quat to = Quat::euler(-30, 200, 45);
    // Compared with exact equality, sign included. No two rotations are more than 180 degrees
    // apart, so this limit always reaches the target.
    EXPECT_EQ(rotate_towards(Quat::identity(), to, 180.0f), to);
}

} // namespace
} // namespace engine
