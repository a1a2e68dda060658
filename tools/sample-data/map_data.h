#pragma once
// STATIC/FIXED.DAT: entry n is map n, a run of 16-byte item records (u16 x, u16 y, u8 z, u16 shape,
// u8 frame, u16 flags, u16 quality, u8 NPC number, u8 map number, u16 next). A contained record
// (flag 0x0008) holds its nesting depth in x and follows the record of its container.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct MapItemRecord {
    std::uint16_t x = 0;  // depth for a contained record
    std::uint16_t y = 0;
    std::uint8_t z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
    std::uint16_t flags = 0;
    std::uint16_t quality = 0;
    std::uint8_t npc = 0;
    std::uint8_t map = 0;
    std::uint16_t next = 0;
};

inline constexpr std::uint16_t map_contained_flag = 0x0008;

// A loose record of map `map` at a position given in the map's own int coordinates.
inline MapItemRecord placed(std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t shape, std::uint8_t map) {
    return {.x = static_cast<std::uint16_t>(x),
            .y = static_cast<std::uint16_t>(y),
            .z = static_cast<std::uint8_t>(z),
            .shape = shape,
            .map = map};
}

Bytes pack_map_record(const MapItemRecord& record);
// The records back to back, then `trailing` bytes of 0xEE that no record covers.
Bytes map_entry(const std::vector<MapItemRecord>& records, std::size_t trailing = 0);

// Map 1 of the sample: loose scenery in a few cells (one record with flag 0x0001 to be dropped),
// a chest holding a chest holding a chest (three levels deep) with a depth that jumps from 3 back
// to 1, a monster-egg container, records naming NPC numbers and maps, two glob eggs and a shape-0
// record to skip, and the new game's arrival spot (new_game_data.h). Shapes 4 and 13 have the
// view-events flag 0x80.
std::vector<MapItemRecord> sample_map_records();
// Map 2: a small second map for map changes and teleports.
std::vector<MapItemRecord> second_map_records();
// Map 3: a contained record with no container before it, and 7 trailing bytes.
std::vector<MapItemRecord> orphan_map_records();

// Map 5: items for the world's searches and switches: a stack of two crates with a clip on top
// (top and bottom faces), a chest with three items, items in several cells and in the four corners
// of the grid, the five switch shapes and items of two sprite shapes. (Effect items exist only at
// run time, so no map holds them.)
std::vector<MapItemRecord> services_map_records();

// `count` loose and contained records spread over the whole grid, every 16th a chest holding the
// next three; the same count gives the same map.
std::vector<MapItemRecord> scattered_map_records(std::size_t count);

// Entries: 0 absent, 1 to 3 the maps above, 4 present but empty, 5 the services map, 6 the collision
// map (collision_map_data.h), 7 the animation room (anim_room_data.h), 8 the inventory room
// (inventory_data.h), 9 the firing range (combat_data.h), 10 the search room (player_keys_data.h),
// 11 the view room (view_room_data.h), 12 and 13 the egg maps (breakage_data.h), 14 the NPC map
// (npc_map_data.h), 15 the lighting room (lighting_data.h), 16 to 19 absent, 20 and 21 the graphics
// lighting's rooms (gpu_lighting_rooms_data.h), 22 the marks room (marks_room_data.h), 23 the glass
// room (glass_room_data.h), 24 the leak room (leak_room_data.h), 25 absent, 26 the shadow room
// (shadow_room_data.h), 27 to 39 absent, 40 the walk-only map (walk_only_map_data.h).
std::vector<std::optional<Bytes>> sample_map_entries();

}  // namespace halvrost::sample
