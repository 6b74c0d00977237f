#include "engine/core/Text.hpp"

#include "engine/core/Utf8.hpp"

namespace engine {

namespace {

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;                           // Latin-1 letters, not the division sign
    if (c >= 0x430 && c <= 0x44F) return c - 0x20; // а-я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50; // ѐ-џ, ё among them
    return c;
}

} // namespace

std::string to_upper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        if (std::optional<char32_t> c = decode_next(utf8, i)) {
            append_utf8(out, upper(*c));
        } else {
            out += utf8[start]; // not UTF-8: kept as it is
        }
    }
    return out;
}

} // namespace engine
