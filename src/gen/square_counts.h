#pragma once
// How many cells of a byte grid are set within rectangles of it, each count read in a few steps
// from a table of sums: for passes that ask the same question over many overlapping footprints.
// Cells outside the grid count 0.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvrost::editor::gen {

class SquareCounts {
public:
    // `grid` holds `width` x `height` cells, row by row, nonzero where set.
    SquareCounts(const std::vector<std::uint8_t>& grid, std::int32_t width, std::int32_t height);

    // Over columns c0 to c1 and rows r0 to r1, both inclusive; c0 <= c1 and r0 <= r1.
    std::int32_t within(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) const;

private:
    std::size_t at(std::int32_t c, std::int32_t r) const { return c + static_cast<std::size_t>(width_ + 1) * r; }

    std::int32_t width_, height_;
    std::vector<std::int32_t> sums_;  // (width + 1) x (height + 1): the set cells above and left of each
};

}  // namespace halvrost::editor::gen
