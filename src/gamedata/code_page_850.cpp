/*
 * Converts text between UTF-8 and code page 850 through one 128-entry table that holds the Unicode
 * value of each byte 0x80 to 0xFF. Bytes below 0x80 pass through unchanged in both directions.
 * Decoding UTF-8 assembles each sequence into a code point and searches the table for it. Encoding
 * indexes the table by the byte and writes two or three UTF-8 bytes.
 */
#include "gamedata/code_page_850.h"

#include <array>
#include <cstdint>

namespace halvrost {

namespace {

// The Unicode value of each byte 0x80 to 0xFF; the values are distinct, so one table serves
// both directions.
constexpr std::array<char32_t, 128> high_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// A linear search over the 128 entries, which can match at most once because the values are
// distinct. A value with no entry gives '?'; this includes every four-byte code point, since no
// table value reaches 0x10000.
char cp850_byte_for(char32_t value) {
    if (value < 0x80) return static_cast<char>(value);
    for (std::size_t i = 0; i < high_half.size(); ++i)
        if (high_half[i] == value) return static_cast<char>(0x80 + i);
    return '?';
}

// Length of the sequence a lead byte starts, or 0 when the byte cannot start one.
std::size_t sequence_length(std::uint8_t lead) {
    // These are the lead patterns 110xxxxx, 1110xxxx and 11110xxx. Continuation bytes (10xxxxxx)
    // and bytes 0xF8 to 0xFF give 0.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::string utf8_to_cp850(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = sequence_length(lead);
        // A lead byte whose sequence would run past the end of the text counts as cut off. Here i
        // is below the size, so the subtraction cannot wrap.
        if (length == 0 || length > text.size() - i) {
            out += '?';
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9, value starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9, which
        // is then looked up.
        char32_t value = lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length && valid; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Moving on by one byte means the byte that broke the sequence is read again as the
            // start of the next one.
            ++i;
            continue;
        }
        out += cp850_byte_for(value);
        i += length;
    }
    return out;
}

std::string cp850_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const char32_t value = high_half[byte - 0x80];
        // Every table value is below 0x10000, so two or three bytes cover all of them. For
        // example, 0x2500 gives E2 94 80.
        if (value < 0x800) {
            out += static_cast<char>(0xC0 | (value >> 6));
        } else {
            out += static_cast<char>(0xE0 | (value >> 12));
            out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
    return out;
}

}  // namespace halvrost
