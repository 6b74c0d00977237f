/*
 * Escapes control bytes one by one and copies bytes from 0x80 up as they are, which keeps UTF-8
 * sequences whole.
 */
#include "engine/core/Printable.hpp"

namespace engine {

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // High nibble first, then the low one: byte 0x1b comes out as \x1b.
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 15];
        }
    }
    return out;
}

} // namespace engine
