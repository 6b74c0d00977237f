/*
 * Runs a table of strings through printable(): control characters come out as visible escapes,
 * while UTF-8 text and a lone backslash stay as they are.
 */
#include "engine/core/Printable.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Printable, ControlCharactersAreEscapedAndEverythingElseKept) {
    struct Case {
        // These are std::string because a C string would end at the zero byte of the "a\0b" case.
        std::string text, shown;
    } cases[] = {
        {"plain: Level 1", "plain: Level 1"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"del\x7f", "del\\x7f"},
        {"Привет, ça va", "Привет, ça va"},
        {"back\\slash", "back\\slash"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::printable(c.text), c.shown) << c.shown;
}

} // namespace
