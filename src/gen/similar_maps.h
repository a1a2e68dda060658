#pragma once
// Which shipped maps look alike, by the floor and wall tiles they are made of, and a map's items
// with its glob eggs replaced by the glob's items as the game places them.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::int32_t similar_map_limit = 64;  // maps from here on are never offered
inline constexpr double similar_threshold = 0.75;
inline constexpr std::size_t similar_result_size = 5;  // the source and four others

// The top-level items in map order, each glob egg (family 3) replaced by its glob's items: their
// position from glob_item_position, shape and frame, every other field 0 (id included). An egg
// of quality 0 or past the glob list gives nothing; other items are copied with contents and ids.
std::vector<MapItem> expand_globs(const std::vector<MapItem>& items, const GameData& data);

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
