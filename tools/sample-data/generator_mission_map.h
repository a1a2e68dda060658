#pragma once
// Map 1 of the generator kit, the mission source: kit A rooms of 2 x 2, 2 x 1, 1 x 2 and 1 x 1
// chunks, some joined by doorways (two of them closed by a door and its trigger egg), furnished
// against their walls, with NPC egg pairs, cameras, an alarm box, an armed gun and its control,
// a steam pipe, a hung picture, items a mission must drop (the teleport egg among them is the
// arrival egg of a new game), and stray floor outside every room.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

// Where map 1's chunk grid starts and its size in chunks of 512 units.
inline constexpr int mission_map_origin = 1024;
inline constexpr int mission_map_columns = 8;
inline constexpr int mission_map_rows = 6;

// The links map 1 gives its security items, and the gun control's quality high byte.
namespace mission_link {
inline constexpr std::uint8_t door_x = 40;  // the door along x between two 2 x 1 rooms
inline constexpr std::uint8_t door_y = 41;  // the door along y between two 1 x 1 rooms
inline constexpr std::uint8_t camera_with_box = 60;
inline constexpr std::uint8_t camera = 61;
inline constexpr std::uint8_t gun = 70;
inline constexpr std::uint8_t gun_mode = 3;
inline constexpr std::uint8_t first_npc = 80;  // NPC pairs take links from here on
}  // namespace mission_link

std::vector<MapItemRecord> kit_mission_map();

}  // namespace halvrost::sample
