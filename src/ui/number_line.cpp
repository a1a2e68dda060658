/*
 * Fills a translated number line without ever handing outside text to printf. The text is scanned
 * by hand: each '%' is either an escaped '%%' or must start one whole-number conversion, and the
 * number is formatted here. The translation is tried first, then the English text. If neither
 * fills, the English text is returned as it is, and the result is then cut to the line limit.
 */
#include "ui/number_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "gamedata/languages.h"

namespace halvrost {

namespace {

struct Conversion {
    bool zero_pad = false;
    bool left = false;
    std::size_t width = 0;
};

// Reads the conversion after a '%' at `at` (which points past the '%'); none when it is not a
// whole-number conversion. Moves `at` past it.
std::optional<Conversion> read_conversion(std::string_view text, std::size_t& at) {
    Conversion c;
    // Flags may repeat and mix; when both are present, '-' wins over '0' because formatted checks
    // left alignment first.
    for (; at < text.size() && (text[at] == '0' || text[at] == '-'); ++at) (text[at] == '0' ? c.zero_pad : c.left) = true;
    // The width is capped at the line limit as it is read, so a long run of digits can neither
    // overflow nor ask for a huge pad.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        c.width = std::min<std::size_t>(c.width * 10 + static_cast<std::size_t>(text[at] - '0'), number_line_limit);
    while (at < text.size() && (text[at] == 'l' || text[at] == 'h')) ++at;
    if (at >= text.size() || (text[at] != 'd' && text[at] != 'i' && text[at] != 'u')) return std::nullopt;
    ++at;
    return c;
}

std::string formatted(std::int64_t value, Conversion c) {
    // Negating value + 1 and then adding 1 as unsigned gives the magnitude even for the smallest
    // int64 value, whose plain negation would overflow.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<std::uint64_t>(value));
    const std::string sign = value < 0 ? "-" : "";
    const std::size_t used = digits.size() + sign.size();
    // With -5 and width 4, zero padding gives "-005", left alignment gives "-5  ", and neither
    // flag gives "  -5".
    if (used >= c.width) return sign + digits;
    const std::size_t pad = c.width - used;
    if (c.left) return sign + digits + std::string(pad, ' ');
    if (c.zero_pad) return sign + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + sign + digits;
}

// The text with the number in place of its one conversion, or none.
std::optional<std::string> filled(std::string_view text, std::int64_t value) {
    std::string out;
    int conversions = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (at < text.size() && text[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const std::optional<Conversion> conversion = read_conversion(text, at);
        // A second conversion fails the whole text rather than filling it twice.
        if (!conversion || ++conversions > 1) return std::nullopt;
        out += formatted(value, *conversion);
    }
    // Text with no conversion at all also fails, so the number is never silently dropped.
    if (conversions != 1) return std::nullopt;
    return out;
}

}  // namespace

std::string number_line(const char* english, std::int64_t value) {
    std::optional<std::string> line = filled(translate(english), value);
    if (!line) line = filled(english, value);
    std::string out = line.value_or(english);
    if (out.size() > number_line_limit) out.resize(number_line_limit);
    return out;
}

}  // namespace halvrost
