/*
 * Checks to_upper on UTF-8 text: Latin and Cyrillic letters are raised, while signs and invalid
 * bytes pass through unchanged.
 */
#include "engine/core/Text.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace {

struct UpperCase {
    const char* name;
    const char* in;
    const char* out;
    friend void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.name; }
};

class ToUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(ToUpper, LatinAndCyrillic) {
    EXPECT_EQ(engine::to_upper(GetParam().in), GetParam().out);
}

// Several cases sit where a simple offset breaks. Most Cyrillic capitals are 0x20 below their
// small letters, but Ё (U+0401) is 0x50 below ё (U+0451). The sign ÷ (U+00F7) lies among the small
// accented letters, where taking off 0x20 would turn it into ×. In UTF-8 ш is D1 88 and Ш is D0
// A8, so the lead byte changes too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUpper,
    ::testing::Values(UpperCase{"latin", "Landing gears", "LANDING GEARS"},
                      UpperCase{"cyrillic", "шасси", "ШАССИ"},
                      UpperCase{"yoAndYu", "ёжик и Юла", "ЁЖИК И ЮЛА"},
                      UpperCase{"question", "Хотели бы вы купить этот самолет ?",
                                "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
                      UpperCase{"leadingSpaces", "  is now available!", "  IS NOW AVAILABLE!"},
                      UpperCase{"accentAndSign", "café ÷ 2", "CAFÉ ÷ 2"},
                      UpperCase{"threeByteSign", "★ 3", "★ 3"}, // three-byte signs pass
                      UpperCase{"badBytes",
                                "a\xff"
                                "b",
                                "A\xff"
                                "B"}), // bad bytes pass
    CaseName{});

} // namespace
