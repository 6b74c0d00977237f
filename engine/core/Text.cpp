#include "engine/core/Text.hpp"

#include <cstdint>

namespace engine {

namespace {

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20; // Latin-1 letters, not the division sign
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;              // а-я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;              // ѐ-џ, ё among them
    return c;
}

// Length of the UTF-8 sequence starting with `lead`, or 0 if it cannot start one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string to_upper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = sequence_length(lead);
        // Only one- and two-byte letters change case here; copy everything else as it is.
        if (length == 2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            char32_t c = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            append(out, upper(c));
            i += 2;
        } else if (length == 1) {
            out += static_cast<char>(upper(lead));
            ++i;
        } else {
            out += utf8[i];
            ++i;
        }
    }
    return out;
}

} // namespace engine
