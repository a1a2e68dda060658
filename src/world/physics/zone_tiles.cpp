#include "world/physics/zone_tiles.h"

#include <algorithm>

namespace halvrost {

namespace {

// Tiles about the size of an actor's box; a wide zone gets wider tiles rather than more of them.
constexpr unsigned smallest_shift = 5;
constexpr std::int64_t most_tiles_per_side = 32;

std::int64_t extent(std::int64_t start, std::int64_t end) { return end >= start ? end - start + 1 : 0; }

}  // namespace

ZoneTiles::ZoneTiles(SweepZone zone, std::size_t count) : zone_(zone), shift_(smallest_shift) {
    const std::int64_t width = extent(zone.x0, zone.x1), height = extent(zone.y0, zone.y1);
    if (width == 0 || height == 0) return;  // an empty zone has no tiles
    while ((std::max(width, height) >> shift_) >= most_tiles_per_side) ++shift_;
    columns_ = static_cast<std::size_t>(((width - 1) >> shift_) + 1);
    rows_ = static_cast<std::size_t>(((height - 1) >> shift_) + 1);
    words_ = (count + 63) / 64;
    bits_.assign(words_ * rows_ * columns_, 0);
}

void ZoneTiles::add(std::size_t index, const SweepZone& rect) {
    const Span columns = span(rect.x0, rect.x1, zone_.x0, zone_.x1, columns_);
    const Span rows = span(rect.y0, rect.y1, zone_.y0, zone_.y1, rows_);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    for (std::int64_t row = rows.first; row <= rows.last; ++row) {
        std::uint64_t* tile = &bits_[((index / 64) * rows_ + static_cast<std::size_t>(row)) * columns_];
        for (std::int64_t column = columns.first; column <= columns.last; ++column) tile[column] |= bit;
    }
}

}  // namespace halvrost
