/*
 * Each function returns a gtest AssertionResult, so inside EXPECT_TRUE a failure prints the
 * streamed message and not just "false". Differences are checked component by component against an
 * absolute tolerance. Rotations have a function of their own because two quaternions of opposite
 * sign can mean the same turn.
 */
#pragma once

// Tolerant comparisons for the math tests, reporting both values on failure.

#include "engine/math/Mat4.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::test {

inline ::testing::AssertionResult is_near(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
    // The limit itself still passes. A NaN component fails, since comparing with NaN gives false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Not a distance: being off by the full tolerance on all three axes still passes.
inline ::testing::AssertionResult is_near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// q and -q are the same rotation, so either sign matches.
inline ::testing::AssertionResult same_rotation(Quat actual, Quat expected,
                                                float tolerance = 1e-5f) {
    // One sign applies to all four components together, so a quaternion with just some signs
    // flipped does not match.
    auto within = [&](float sign) {
        return std::fabs(actual.x - sign * expected.x) <= tolerance &&
               std::fabs(actual.y - sign * expected.y) <= tolerance &&
               std::fabs(actual.z - sign * expected.z) <= tolerance &&
               std::fabs(actual.w - sign * expected.w) <= tolerance;
    };
    if (within(1.0f) || within(-1.0f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
}

inline ::testing::AssertionResult is_near(const Mat4& actual, const Mat4& expected,
                                          float tolerance = 1e-5f) {
    // Storage goes by columns: index 14 is row 2, column 3. The message names the first element
    // that is off.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "element (row " << i % 4 << ", col " << i / 4 << ") is " << actual.m[i]
                   << ", expected " << expected.m[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::test
