#pragma once
// The diamond of cells around the camera in which items are live.

#include <cstdint>

namespace halvrost {

// Cell grid: 64 x 64 cells of 512 world units; cell index cx * 64 + cy.
inline constexpr int cell_count_per_side = 64;
inline constexpr int cell_count = cell_count_per_side * cell_count_per_side;
inline constexpr int cell_shift = 9;
inline constexpr std::int32_t max_world_xy = 32767;

inline bool in_world_xy(std::int32_t x, std::int32_t y) {
    return x >= 0 && x <= max_world_xy && y >= 0 && y <= max_world_xy;
}

// What a cell keeps of each item linked into it, as it was at linking: every move relinks, and an
// item is an effect from its making on.
struct CellSpot {
    std::int32_t x = 0, y = 0, z = 0;
    std::uint8_t effect = 0;
};

struct FastArea {
    std::int32_t sum_min = 0, sum_max = -1;  // bounds of cx + cy
    std::int32_t diff_min = 0, diff_max = -1;  // bounds of cx - cy

    bool contains(std::int32_t cx, std::int32_t cy) const {
        if (cx < 0 || cx >= cell_count_per_side || cy < 0 || cy >= cell_count_per_side) return false;
        return sum_min <= cx + cy && cx + cy <= sum_max && diff_min <= cx - cy && cx - cy <= diff_max;
    }
    // Whether an item lying at world x, y is in the area: never past the grid.
    bool covers(std::int32_t x, std::int32_t y) const {
        return in_world_xy(x, y) && contains(x >> cell_shift, y >> cell_shift);
    }
    bool operator==(const FastArea&) const = default;
};

}  // namespace halvrost
