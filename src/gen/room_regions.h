#pragma once
// The working grids of room extraction at one height, shared by the stage that finds the regions
// and their openings and the stage that fills in each piece's items and counts.

#include <array>
#include <cstdint>
#include <vector>

#include "gen/item_buckets.h"
#include "gen/map_grids.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;
struct RoomPiece;

// Bits of RoomRegions::marks.
namespace cell_mark {
inline constexpr std::uint8_t floor_tile = 1;  // under a floor piece near the height
inline constexpr std::uint8_t wall = 2;        // under a wall piece or passage shape that blocks
}  // namespace cell_mark

struct RoomRegions {
    std::int32_t z0 = 0;
    std::vector<MapItem> items{};  // the map with its globs expanded
    MapGrids grids{};
    std::vector<std::uint8_t> marks{};            // cell_mark bits per cell
    std::vector<std::int32_t> labels{};           // region number per cell, 0 for none
    ItemBuckets nearby{};                         // the items that can meet the grid or the 8 cells round it
    std::array<std::int32_t, 256> coded_links{};  // per link number, the items with code that carry it
    std::vector<std::uint32_t> queue{};           // labelling's work list of cell elements, kept for its memory

    std::int32_t label(std::int32_t column, std::int32_t row) const {
        return grids.contains(column, row) ? labels[grids.index(column, row)] : 0;
    }
    bool marked(std::size_t cell, std::uint8_t mark) const { return (marks[cell] & mark) != 0; }
};

// The grids and the grown regions of map `map`'s items at height z0; empty grids where nothing is
// walkable. Fills `regions` whole, reusing the memory of its grids from an earlier call: cutting
// maps one after another then neither allocates nor first touches a grid's pages again. Items
// spread wider than the world fail with MapTooWide naming the map.
void find_regions(std::vector<MapItem> items, const GameData& data, std::int32_t map, std::int32_t z0,
                  RoomRegions& regions);

// Fills the piece's items, counts, squared floor, wall openings and links; the piece holds its
// map, height, bounds, cells and edge openings already.
void complete_piece(RoomPiece& piece, std::int32_t label, const RoomRegions& regions, const GameData& data);

}  // namespace halvrost::editor::gen
