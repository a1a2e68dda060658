#pragma once
// Map 40 of the sample FIXED.DAT: the map on which the avatar only walks, runs and turns; a floor
// around the middle of cell (9, 9).

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

namespace walk_only_map {
inline constexpr std::uint8_t number = 40;
inline constexpr std::int32_t centre = 9 * 512 + 256;
}  // namespace walk_only_map

std::vector<MapItemRecord> walk_only_map_records();

}  // namespace halvrost::sample
