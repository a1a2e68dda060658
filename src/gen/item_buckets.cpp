/*
 * Builds a grid of buckets over the area, widened on its far sides by the largest footprint reach,
 * and fills it by a counting sort. The constructor counts the items in each bucket, turns the
 * counts into start offsets, and then drops each item index into its bucket in list order. near()
 * clamps the box to the area, widens its far side by the same reach, and reads each bucket row the
 * box spans as one slice of the index list. Both rely on bucket(), which needs cells at or past
 * the area's first cell.
 */
#include "gen/item_buckets.h"

#include <algorithm>

#include "gen/game_data.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t bucket_cells = 32;

}  // namespace

ItemBuckets::ItemBuckets(const std::vector<MapItem>& items, const GameData& data, const CellSpan& area) : area_(area) {
    // An empty area leaves starts_ empty, which near() takes as no items at all.
    if (area.c1 < area.c0 || area.r1 < area.r0) return;
    for (const MapItem& item : items)
        if (const ShapeInfo* info = data.info(item.shape))
            reach_ = std::max<std::int32_t>({reach_, info->footprint_x - 1, info->footprint_y - 1});
    // Far corners from the area's first cell to `reach_` cells past its last can meet it.
    columns_ = (area.c1 + reach_ - area.c0) / bucket_cells + 1;
    rows_ = (area.r1 + reach_ - area.r0) / bucket_cells + 1;
    // An item's far-corner cell can cover part of the area only if it lies between the area's
    // first cell and reach_ cells past its last, so items outside that range go into no bucket.
    const auto meets = [&](const MapItem& item) {
        const std::int32_t c = item.x / cell_size, r = item.y / cell_size;
        return c >= area.c0 && r >= area.r0 && c <= area.c1 + reach_ && r <= area.r1 + reach_;
    };
    // Each bucket's count goes one slot past it, so the running sum below makes slot b the start
    // of bucket b and makes the last slot the total.
    starts_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
    for (const MapItem& item : items)
        if (meets(item)) ++starts_[bucket(item.x / cell_size, item.y / cell_size) + 1];
    for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    // Filling in list order keeps each bucket's indices ascending.
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    indices_.resize(starts_.back());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (meets(items[i]))
            indices_[next[bucket(items[i].x / cell_size, items[i].y / cell_size)]++] = static_cast<std::uint32_t>(i);
}

std::size_t ItemBuckets::bucket(std::int32_t column, std::int32_t row) const {
    return static_cast<std::size_t>((column - area_.c0) / bucket_cells) +
           static_cast<std::size_t>(columns_) * static_cast<std::size_t>((row - area_.r0) / bucket_cells);
}

std::vector<std::uint32_t> ItemBuckets::near(const CellSpan& box) const {
    std::vector<std::uint32_t> found;
    const std::int32_t c0 = std::max(box.c0, area_.c0), r0 = std::max(box.r0, area_.r0);
    // A far corner up to reach_ cells past the box can still cover it. For example, box columns 40
    // to 50 with reach_ 3 scan columns 40 to 53, which are buckets 0 and 1 when the area starts at
    // column 10.
    const std::int32_t c1 = std::min(box.c1, area_.c1) + reach_, r1 = std::min(box.r1, area_.r1) + reach_;
    if (starts_.empty() || c1 < c0 || r1 < r0) return found;
    const std::size_t first = bucket(c0, r0), last = bucket(c1, r1);
    const std::size_t first_column = first % columns_, last_column = last % columns_;
    for (std::size_t row = first / columns_; row <= last / columns_; ++row) {
        // A row's buckets lie side by side, so the start of the bucket after the last column ends
        // this row's slice.
        const std::size_t from = starts_[row * columns_ + first_column], to = starts_[row * columns_ + last_column + 1];
        found.insert(found.end(), indices_.begin() + from, indices_.begin() + to);
    }
    // The row slices are appended one after another, so the whole result is sorted to make it
    // ascending.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace halvrost::editor::gen
