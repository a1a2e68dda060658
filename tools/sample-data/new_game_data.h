#pragma once
// What a new game needs of the sample data: the arrival spot of map 1 (floor slabs under the
// destination egg 30, with a terminal, a keypad and a shop counter beside it, and a trigger egg
// whose script hands the arriving player their first credits), and the shapes of the starting kit.

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample::new_game {

inline constexpr std::uint8_t start_map = 1;
inline constexpr std::uint16_t start_egg = 30;
// Where the destination egg stands on map 1, on the floor (z 0).
inline constexpr std::int32_t egg_x = 6200, egg_y = 6200;
// The starting kit's shapes.
inline constexpr std::uint16_t given_shape = 1236, carried_shape = 1432;
// The first credits: a trigger egg over the destination egg runs the funding class, which gives
// the player a credits item of this quality once a game, while the script global word
// `funds_global` (not 0 in the initial globals, and kept in saved games) is not 0.
inline constexpr std::uint16_t credits_shape = 1261;
inline constexpr std::uint16_t starting_credits = 500;
inline constexpr std::uint8_t funding_quality = 0x31;
inline constexpr std::uint16_t funding_class = 0x900 | funding_quality;  // "FUNDEGG"
inline constexpr std::uint16_t funds_global = 64;

}  // namespace halvrost::sample::new_game

namespace halvrost::sample {

// A destination egg (family 8, frame 1) numbered 30 at (x, y, z) of map `map`.
MapItemRecord start_egg_record(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t map);
// The funding class: when the avatar comes within the egg's range (event 7) and the funds global
// is not 0, it clears the global and gives the avatar a new credits item of the starting
// quality, with its pickup notice.
Bytes funding_class(std::span<const std::uint16_t> remap = {});
// Four floor slabs around the egg, the egg, the funding trigger egg over it, and the three items that
// open the game's screens (screen_usecode_data.h), on map 1. The items stand within reach of the
// item search from the egg, at three distances, so the search lists them nearest first: the
// terminal (to the right of the arriving player on the screen), the keypad (to its left) and the
// shop counter (behind it).
std::vector<MapItemRecord> new_game_arrival_records();
// The avatar as a container (it carries the kit as contents), the carried kit's shape (the given
// one is a usable item already) and the three screen items: fixed, solid and found by the item
// search, whose Enter and U use them.
void add_new_game_shapes(std::vector<ShapeRecord>& shapes);

}  // namespace halvrost::sample
