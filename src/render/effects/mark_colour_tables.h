#pragma once
// Colour tables that recolour an 8-bit picture through its own palette: shades, tints and fixed
// colours, each mapping every palette index to the nearest palette colour of the wanted one. The
// palette's cycling colours 1-14 always map to themselves and are never chosen.

#include <array>
#include <cstdint>

#include "gamedata/palette.h"

namespace halvrost {

using ColourTable = std::array<std::uint8_t, 256>;

// The twelve tables of the marks, one per colour code.
inline constexpr std::size_t mark_table_count = 12;
using MarkTables = std::array<ColourTable, mark_table_count>;

inline constexpr std::uint8_t first_cycling_colour = 1;
inline constexpr std::uint8_t last_cycling_colour = 14;
constexpr bool is_cycling_colour(std::uint32_t c) { return c >= first_cycling_colour && c <= last_cycling_colour; }

struct PaletteRgb {
    std::int32_t r = 0, g = 0, b = 0;
};

// The index among 0 and 15..254 with the least 2*dr^2 + 4*dg^2 + 3*db^2; the lowest index wins a tie.
// Never 1..14 and never 255.
std::uint8_t nearest_colour(const Palette& palette, PaletteRgb colour);

// Each colour scaled to `percent` of its components (integer division).
ColourTable shade_table(const Palette& palette, std::int32_t percent);

// Each colour blended `percent` of the way toward `toward`.
ColourTable tint_table(const Palette& palette, PaletteRgb toward, std::int32_t percent);

// Every colour outside 1..14 replaced by the one nearest to `colour`.
ColourTable fixed_table(const Palette& palette, PaletteRgb colour);

// The marks' tables: 0-3 shades 72, 52, 34, 16 %; 4-6 blood tints; 7-9 brass; 10-11 red.
MarkTables build_mark_tables(const Palette& palette);

// Whether two palettes agree at every colour outside 1..14.
bool same_outside_cycling(const Palette& a, const Palette& b);

}  // namespace halvrost
