#pragma once
// UTF-8 decoding for text layout.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacement_character = 0xFFFD;

// Code points of the text; each invalid byte becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);

} // namespace engine
