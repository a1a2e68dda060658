#pragma once
// The built-in pixel font of the title list: one glyph per capital letter of the two titles. A
// glyph row is text: '#' a main pixel, '+' a shade pixel, anything else transparent.

#include <array>
#include <cstdint>
#include <string_view>

namespace halvrost {

inline constexpr std::int32_t title_glyph_rows = 10;
inline constexpr std::int32_t title_missing_glyph_width = 8;
inline constexpr std::int32_t title_glyph_gap = 2;

struct TitleGlyph {
    char character = 0;
    std::array<std::string_view, title_glyph_rows> rows{};

    std::int32_t width() const { return static_cast<std::int32_t>(rows[0].size()); }
};

// The glyph of the character, or null when the font has none.
const TitleGlyph* title_glyph(char character);

// The sum of the glyph widths (8 for a character without a glyph) and 2 for each gap between
// characters.
std::int32_t title_text_width(std::string_view text);

}  // namespace halvrost
