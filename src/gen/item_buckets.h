#pragma once
// The items of a list sorted into square buckets of 32 x 32 cells by the cell of their far corner,
// so that a search for the items near a box of cells looks only at the buckets round it: room
// extraction asks once per room piece, and a map can hold thousands of pieces and items.

#include <cstdint>
#include <vector>

#include "gen/map_grids.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;

class ItemBuckets {
public:
    ItemBuckets() = default;
    // Sorts the items that can meet `area`; the indices refer to the list as it is now.
    ItemBuckets(const std::vector<MapItem>& items, const GameData& data, const CellSpan& area);

    // In ascending order, the indices of at least every item whose cells (from its far corner back
    // over its footprint, at least one cell each way; one cell without a shape record) meet the
    // part of `box` inside the area.
    std::vector<std::uint32_t> near(const CellSpan& box) const;

private:
    std::size_t bucket(std::int32_t column, std::int32_t row) const;

    CellSpan area_{};
    std::int32_t reach_ = 0;                // cells a footprint reaches back from its far corner
    std::int32_t columns_ = 0, rows_ = 0;   // buckets each way
    std::vector<std::uint32_t> starts_{};   // per bucket, its first element of `indices_`; one more at the end
    std::vector<std::uint32_t> indices_{};  // item indices, bucket by bucket, each in ascending order
};

}  // namespace halvrost::editor::gen
