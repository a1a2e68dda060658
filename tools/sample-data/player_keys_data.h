#pragma once
// The shapes the player's keys treat specially, and map 10 of the sample FIXED.DAT: items around a
// spot for the avatar at chosen distances and heights, for the item search. Each record's quality
// is its label, so tests can name the items whatever ids they get.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace player_key_shape {
inline constexpr std::uint16_t unconsumed = 1325;  // family 13
inline constexpr std::uint16_t beacon = 1375;      // family 0
inline constexpr std::uint16_t energy_pack = 1410;  // family 13
inline constexpr std::uint16_t terminal = 1420;    // family 0 with the near-search flag, 2 x 2
}  // namespace player_key_shape

// Adds 1325, 1375, 1410 and the terminal.
void add_player_key_shapes(std::vector<ShapeRecord>& shapes);

namespace search_room {
inline constexpr std::uint8_t number = 10;
// The avatar (a 2 x 2 footprint) stands here; items are placed by the distance of their own
// footprint corner from the avatar's.
inline constexpr std::int32_t avatar_x = 14 * 512 + 256, avatar_y = avatar_x, avatar_z = 40;
// Labels (qualities) of the records the search must find, nearest first.
inline constexpr std::uint16_t found_in_order[] = {2, 3, 4, 5, 6, 7, 8};
}  // namespace search_room

// Found: 2 and 3 at distance 40 (2 first in the file), 4 a terminal at 60, 5 at z avatar - 23,
// 6 at z avatar + 79, 7 at 100, 8 at 127. Not found: at z avatar - 24 and + 80, at distance 128,
// with item flag 0x1000, at z 254, scenery, a chest and its contents.
std::vector<MapItemRecord> search_room_records();

}  // namespace halvrost::sample
