/*
 * Packs and unpacks a monster egg's NPC settings. The egg's npc byte holds the direction in its
 * low nibble and record_0x12 in its high nibble. Its map byte holds the lowest difficulty minus
 * one in bits 0 and 1 and the other-weapon flag in bit 2. The first contained item holds the type
 * and the three activities. write_monster_egg adds that template when the egg is empty, so
 * read_monster_egg then finds the values written.
 */
#include "editor/monster_eggs.h"

#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "gen/item_ids.h"

namespace halvrost::editor {

namespace {

constexpr std::uint8_t nibble = 0x0F;
constexpr std::uint8_t difficulty_bits = 0x03;
constexpr std::uint8_t other_weapon_bit = 0x04;
constexpr std::uint8_t kept_map_bits = 0xF8;

MapItem npc_template() {
    MapItem item;
    item.id = gen::next_item_id();
    item.shape = npc_template_shape;
    item.x = 1;
    // The template is flagged as contained, since it always lives inside an egg.
    item.flags = gen::map_item_flag::contained;
    return item;
}

}  // namespace

MapItem make_monster_egg(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t npc_type) {
    MapItem egg = new_map_item(monster_egg_shape, x, y, z);
    NpcSettings settings;
    settings.type = npc_type;
    settings.lowest_difficulty = 1;
    settings.starting_activity = 8;
    settings.activity_on_sight = 1;
    settings.activity_when_shot = 5;
    write_monster_egg(egg, settings);
    return egg;
}

NpcSettings read_monster_egg(const MapItem& egg, NpcSettings into) {
    into.direction = egg.npc & nibble;
    into.record_0x12 = egg.npc >> 4;
    // Bits 0 and 1 store the difficulty minus one: a map byte of 0x02 reads as lowest difficulty
    // 3.
    into.lowest_difficulty = (egg.map & difficulty_bits) + 1;
    into.other_weapon = (egg.map & other_weapon_bit) != 0;
    // These fields are reset first, so an egg without a template gives 0s rather than the values
    // `into` brought.
    into.type = into.starting_activity = into.activity_on_sight = into.activity_when_shot = 0;
    if (!egg.contents.empty()) {
        const MapItem& npc = egg.contents.front();
        into.type = npc.npc;
        into.starting_activity = npc.quality >> 8;
        into.activity_on_sight = npc.quality & 0xFF;
        into.activity_when_shot = npc.map;
    }
    return into;
}

void write_monster_egg(MapItem& egg, const NpcSettings& settings) {
    egg.npc = static_cast<std::uint8_t>((settings.direction & nibble) | (settings.record_0x12 << 4));
    egg.map = static_cast<std::uint8_t>((settings.other_weapon ? other_weapon_bit : 0) |
                                        ((settings.lowest_difficulty - 1) & difficulty_bits) |
                                        (egg.map & kept_map_bits));
    if (egg.contents.empty()) {
        egg.contents.push_back(npc_template());
        egg.mark_contents(0);
    }
    MapItem& npc = egg.contents.front();
    npc.npc = static_cast<std::uint8_t>(settings.type);
    // The starting activity goes in the high byte and the activity on sight in the low byte: 8 and
    // 1 give 0x0801.
    npc.quality = static_cast<std::uint16_t>((settings.starting_activity << 8) | (settings.activity_on_sight & 0xFF));
    npc.map = static_cast<std::uint8_t>(settings.activity_when_shot);
}

}  // namespace halvrost::editor
