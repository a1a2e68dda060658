/*
 * Builds the shape records of the player-key shapes and the item records of the search room. Every
 * record is placed through near, except a contained one. The avatar's footprint corner is the
 * reference point, so the distances the search tests are exactly dx and dy.
 */
#include "sample-data/player_keys_data.h"

namespace halvrost::sample {

namespace {

constexpr unsigned usable_family = 13;
constexpr std::uint32_t near_search_flag = 0x20000;
constexpr std::uint16_t credits = 1261, clip = 829, grenade = 835, scenery = 2, chest = 4;
constexpr std::uint16_t hidden_flag = 0x1000;
constexpr std::int32_t removed_z = 254;  // what the world gives removed items

// A record whose footprint corner lies dx, dy from the avatar's; `footprint` in 16-unit steps.
MapItemRecord near(std::int32_t dx, std::int32_t dy, std::int32_t z, std::uint16_t shape, std::uint16_t label,
                   std::int32_t footprint = 1) {
    using namespace search_room;
    constexpr std::int32_t avatar_corner = 16;  // 8 x its footprint of 2
    // The position is the avatar's corner plus half of the item's footprint (8 per step) plus the
    // offset. For example, avatar_x = 14 x 512 + 256 = 7424, so near(100, 0, ...) with footprint 1
    // gets x = 7424 - 16 + 8 + 100 = 7516.
    return {.x = static_cast<std::uint16_t>(avatar_x - avatar_corner + 8 * footprint + dx),
            .y = static_cast<std::uint16_t>(avatar_y - avatar_corner + 8 * footprint + dy),
            .z = static_cast<std::uint8_t>(z), .shape = shape, .quality = label, .map = number};
}

}  // namespace

void add_player_key_shapes(std::vector<ShapeRecord>& shapes) {
    // Both family-13 shapes share one 1 x 1 x 1 record.
    const ShapeRecord usable{.family = usable_family, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    shapes[player_key_shape::unconsumed] = usable;
    shapes[player_key_shape::energy_pack] = usable;
    // The beacon keeps the default family and no flags, and only its height differs.
    shapes[player_key_shape::beacon] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    shapes[player_key_shape::terminal] = {.flags = near_search_flag, .footprint_x = 2, .footprint_y = 2,
                                          .footprint_z = 4};
}

std::vector<MapItemRecord> search_room_records() {
    constexpr std::int32_t z = search_room::avatar_z;
    // At distance 30 this record would be among the nearest found. It is left out only because of
    // its item flag.
    MapItemRecord hidden = near(30, 0, z, credits, 13);
    hidden.flags = hidden_flag;
    // Each limit is bracketed by a found record and a missed one: z - 23 against z - 24, z + 79
    // against z + 80, and distance 127 against 128. The last record is built without near: it is
    // flagged as contained, with x 1 and its other coordinates left at 0.
    return {
        near(100, 0, z, clip, 7),
        near(0, 40, z, credits, 2),
        near(-40, 10, z, grenade, 3),
        near(60, -60, z, player_key_shape::terminal, 4, 2),
        near(80, 0, z - 23, credits, 5),
        near(0, -90, z + 79, credits, 6),
        near(127, 127, z, credits, 8),
        near(10, 0, z - 24, credits, 10),
        near(0, 10, z + 80, credits, 11),
        near(128, 0, z, credits, 12),
        near(5, 5, removed_z, credits, 17),
        hidden,
        near(20, 20, z, scenery, 14),
        near(-20, -20, z, chest, 15),
        {.x = 1, .shape = credits, .flags = map_contained_flag, .quality = 16},
    };
}

}  // namespace halvrost::sample
