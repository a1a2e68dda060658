/*
 * Draws the menu box shapes through the clipped row, column and pixel helpers, so a box may hang
 * off any edge of the surface. The box with cut corners walks only its visible rows, filling and
 * bordering each one from the inset table, then adds its straight side columns. The plus box and
 * the bevelled panel both start from the plain outline and paint over it.
 */
#include "ui/menu_boxes.h"

#include <algorithm>

#include "ui/clipped_pixels.h"

namespace halvrost {

namespace {

constexpr std::uint8_t outline_colour = 0;
constexpr std::int64_t cut_rows = 3;  // rows at each end of a box with cut corners that are inset
constexpr std::int32_t bevel_step = 2;

// Keeps the low 8 bits, so -1 becomes 255 and 257 becomes 1; the bevel's c - 2 and c + 2 shades
// wrap this way.
std::uint8_t palette_index(std::int32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }

}  // namespace

std::int32_t rounded_box_inset(std::int64_t m) {
    static constexpr std::int32_t insets[cut_rows] = {3, 2, 1};
    // Negative m and any m of 3 or more give 0, so every middle row spans the full width.
    return m >= 0 && m < cut_rows ? insets[m] : 0;
}

void draw_rounded_box(Surface8& surface, LayerRect box, std::int32_t fill, std::uint8_t border) {
    // Rows outside the surface draw nothing, so only the visible ones are walked.
    const std::int64_t top = std::max<std::int64_t>(box.y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(box.y1, surface.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        // This is the distance to the nearer end row. For a box from y 10 to 30, row 11 has m 1
        // and inset 2, and row 13 has m 3 and inset 0.
        const std::int64_t m = std::min<std::int64_t>(y - box.y0, box.y1 - y);
        const std::int64_t left = std::int64_t{box.x0} + rounded_box_inset(m);
        const std::int64_t right = std::int64_t{box.x1} - rounded_box_inset(m);
        if (fill >= 0) fill_row_clipped(surface, left, right, y, palette_index(fill));
        // The end rows draw their border after the fill so the fill does not cover it. Rows 1 and
        // 2 from each end get only their two slanted pixels.
        if (m == 0) {
            fill_row_clipped(surface, left, right, y, border);
        } else if (m < cut_rows) {
            put_clipped(surface, left, y, border);
            put_clipped(surface, right, y, border);
        }
    }
    // Between the cut corners the sides are straight columns, drawn after the fill of their rows.
    fill_column_clipped(surface, box.x0, std::int64_t{box.y0} + cut_rows, std::int64_t{box.y1} - cut_rows, border);
    fill_column_clipped(surface, box.x1, std::int64_t{box.y0} + cut_rows, std::int64_t{box.y1} - cut_rows, border);
}

void draw_box_outline(Surface8& surface, LayerRect box, std::uint8_t colour) {
    fill_row_clipped(surface, box.x0, box.x1, box.y0, colour);
    fill_row_clipped(surface, box.x0, box.x1, box.y1, colour);
    fill_column_clipped(surface, box.x0, box.y0, box.y1, colour);
    fill_column_clipped(surface, box.x1, box.y0, box.y1, colour);
}

void draw_plus_box(Surface8& surface, LayerPoint corner, std::int32_t n, std::uint8_t colour) {
    const std::int64_t x = corner.x, y = corner.y, h = n / 2;
    draw_box_outline(surface, {corner.x, corner.y, static_cast<std::int32_t>(x + n - 1),
                               static_cast<std::int32_t>(y + n - 1)}, colour);
    // With n 9, h is 4, and the outline runs from x to x + 8. The bar fills rows y + 3 and y + 4
    // from x + 2 to x + 6, and the upright bar fills columns x + 3 and x + 4 from y + 2 to y + 6.
    for (std::int64_t row = y + h - 1; row <= y + h; ++row) fill_row_clipped(surface, x + 2, x + 2 * h - 2, row, colour);
    for (std::int64_t col = x + h - 1; col <= x + h; ++col)
        fill_column_clipped(surface, col, y + 2, y + 2 * h - 2, colour);
}

void draw_bevel_panel(Surface8& surface, LayerRect box, std::int32_t c) {
    const std::int64_t x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    draw_box_outline(surface, box, outline_colour);
    const std::int64_t top = std::max<std::int64_t>(y0 + 1, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1 - 1, surface.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) fill_row_clipped(surface, x0 + 1, x1 - 1, y, palette_index(c));
    const std::uint8_t light = palette_index(c - bevel_step);
    const std::uint8_t dark = palette_index(c + bevel_step);
    // The light column stops at y1 - 2 and the dark row starts at x0 + 2, so pixels (x0 + 1, y1 -
    // 1) and (x1 - 1, y0 + 1) keep the fill colour.
    fill_column_clipped(surface, x0 + 1, y0 + 1, y1 - 2, light);
    fill_row_clipped(surface, x0 + 2, x1 - 2, y0 + 1, light);
    fill_row_clipped(surface, x0 + 2, x1 - 1, y1 - 1, dark);
    fill_column_clipped(surface, x1 - 1, y0 + 2, y1 - 2, dark);
}

}  // namespace halvrost
