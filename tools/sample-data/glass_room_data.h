#pragma once
// Map 23 of STATIC/FIXED.DAT: a room for glass debris. A 4 x 4 floor of render_shape::floor tiles
// over x and y 3072 to 3328, a window frame of shape 755 (16 x 64 x 48) holding a pane of shape 634
// (frame 0 a 40 x 60 block of glass) along x = 3200, and a pane of shape 841 standing free.
// Window frames of shapes 635, 755, 1345 and 1346 share one record. A new game on the map arrives
// armed near the room's near y edge, facing smaller y (armed_arrival_data.h), with a second pane of
// shape 841 in its line of fire: turned along x (item flag 0x20) and raised on a ledge, so that the
// pistol's shots strike it.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t glass_room_map = 23;

namespace glass_room {
inline constexpr std::uint16_t pane_shape = 634, free_pane_shape = 841, frame_shape = 755;
inline constexpr std::uint16_t frame_x = 3200, frame_y = 3264;
inline constexpr std::uint16_t pane_x = 3196, pane_y = 3248;  // inside the frame
inline constexpr std::uint16_t free_pane_x = 3280, free_pane_y = 3150;
inline constexpr std::uint16_t arrival_x = 3150, arrival_y = 3300;
// The target pane: x from target_x - 64 to target_x, y from target_y - 16 to target_y, z 8 to 48.
inline constexpr std::uint16_t target_x = 3166, target_y = 3134;
}  // namespace glass_room

std::vector<MapItemRecord> glass_room_records();

// The TYPEFLAG records of the panes and window frames.
void add_glass_shape_records(std::vector<ShapeRecord>& shapes);

}  // namespace halvrost::sample
