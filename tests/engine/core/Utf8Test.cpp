/*
 * Checks that decoding replaces invalid UTF-8 with replacement characters and that encoding
 * restores valid text byte for byte.
 */
#include "engine/core/Utf8.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(decode_utf8("Я1"), (std::u32string{U'Я', U'1'}));
    EXPECT_EQ(decode_utf8("\xC0\xAF"),
              (std::u32string{replacement_character, replacement_character}));          // overlong
    EXPECT_EQ(decode_utf8("a\xD0"), (std::u32string{U'a', replacement_character}));     // cut short
    // Three bytes give three replacements, since the encoded surrogate is replaced byte by byte
    // and not as one character.
    EXPECT_EQ(decode_utf8("\xED\xA0\x80"), (std::u32string(3, replacement_character))); // surrogate
}

TEST(Utf8, EncodesWhatItDecodes) {
    // Characters of one, two, two, three and four bytes, to cover each UTF-8 length.
    std::string text = "a\u00e9\u0416\u2605\U0001F680";
    std::string again;
    for (char32_t c : decode_utf8(text))
        append_utf8(again, c);
    EXPECT_EQ(again, text);
}

} // namespace
