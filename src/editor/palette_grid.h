#pragma once
// The layout of the grid palettes (shapes, globs): whole rows of square cells across the width,
// the scale that fits a picture in its square, and the drawing of one square.

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct SDL_Texture;

namespace halvrost::editor {

struct PaletteGrid {
    // Columns: the whole cells that fit the width, at least 1.
    PaletteGrid(float width, float cell, std::size_t count)
        : columns(std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0.f, width / cell)))),
          count(count),
          rows((count + columns - 1) / columns) {}

    std::size_t first(int row) const { return static_cast<std::size_t>(row) * columns; }
    std::size_t end(int row) const { return std::min(count, first(row) + columns); }

    std::size_t columns;
    std::size_t count;
    std::size_t rows;
};

// The scale that fits a width x height picture in a size x size square; never above 1 unless
// `enlarge`. 1 for an empty picture.
inline float fitted_scale(std::int32_t width, std::int32_t height, float size, bool enlarge) {
    const std::int32_t longest = std::max(width, height);
    if (longest <= 0) return 1;
    const float scale = size / static_cast<float>(longest);
    return enlarge ? scale : std::min(1.f, scale);
}

// Fills the size x size square at window position (x, y) with the colour (Dear ImGui's packed
// ABGR) and draws the picture, fitted by fitted_scale, at its centre; no picture without a texture.
void draw_palette_square(float x, float y, float size, std::uint32_t colour, SDL_Texture* picture, std::int32_t width,
                         std::int32_t height, bool enlarge);

}  // namespace halvrost::editor
