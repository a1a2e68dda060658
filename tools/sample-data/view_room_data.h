#pragma once
// Map 11 of STATIC/FIXED.DAT: a small room for drawing the view. A 4 x 4 floor of render_shape::floor
// tiles over x and y 1024 to 1280, walls of shape 16 along both far edges (the one along x
// flipped), crates of shape 15 (two stacked), a translucent pane and a translucent chest holding an
// item, and items that are not drawn: an invisible one, a held one, one of a never-drawn shape,
// one whose frame is past its shape's frame count and two whose shapes SHAPES.FLX lacks.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t view_room_map = 11;

// The origin of a 640 x 480 view that shows the whole room.
inline constexpr std::int32_t view_room_origin_x = -320;
inline constexpr std::int32_t view_room_origin_y = 300;

std::vector<MapItemRecord> view_room_records();

}  // namespace halvrost::sample
