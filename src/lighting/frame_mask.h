#pragma once
// The lighting's per-frame pixel record: each pixel's palette index, the billboard normals that
// make a flat sprite look rounded, and the colours the frame uses.

#include <array>
#include <cstdint>
#include <vector>

namespace halvrost {

struct ShapeFrame;

struct FrameColour {
    std::uint16_t colour = 0;
    std::uint16_t count = 0;  // stops at 65535
};

// Where the pixels of one colour lie, for centres of bright pixels without a walk over the frame.
struct ColourPlacement {
    std::uint32_t pixels = 0;  // not capped
    double column_sum = 0;
    double row_sum = 0;
};

struct FrameMask {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::int16_t> index;    // row by row; -1 where transparent
    std::vector<std::int8_t> normal_x;  // -120 at a row's left edge to +120 at its right; 0 outside
    std::vector<std::int8_t> normal_y;  // +50 at a column's top to -50 at its bottom; 0 outside
    std::vector<FrameColour> colours;   // every index used, ascending
    std::vector<ColourPlacement> placements;  // entry for entry with colours
    std::uint32_t glow_count = 0;       // pixels of the glowing colours 1 to 14
    // Per opaque pixel, the palette index left of it, right, above and below, each the pixel's own
    // where that neighbour is transparent or outside the frame: what the surface detail compares.
    std::vector<std::array<std::uint8_t, 4>> neighbours;

    const std::int16_t* row_of(std::int32_t row) const {
        return index.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    }
    std::int32_t at(std::int32_t column, std::int32_t row) const {
        return index[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
    }
};

// The palette's glowing colours.
inline bool is_glow_colour(std::int32_t index) { return index >= 1 && index <= 14; }

FrameMask build_frame_mask(const ShapeFrame& frame);

}  // namespace halvrost
