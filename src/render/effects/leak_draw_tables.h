#pragma once
// The 21 recolouring tables of the barrel leaks' drawing, built from the world palette: oil by
// depth, glint, jet, hole, wet streak, burning and burnt oil, wall splash rings, reflections and
// the seven flame tables from near-white to smoky brown.

#include <array>
#include <cstddef>

#include "gamedata/palette.h"
#include "render/effects/mark_colour_tables.h"

namespace halvrost::leak {

inline constexpr std::size_t draw_table_count = 21;
using DrawTables = std::array<ColourTable, draw_table_count>;

// Table numbers by use.
namespace table {
inline constexpr std::size_t shallow_oil = 0, oil = 1, deep_oil = 2, glint = 3, jet = 4, jet_light = 5;
inline constexpr std::size_t hole = 6, streak = 7, burning = 8, burnt = 9, burnt_dark = 10, splash_centre = 11;
inline constexpr std::size_t reflection = 12, far_reflection = 13, flame_core = 14, smoke = 20;
}  // namespace table

// Every table maps the cycling colours 1..14 to themselves.
DrawTables build_draw_tables(const Palette& palette);

}  // namespace halvrost::leak
