/*
 * Builds a table of prefix sums once, in the constructor, and then answers each rectangle count in
 * within from four of its entries. Row 0 and column 0 of the table stay 0 as an empty border.
 */
#include "gen/square_counts.h"

#include <algorithm>

namespace halvrost::editor::gen {

// Row by row: each sum is the one above plus the row's running count.
SquareCounts::SquareCounts(const std::vector<std::uint8_t>& grid, std::int32_t width, std::int32_t height)
    : width_(width), height_(height), sums_(static_cast<std::size_t>(width + 1) * (height + 1), 0) {
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* cells = grid.data() + static_cast<std::size_t>(width) * r;
        const std::int32_t* above = sums_.data() + at(1, r);
        std::int32_t* sums = sums_.data() + at(1, r + 1);
        std::int32_t count = 0;
        for (std::int32_t c = 0; c < width; ++c) {
            count += cells[c];
            sums[c] = above[c] + count;
        }
    }
}

std::int32_t SquareCounts::within(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) const {
    const std::int32_t from_c = std::clamp(c0, 0, width_), to_c = std::clamp(c1 + 1, 0, width_);
    const std::int32_t from_r = std::clamp(r0, 0, height_), to_r = std::clamp(r1 + 1, 0, height_);
    // Example: for a 2 x 2 grid with every cell set, sums_ entry (2, 2) is 4, so within(0, 1, 0,
    // 1) gives 4 - 0 - 0 + 0 = 4.
    return sums_[at(to_c, to_r)] - sums_[at(to_c, from_r)] - sums_[at(from_c, to_r)] + sums_[at(from_c, from_r)];
}

}  // namespace halvrost::editor::gen
