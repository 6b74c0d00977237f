/*
 * Converts between UTF-8 bytes and code points, refusing malformed sequences. Decoding moves
 * forward by at least one byte even on failure, so a loop over a text ends.
 */
#include "engine/core/Utf8.hpp"

namespace engine {

namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong ASCII, and leads above 0xF4 would pass U+10FFFF, so
    // both fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

// The lead byte is read without a bounds check, so `at` must be below text.size().
std::optional<char32_t> decode_next(std::string_view text, std::size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = sequence_length(lead);
    if (length == 0 || at + length > text.size()) {
        ++at;
        return std::nullopt;
    }
    // The shifted mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, giving 2; the loop
    // then adds six bits a byte: 0x82, then 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) valid = false;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 has well-formed bytes but decodes to 0, below the 0x800 a three-byte form must
    // reach, so it is refused.
    if (!valid || cp < smallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return cp;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(decode_next(text, i).value_or(replacement_character));
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace engine
