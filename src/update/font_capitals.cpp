/*
 * Converts UTF-8 text into capitals the bitmap font can draw. ASCII bytes go through append_ascii.
 * Longer sequences are decoded by hand into a code point, which is then looked up in a table of
 * ranges. An invalid sequence produces unknown_mark and costs just one byte of input.
 */
#include "update/font_capitals.h"

#include <cstdint>

namespace halvrost {

namespace {

constexpr char unknown_mark = '?';

struct CodePointRange {
    char32_t first;
    char32_t last;
    std::string_view text;
};

// The ranges are checked in order and the first match wins. Each range maps all of its code points
// to one text; for example, 0x00C0 to 0x00C5 all become "A".
constexpr CodePointRange font_forms[] = {
    {0x00C0, 0x00C5, "A"},   {0x00E0, 0x00E5, "A"},   {0x00C6, 0x00C6, "AE"},  {0x00E6, 0x00E6, "AE"},
    {0x00C7, 0x00C7, "C"},   {0x00E7, 0x00E7, "C"},   {0x00C8, 0x00CB, "E"},   {0x00E8, 0x00EB, "E"},
    {0x00CC, 0x00CF, "I"},   {0x00EC, 0x00EF, "I"},   {0x00D1, 0x00D1, "N"},   {0x00F1, 0x00F1, "N"},
    {0x00D2, 0x00D6, "O"},   {0x00D8, 0x00D8, "O"},   {0x00F2, 0x00F6, "O"},   {0x00F8, 0x00F8, "O"},
    {0x00D9, 0x00DC, "U"},   {0x00F9, 0x00FC, "U"},   {0x00DD, 0x00DD, "Y"},   {0x00FD, 0x00FD, "Y"},
    {0x00FF, 0x00FF, "Y"},   {0x0178, 0x0178, "Y"},   {0x00DF, 0x00DF, "SS"},  {0x0152, 0x0153, "OE"},
    {0x00A0, 0x00A0, " "},   {0x202F, 0x202F, " "},   {0x00AB, 0x00AB, "\""},  {0x00BB, 0x00BB, "\""},
    {0x201C, 0x201D, "\""},  {0x2013, 0x2014, "-"},   {0x2018, 0x2019, "'"},   {0x2026, 0x2026, "..."},
};

std::string_view font_form(char32_t code_point) {
    for (const CodePointRange& range : font_forms) {
        if (code_point >= range.first && code_point <= range.last) return range.text;
    }
    // A code point found in no range becomes the same character as unknown_mark.
    return "?";
}

// The length of the sequence a lead byte starts, or 0 for a byte that starts none.
std::size_t sequence_length(std::uint8_t lead) {
    // Bytes 0xF8 to 0xFF also report 4, and continuation bytes 0x80 to 0xBF report 0, because they
    // cannot start a sequence.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 0;
}

bool is_continuation(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }

void append_ascii(std::string& out, char c) {
    if (c == '\r') return;
    if (c == '\t') c = ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out += c;
}

}  // namespace

std::string to_font_capitals(std::string_view utf8) {
    // Indexed by sequence length, this gives the mask for the value bits in the lead byte. The
    // entries at indexes 0 and 1 are never used for a valid sequence.
    constexpr std::uint8_t value_bits_of_lead[] = {0, 0, 0x1F, 0x0F, 0x07};
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[at]);
        if (lead < 0x80) {
            append_ascii(out, utf8[at++]);
            continue;
        }
        const std::size_t length = sequence_length(lead);
        // Requiring at + length to fit inside the input keeps the loop below from reading past the
        // end.
        bool valid = length != 0 && at + length <= utf8.size();
        // Worked example: "é" is C3 A9. The lead 0xC3 & 0x1F gives 0x03, then (0x03 << 6) | (0xA9
        // & 0x3F) gives 0xE9, which falls in the 0x00E8 to 0x00EB range and becomes "E".
        char32_t code_point = lead & value_bits_of_lead[length];
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto next = static_cast<std::uint8_t>(utf8[at + i]);
            valid = is_continuation(next);
            code_point = (code_point << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += unknown_mark;
            // Advancing one byte makes the bytes that follow get read again, each as a sequence of
            // its own.
            ++at;
            continue;
        }
        out += font_form(code_point);
        at += length;
    }
    return out;
}

}  // namespace halvrost
