#pragma once
// For the generator's fuzz targets: a map whose items lie far apart but still within the world
// only makes every grid larger, at the same code; such maps are skipped so that the fuzzer spends
// its time on what changes the paths taken. Maps spread wider than the world still reach the
// generator, which refuses them before making any grid.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::fuzz {

inline constexpr std::int32_t widest_fuzzed_map = 4096;  // units each way
// Far corners this close to the world's 32768 units apart may or may not be refused, as footprints
// (less than a chunk of 512 units) decide: those maps still go to the generator.
inline constexpr std::int32_t surely_in_world = 32768 - 512;

// Whether the top-level items' far corners spread over more than widest_fuzzed_map units one way
// or the other, but surely not over more than the world.
inline bool only_wider(const std::vector<editor::gen::MapItem>& items) {
    std::int32_t low_x = std::numeric_limits<std::int32_t>::max(), high_x = std::numeric_limits<std::int32_t>::min();
    std::int32_t low_y = low_x, high_y = high_x;
    for (const editor::gen::MapItem& item : items) {
        low_x = std::min(low_x, item.x);
        high_x = std::max(high_x, item.x);
        low_y = std::min(low_y, item.y);
        high_y = std::max(high_y, item.y);
    }
    const std::int32_t spread = items.empty() ? 0 : std::max(high_x - low_x, high_y - low_y);
    return spread > widest_fuzzed_map && spread < surely_in_world;
}

}  // namespace halvrost::fuzz
