#pragma once
// Which shipped maps look alike, by the floor and wall tiles they are made of, and a map's items
// with its glob eggs replaced by the glob's items as the game places them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::int32_t similar_map_limit = 64;  // maps from here on are never offered
inline constexpr double similar_threshold = 0.75;
inline constexpr std::size_t similar_result_size = 5;  // the source and four others

// Bounds of a map's glob expansion, far above what a map of rooms needs (the kit's mission source
// map, 8 x 6 chunks of rooms, expands to 975 items covering 53,691 cells), so that a hostile map
// of 64 KB, up to 4096 eggs of globs of up to 10,921 items each, is refused before its items are
// copied and its grids filled, instead of taking seconds and gigabytes:
// - items: as many as the game has item ids;
// - cells: the cells that the items' footprints cover (at least one each way), counted per item:
//   a quarter of the world's 2048 x 2048, as 32 x 32 chunks floored whole. Room cutting's grids and
//   pieces grow with the floor; a map of 64 KB without globs covers at most this many with floor
//   tiles, the largest pieces.
inline constexpr std::size_t most_expanded_items = 65535;
inline constexpr std::uint64_t most_expanded_cells = 1u << 20;

// A map whose glob expansion would pass a bound: "map N: its globs expand to more than 65535
// items" or "map N: its items and globs cover more than 1048576 cells", thrown before the items
// past the bound are made.
class GlobsTooLarge : public std::runtime_error {
public:
    enum class Bound { items, cells };
    GlobsTooLarge(std::int32_t map, Bound bound);
};

// The top-level items in map order, each glob egg (family 3) replaced by its glob's items: their
// position from glob_item_position, shape and frame, every other field 0 (id included). An egg
// of quality 0 or past the glob list gives nothing; other items are copied with contents and ids.
// Throws GlobsTooLarge, naming `map` (the number of the map the items are), when the items would
// pass most_expanded_items or cover more than most_expanded_cells.
std::vector<MapItem> expand_globs(const std::vector<MapItem>& items, const GameData& data, std::int32_t map);

using MapHistogram = std::map<std::uint16_t, double>;

// Per floor or wall shape of the expanded map (black classes left out), its share of those items;
// the shares add up to 1. Empty for a map number outside the map list.
MapHistogram map_histogram(const GameData& data, std::int32_t map);

// The source map, then up to four maps from 1 to 63 whose histogram intersection with it is at
// least 0.75, most similar first (equal scores: the larger map number first).
std::vector<std::int32_t> similar_maps(const GameData& data, std::int32_t source);
// The same with the histograms taken from `kept` (by map number), each worked out and kept there
// when it is missing.
std::vector<std::int32_t> similar_maps(const GameData& data, std::int32_t source,
                                       std::vector<std::optional<MapHistogram>>& kept);

}  // namespace halvrost::editor::gen
