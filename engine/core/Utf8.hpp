#pragma once
// UTF-8 decoding and encoding.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacement_character = 0xFFFD;

// The code point starting at text[at], advancing `at` past it; empty (and
// `at` past one byte) for a byte that does not start a valid sequence.
std::optional<char32_t> decode_next(std::string_view text, std::size_t& at);

// Code points of the text; each invalid byte becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

} // namespace engine
