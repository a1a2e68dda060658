#pragma once
// For the generator's fuzz targets: a map whose items lie far apart but still within the world
// only makes every grid larger, at the same code; such maps are skipped so that the fuzzer spends
// its time on what changes the paths taken. Maps spread wider than the world still reach the
// generator, which refuses them before making any grid. So do maps about as wide as the world one
// way, unless they are also wide but within the world the other way: how wide they are across only
// multiplies the grid.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "gen/game_data.h"
#include "gen/map_item.h"

namespace halvrost::fuzz {

inline constexpr std::int32_t widest_fuzzed_map = 4096;  // units each way
// Far corners this close to the world's 32768 units apart may or may not be refused, as footprints
// (less than a chunk of 512 units) decide: those maps still go to the generator.
inline constexpr std::int32_t surely_in_world = 32768 - 512;
// Across a map about as wide as the world: room enough for rooms along the world's edge.
inline constexpr std::int32_t across_world_wide_map = 512;

// Whether the far corners of the top-level items with a shape record (the others cover no cell)
// spread over more than widest_fuzzed_map units one way or the other, but surely not over more
// than the world; or about as wide as the world one way and over more than across_world_wide_map
// units, but surely not more than the world, the other way.
inline bool only_wider(const std::vector<editor::gen::MapItem>& items, const editor::gen::GameData& data,
                       std::int32_t widest = widest_fuzzed_map) {
    std::int32_t low_x = std::numeric_limits<std::int32_t>::max(), high_x = std::numeric_limits<std::int32_t>::min();
    std::int32_t low_y = low_x, high_y = high_x;
    bool any = false;
    for (const editor::gen::MapItem& item : items) {
        if (!data.info(item.shape)) continue;
        any = true;
        low_x = std::min(low_x, item.x);
        high_x = std::max(high_x, item.x);
        low_y = std::min(low_y, item.y);
        high_y = std::max(high_y, item.y);
    }
    if (!any) return false;
    const std::int32_t wide = std::max(high_x - low_x, high_y - low_y);
    const std::int32_t across = std::min(high_x - low_x, high_y - low_y);
    if (wide <= widest) return false;
    if (wide < surely_in_world) return true;
    return across > across_world_wide_map && across < surely_in_world;
}

}  // namespace halvrost::fuzz
