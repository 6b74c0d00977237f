/*
 * Streams one value of each math type and compares the exact text, including separators and the
 * RGBA prefix of colours.
 */
#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

// Uses a fresh stream with default formatting, which drops trailing zeros, so 1.0f prints as 1.
template <typename T>
std::string printed(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

// Failing tests print these, so they must show every component.
TEST(Print, ShowsEveryComponent) {
    EXPECT_EQ(printed(Vec2{1, -2.5f}), "(1, -2.5)");
    EXPECT_EQ(printed(Vec3{1, -2.5f, 3}), "(1, -2.5, 3)");
    EXPECT_EQ(printed(Vec4{1, -2.5f, 3, 0.25f}), "(1, -2.5, 3, 0.25)");
    EXPECT_EQ(printed(Quat{0, 0.5f, 0, -1}), "(0, 0.5, 0, -1)");
    EXPECT_EQ(printed(Color{1, 0.5f, 0, 0.25f}), "RGBA(1, 0.5, 0, 0.25)");
}

} // namespace
} // namespace engine
