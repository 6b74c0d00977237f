/*
 * Checks colour construction from bytes and hex, componentwise arithmetic and lerp. Comparisons
 * are exact, without a tolerance.
 */
#include "engine/math/Color.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bytes are divided by 255, so 51 gives 0.2. Alpha is 1 unless given, and from_hex reads red from
// the highest of its three bytes.
TEST(Color, EightBitChannels) {
    EXPECT_EQ(Color::rgb(255, 128, 0), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(Color::rgb(0, 0, 0, 0), Color::clear());
    EXPECT_EQ(Color::rgb(51, 102, 153, 204), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Color::from_hex(0xFF8000), Color::rgb(255, 128, 0));
    EXPECT_EQ(Color::from_hex(0x00FF00), Color::green());
    EXPECT_EQ(Color::from_hex(0x336699), (Color{0.2f, 0.4f, 0.6f, 1}));
}

// Results are not clamped: two opaque colours add up to alpha 2, and subtracting them leaves alpha
// 0.
TEST(Color, ArithmeticActsOnAlphaToo) {
    EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::white() - Color::red(), (Color{0, 1, 1, 0}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(0.5f * Color::white(), Color::white() * 0.5f);
    EXPECT_EQ((Color{1, 0.5f, 0.25f, 1}) * (Color{0.5f, 0.5f, 0.5f, 0.5f}),
              (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

// A t of 2 acts as 1 and a t of -1 as 0.
TEST(Color, LerpClamps) {
    EXPECT_EQ(lerp(Color::black(), Color::white(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(lerp(Color::white(), Color::clear(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(lerp(Color::black(), Color::white(), -1.0f), Color::black());
}

} // namespace
} // namespace engine
