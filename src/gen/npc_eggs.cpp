/*
 * Builds, reads and rewrites the two egg items of an NPC, whose settings are packed into their
 * npc, map and quality bytes. make_npc_eggs fills both eggs with fixed starting bytes and puts the
 * caller's link in the low byte of each quality. The read and write functions touch only the bits
 * that hold settings, so the link and the kept map bits survive a round trip.
 */
#include "gen/npc_eggs.h"

#include "gen/item_ids.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint8_t place_frame = 0;
constexpr std::uint8_t kind_frame = 1;

// A new pair's bytes: direction 2; appears when near, lowest difficulty 1; activities 5 on sight,
// 8 at the start and 5 when shot.
constexpr std::uint8_t new_place_npc = 2;
// Only the appears-when-near bit is set and the difficulty bits are 0, so the lowest difficulty
// reads back as 1.
constexpr std::uint8_t new_place_map = 8;
// The high byte 5 is the activity on sight; the low byte stays zero so make_npc_eggs can add the
// link, and link 7 gives 0x0507. A link is at most 255, so it never carries into the high byte.
constexpr std::uint16_t new_place_quality = 0x500;
constexpr std::uint8_t new_kind_map = 5;
constexpr std::uint16_t new_kind_quality = 0x800;

namespace place_map_bit {
constexpr std::uint8_t difficulty = 0x03;
constexpr std::uint8_t other_weapon = 0x04;
constexpr std::uint8_t appears_when_near = 0x08;
constexpr std::uint8_t kept = 0xF0;
}  // namespace place_map_bit

constexpr std::uint16_t link_mask = 0x00FF;

MapItem new_egg(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t frame) {
    MapItem egg;
    egg.id = next_item_id();
    egg.x = x;
    egg.y = y;
    egg.z = z;
    egg.shape = monster_egg_shape;
    egg.frame = frame;
    return egg;
}

std::uint8_t low_byte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::uint16_t with_high_byte(std::uint16_t quality, std::int32_t high) {
    // The shift happens in int and the cast keeps 16 bits, so activity 0x1FF is stored as 0xFF;
    // quality 0x0507 with high byte 9 gives 0x0907.
    return static_cast<std::uint16_t>((quality & link_mask) | (high << 8));
}

}  // namespace

std::pair<MapItem, MapItem> make_npc_eggs(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t npc_type,
                                          std::uint8_t link) {
    MapItem place = new_egg(x, y, z, place_frame);
    place.npc = new_place_npc;
    place.map = new_place_map;
    place.quality = static_cast<std::uint16_t>(link + new_place_quality);
    MapItem kind = new_egg(x, y, z, kind_frame);
    kind.npc = npc_type;
    kind.map = new_kind_map;
    kind.quality = static_cast<std::uint16_t>(link + new_kind_quality);
    return {std::move(place), std::move(kind)};
}

NpcSettings read_npc_settings(const MapItem& place, const MapItem& kind) {
    NpcSettings settings;
    settings.type = kind.npc;
    settings.direction = place.npc & 0x0F;
    settings.record_0x12 = place.npc >> 4;
    settings.lowest_difficulty = (place.map & place_map_bit::difficulty) + 1;
    settings.other_weapon = (place.map & place_map_bit::other_weapon) != 0;
    settings.appears_when_near = (place.map & place_map_bit::appears_when_near) != 0;
    settings.starting_activity = kind.quality >> 8;
    settings.activity_on_sight = place.quality >> 8;
    settings.activity_when_shot = kind.map;
    return settings;
}

void write_npc_settings(MapItem& place, MapItem& kind, const NpcSettings& settings) {
    kind.npc = low_byte(settings.type);
    place.npc = low_byte((settings.direction & 0x0F) | (settings.record_0x12 << 4));
    // Difficulty 3 with other weapon on, not near and an old byte of 0x35 gives 0x30 | 0x04 | 0x02
    // = 0x36; difficulty 0 wraps to bits 3 and reads back as 4.
    place.map = static_cast<std::uint8_t>((settings.appears_when_near ? place_map_bit::appears_when_near : 0) |
                                          (settings.other_weapon ? place_map_bit::other_weapon : 0) |
                                          ((settings.lowest_difficulty - 1) & place_map_bit::difficulty) |
                                          (place.map & place_map_bit::kept));
    kind.quality = with_high_byte(kind.quality, settings.starting_activity);
    place.quality = with_high_byte(place.quality, settings.activity_on_sight);
    kind.map = low_byte(settings.activity_when_shot);
}

}  // namespace halvrost::editor::gen
