#pragma once
// The boxes of the menu screens: the box with cut corners that frames panels, rows and buttons,
// the plain outline, the plus-in-a-box icon and the raised (bevelled) panel. Rectangles include
// both corners; colours are palette indices; every pixel is clipped to the surface.

#include <cstdint>

#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

// How far the box with cut corners is inset on a row m rows from its nearer end: 3, 2, 1, then 0.
std::int32_t rounded_box_inset(std::int64_t m);

// Fills each row's inset span when fill is not negative, then draws the border: the inset span
// on the first and last rows, the two inset end pixels on every other row.
void draw_rounded_box(Surface8& surface, LayerRect box, std::int32_t fill, std::uint8_t border);

// Rows y0 and y1 and columns x0 and x1, one pixel wide.
void draw_box_outline(Surface8& surface, LayerRect box, std::uint8_t colour);

// The outline of the n x n square at (x, y) with a plus in it: with h = n / 2, a bar from
// (x + 2, y + h - 1) to (x + 2h - 2, y + h) and one from (x + h - 1, y + 2) to (x + h, y + 2h - 2).
void draw_plus_box(Surface8& surface, LayerPoint corner, std::int32_t n, std::uint8_t colour);

// A raised panel: outline in 0, inside in c, light edges (left column, top row) in c - 2 and dark
// edges (bottom row, right column) in c + 2, all modulo 256.
void draw_bevel_panel(Surface8& surface, LayerRect box, std::int32_t c);

}  // namespace halvrost
