#pragma once
// Text from a file or an argument made safe for a terminal: control
// characters (a newline, an escape sequence) are shown escaped, never sent raw.

#include <string>
#include <string_view>

namespace engine {

// "\n", "\r", "\t" and "\xNN" for the other control bytes (below 0x20 and 0x7f);
// everything else, UTF-8 included, is kept.
std::string printable(std::string_view text);

} // namespace engine
