#pragma once
// UTF-8 text helpers.

#include <string>
#include <string_view>

namespace engine {

// Upper case for Latin and Cyrillic letters (a-z, à-þ, а-я, ѐ-џ); other code
// points, and bytes that are not valid UTF-8, pass through unchanged.
std::string to_upper(std::string_view utf8);

} // namespace engine
