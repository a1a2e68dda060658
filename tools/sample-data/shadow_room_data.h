#pragma once
// What the lighting's shadows and smoke read of the sample data: a wall, a fence with gaps in its
// sprite, a gun whose firing frame shows a muzzle flash (a smoke-table shape), a shape near which
// guns give no smoke, a second steaming liquid, and map 26 that places them with a figure drawn
// as a billboard, a lamp and steaming acid from the lighting room's shapes, and the destination egg
// 30 where a new game on the map puts the avatar.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t shadow_room_map = 26;

// The origin of a 640 x 480 view that shows the whole room.
inline constexpr std::int32_t shadow_room_origin_x = -320;
inline constexpr std::int32_t shadow_room_origin_y = 800;

inline constexpr std::int32_t shadow_room_arrival_x = 2048 + 192, shadow_room_arrival_y = 2048 + 252;

namespace shadow_shape {
inline constexpr std::uint16_t gun = 46;            // frame 1 fires: its flash is where frame 0 has no pixels
inline constexpr std::uint16_t smoke_free = 937;    // solid; guns next to it give no smoke
inline constexpr std::uint16_t steaming_pool = 349; // floor tile (0x8), a steaming liquid
inline constexpr std::uint16_t wall = 1050;         // solid, footprint (1, 4, 4)
inline constexpr std::uint16_t fence = 1051;        // solid, footprint (1, 4, 2); every third column clear
}  // namespace shadow_shape

void add_shadow_room_shapes(std::vector<ShapeRecord>& records);

// Whether the shadow room paints this frame itself, and its picture of such a frame (painted over
// `base`, the frame's ordinary picture before odd frames are mirrored).
bool has_shadow_room_picture(int shape, int frame);
Picture shadow_room_picture(int shape, Picture base);

std::vector<MapItemRecord> shadow_room_records();

}  // namespace halvrost::sample
