#pragma once
// Maps 20 and 21 of STATIC/FIXED.DAT, for the lighting on the graphics processor: map 20 puts 36
// pebbles (4 x 4 pictures) so close together on a 4 x 4 floor that more than 32 different items show
// within one 32 x 32 pixel tile; map 21 stands the two frames of the banner (4096 x 8 and 8 x 4096
// pixels) side by side, whose frame masks never fit the 4096 x 4096 atlas together.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t crowded_tile_map = 20;
inline constexpr std::int32_t atlas_overflow_map = 21;

// A 64 x 48 view origin that puts all pebbles of map 20 within the view's first tile, and one that
// shows both banners of map 21.
inline constexpr std::int32_t crowded_tile_origin_x = -14, crowded_tile_origin_y = 1080;
inline constexpr std::int32_t atlas_overflow_origin_x = -16, atlas_overflow_origin_y = 1070;

std::vector<MapItemRecord> crowded_tile_records();
std::vector<MapItemRecord> atlas_overflow_records();

}  // namespace halvrost::sample
