#pragma once
// A grid of square tiles over a zone, each holding the set of rectangles (numbered from 0 in the
// order added) that reach into it, as bits: a query over a part of the zone ORs the sets of the few
// tiles it covers and so lists its rectangles in rising order, each once, without sorting.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "world/physics/sweep_zone.h"

namespace halvrost {

class ZoneTiles {
public:
    // For `count` rectangles over `zone` (an empty zone holds none).
    ZoneTiles(SweepZone zone, std::size_t count);

    // Rectangle `index` (below the count) covers `rect`; the part outside the zone is left out.
    void add(std::size_t index, const SweepZone& rect);

    // Calls visit(index) in rising order for every rectangle that reaches a tile `part` covers: all
    // rectangles that overlap the part within the zone, and some that only come near it. A part
    // whose low bound lies one past its high bound (the way of a box of no size) covers the tiles
    // of both bounds.
    template <typename Visit>
    void visit(const SweepZone& part, Visit visit) const {
        const Span columns = span(std::min(part.x0, part.x1), std::max(part.x0, part.x1), zone_.x0, zone_.x1, columns_);
        const Span rows = span(std::min(part.y0, part.y1), std::max(part.y0, part.y1), zone_.y0, zone_.y1, rows_);
        if (columns.first > columns.last || rows.first > rows.last) return;
        for (std::size_t word = 0; word < words_; ++word) {
            std::uint64_t set = 0;
            for (std::int64_t row = rows.first; row <= rows.last; ++row) {
                const std::uint64_t* tile = &bits_[(word * rows_ + static_cast<std::size_t>(row)) * columns_];
                for (std::int64_t column = columns.first; column <= columns.last; ++column) set |= tile[column];
            }
            for (; set != 0; set &= set - 1) visit(word * 64 + static_cast<std::size_t>(std::countr_zero(set)));
        }
    }

private:
    struct Span {
        std::int64_t first = 0, last = -1;
    };
    // The tiles from `lo` to `hi` along one axis of the zone, which runs from `start` to `end`.
    Span span(std::int64_t lo, std::int64_t hi, std::int64_t start, std::int64_t end, std::size_t tiles) const {
        lo = std::max(lo, start);
        hi = std::min(hi, end);
        if (tiles == 0 || lo > hi) return {};
        return {(lo - start) >> shift_, (hi - start) >> shift_};
    }

    SweepZone zone_;
    unsigned shift_ = 0;  // tiles are 1 << shift_ units wide
    std::size_t columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;  // word-major, then rows, then columns
};

}  // namespace halvrost
