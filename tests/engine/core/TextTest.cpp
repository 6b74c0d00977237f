#include "engine/core/Text.hpp"

#include <gtest/gtest.h>

namespace {

struct UpperCase {
    const char* in;
    const char* out;
};

void PrintTo(const UpperCase& c, std::ostream* os) {
    *os << c.in;
}

class ToUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(ToUpper, LatinAndCyrillic) {
    EXPECT_EQ(engine::to_upper(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToUpper,
                         ::testing::Values(UpperCase{"Landing gears", "LANDING GEARS"},
                                           UpperCase{"шасси", "ШАССИ"},
                                           UpperCase{"ёжик и Юла", "ЁЖИК И ЮЛА"},
                                           UpperCase{"Хотели бы вы купить этот самолет ?",
                                                     "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
                                           UpperCase{"  is now available!", "  IS NOW AVAILABLE!"},
                                           UpperCase{"café ÷ 2", "CAFÉ ÷ 2"},
                                           UpperCase{"★ 3", "★ 3"}, // three-byte signs pass
                                           UpperCase{"a\xff"
                                                     "b",
                                                     "A\xff"
                                                     "B"})); // bad bytes pass

} // namespace
