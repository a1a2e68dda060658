#include "sample-data/inventory_data.h"

#include <array>

namespace halvrost::sample {

namespace {

constexpr unsigned weapon_family = 10, ammunition_family = 11, item_family = 12, usable_family = 13;
constexpr unsigned container_family = 6;
// Credits keep their amount in their quality, which the shop writes back after a purchase and
// scripts read and set only on shapes of this family.
constexpr unsigned quality_family = 1;
constexpr std::uint16_t credits = 1261;

ShapeRecord small_item(unsigned family) {
    return {.family = family, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
}

}  // namespace

void add_inventory_shapes(std::vector<ShapeRecord>& shapes) {
    constexpr std::array<std::uint16_t, 12> weapons{815, 816, 818, 819, 820, 902, 904, 906, 907, 908, 909, 910};
    constexpr std::array<std::uint16_t, 4> clips{830, 831, 832, 833};
    constexpr std::array<std::uint16_t, 7> usable{930, 931, 932, 1236, 1326, 1327, 1328};
    constexpr std::uint16_t land_mine = 922;
    for (std::uint16_t shape : weapons) shapes[shape] = small_item(weapon_family);
    for (std::uint16_t shape : clips) shapes[shape] = small_item(ammunition_family);
    for (std::uint16_t shape : usable) shapes[shape] = small_item(usable_family);
    shapes[credits] = small_item(quality_family);
    shapes[inventory_shape::spider_bomb] = small_item(item_family);
    shapes[land_mine] = small_item(item_family);
    // NPCs hold their inventories as contents, so their shapes are of the container family.
    const ShapeRecord actor{.flags = 0x2, .family = container_family, .footprint_x = 2, .footprint_y = 2,
                            .footprint_z = 5, .weight = 100};
    for (std::uint16_t shape = inventory_shape::first_actor; shape < inventory_shape::first_actor + 64; ++shape)
        shapes[shape] = actor;
    for (std::uint16_t shape : {inventory_shape::heavy_trooper, inventory_shape::shielded_boss,
                                inventory_shape::alt_voice_actor})
        shapes[shape] = actor;
    shapes[inventory_shape::table] = {.flags = 0x2 | 0x1, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
}

std::vector<MapItemRecord> inventory_room_records() {
    using namespace inventory_room;
    constexpr std::uint16_t monster_egg = 10, chest = 4, weapon = 5, inventory = 6, scenery = 2, crate = 15;
    const auto at = [](std::int32_t dx, std::int32_t dy, std::uint16_t shape) {
        return MapItemRecord{.x = static_cast<std::uint16_t>(centre + dx), .y = static_cast<std::uint16_t>(centre + dy),
                             .shape = shape, .map = number};
    };
    // An egg's NPC byte: direction in the low nibble, spawn nibble above; its map byte: difficulty - 1
    // in bits 0-1, the alternate weapon in bit 2.
    const auto egg = [&](std::int32_t dx, std::uint8_t npc, std::uint8_t map) {
        MapItemRecord record = at(dx, 0, monster_egg);
        record.npc = npc;
        record.map = map;
        return record;
    };
    // A content item: the NPC type in its NPC byte, words 6 and 8 in its quality, word 10 in its map byte.
    const auto content = [](std::uint8_t type, std::uint16_t quality, std::uint8_t map) {
        return MapItemRecord{.x = 1, .shape = inventory, .flags = map_contained_flag, .quality = quality, .npc = type,
                             .map = map};
    };
    const auto inside = [](std::uint16_t depth, std::uint16_t shape) {
        return MapItemRecord{.x = depth, .shape = shape, .flags = map_contained_flag};
    };
    MapItemRecord templ = at(0, 200, scenery);
    templ.npc = 0x35;
    templ.map = 0x04;
    templ.quality = 0x0142;
    MapItemRecord templ_content = at(60, 200, inventory);
    templ_content.npc = 12;
    templ_content.quality = 0x0907;
    templ_content.map = 33;
    MapItemRecord crate_on_table = at(-300, -300, crate);
    crate_on_table.z = 16;
    return {
        egg(-200, 0x21, 0x00), content(3, 0x0102, 7),  // any difficulty, direction 1, nibble 2
        egg(-100, 0x03, 0x01), content(4, 0, 0),       // difficulty 2 and up
        egg(0, 0x05, 0x02), content(5, 0, 0),          // difficulty 3 and up
        egg(100, 0x07, 0x07), content(6, 0, 0),        // difficulty 4, alternate weapon
        egg(200, 0x00, 0x00),                          // no content: type 0
        templ, templ_content,
        at(0, -300, chest), inside(1, chest), inside(2, weapon), inside(2, weapon),
        at(-300, -300, inventory_shape::table), crate_on_table,
    };
}

}  // namespace halvrost::sample
