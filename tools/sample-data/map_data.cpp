/*
 * Builds the item records of the sample maps and packs them into the entries of STATIC/FIXED.DAT.
 * loose makes a loose record (frame 1) and inside a contained one (frame 2, nesting depth in x).
 * on_map gives a map number to the records that lack one, pack_map_record writes one record in the
 * file's field order, and map_entry joins them. sample_map_entries calls each room's record
 * builder and puts its packed entry at the map's number, leaving the unused numbers absent.
 */
#include "sample-data/map_data.h"

#include "sample-data/anim_room_data.h"
#include "sample-data/breakage_data.h"
#include "sample-data/collision_map_data.h"
#include "sample-data/inventory_data.h"
#include "sample-data/lighting_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/npc_map_data.h"
#include "sample-data/combat_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/player_keys_data.h"
#include "sample-data/shadow_room_data.h"
#include "sample-data/glass_room_data.h"
#include "sample-data/gpu_lighting_rooms_data.h"
#include "sample-data/marks_room_data.h"
#include "sample-data/view_room_data.h"
#include "sample-data/walk_only_map_data.h"

namespace halvrost::sample {

namespace {

// Shape numbers of the sample TYPEFLAG.DAT.
constexpr std::uint16_t scenery = 2;
constexpr std::uint16_t breakable = 1;
constexpr std::uint16_t glob_egg = 3;
constexpr std::uint16_t chest = 4;  // family 6, flag 0x80
constexpr std::uint16_t weapon = 5;
constexpr std::uint16_t inventory = 6;
constexpr std::uint16_t monster_egg = 10;  // family 7
constexpr std::uint16_t actor = 13;        // flag 0x80
constexpr std::uint16_t crate = 1040;      // 2 x 2 x 3
constexpr std::uint16_t clip = 829;        // family 11
constexpr std::uint16_t grenade = 835;     // family 12
constexpr std::uint16_t keycard = 273;

MapItemRecord loose(std::uint16_t x, std::uint16_t y, std::uint8_t z, std::uint16_t shape, std::uint16_t flags = 0,
                    std::uint16_t quality = 0) {
    return {.x = x, .y = y, .z = z, .shape = shape, .frame = 1, .flags = flags, .quality = quality};
}

MapItemRecord inside(std::uint16_t depth, std::uint16_t y, std::uint16_t shape, std::uint16_t quality = 0) {
    // The flags come to 0x0009, the contained flag with bit 0x0001. Because x holds the nesting
    // depth, depth 1 puts the item in the nearest loose record before it and depth 2 in the
    // depth-1 record before that.
    return {.x = depth, .y = y, .shape = shape, .frame = 2, .flags = map_contained_flag | 0x0001, .quality = quality};
}

// Every record names its own map, as the shipped maps do.
std::vector<MapItemRecord> on_map(std::vector<MapItemRecord> records, std::uint8_t map) {
    // Only a zero map is replaced, so a record that names its own map keeps it: far_npc keeps map
    // 2 although it is listed with map 1.
    for (MapItemRecord& record : records)
        if (record.map == 0) record.map = map;
    return records;
}

}  // namespace

// The field widths add up to 2+2+1+2+1+2+2+1+1+2 = 16 bytes, the record size in map_data.h, and
// the appends follow the file's field order.
Bytes pack_map_record(const MapItemRecord& record) {
    Bytes out;
    append_u16(out, record.x);
    append_u16(out, record.y);
    append_u8(out, record.z);
    append_u16(out, record.shape);
    append_u8(out, record.frame);
    append_u16(out, record.flags);
    append_u16(out, record.quality);
    append_u8(out, record.npc);
    append_u8(out, record.map);
    append_u16(out, record.next);
    return out;
}

// With trailing 0 an entry is exactly 16 bytes per record. The orphan map passes 7, so its entry
// ends in fewer bytes than a whole record.
Bytes map_entry(const std::vector<MapItemRecord>& records, std::size_t trailing) {
    Bytes out;
    for (const MapItemRecord& record : records) append_bytes(out, pack_map_record(record));
    out.insert(out.end(), trailing, 0xEE);
    return out;
}

std::vector<MapItemRecord> sample_map_records() {
    // Flag 0x0040, NPC number 7 and an explicit map 1. far_npc below sets map 2 before on_map
    // runs, so map 1's entry holds a record that names another map.
    MapItemRecord npc_marker = loose(4000, 4100, 0, actor, 0x0040);
    npc_marker.npc = 7;
    npc_marker.map = 1;
    MapItemRecord far_npc = loose(9000, 9000, 8, actor);
    far_npc.npc = 9;
    far_npc.map = 2;
    std::vector<MapItemRecord> records = on_map({
        loose(1000, 1000, 0, scenery, 0x0001 | 0x0400),
        loose(1100, 1050, 16, breakable),
        loose(0, 0, 0, 0),  // shape 0: skipped
        // Chest A holds B, B holds C, C holds a weapon; then back to A at depth 1.
        loose(1200, 1200, 0, chest, 0, 77),
        inside(1, 11, chest, 55),
        inside(2, 12, chest),
        inside(3, 13, weapon, 9),
        inside(1, 14, inventory, 3),
        inside(1, 15, breakable),
        // A monster egg that holds two things at its back; quality 0 whatever the record says.
        loose(2600, 1000, 0, monster_egg, 0, 99),
        inside(1, 21, inventory),
        inside(1, 22, weapon),
        npc_marker,
        far_npc,
        loose(1300, 1300, 0, glob_egg, 0, 1),
        loose(20000, 20000, 0, glob_egg, 0, 1),
    }, 1);
    // The arrival records are appended after on_map has run, so they keep whatever map numbers
    // new_game_arrival_records gives them.
    const std::vector<MapItemRecord> arrival = new_game_arrival_records();
    records.insert(records.end(), arrival.begin(), arrival.end());
    return records;
}

std::vector<MapItemRecord> second_map_records() {
    return on_map({loose(3000, 3000, 0, scenery), loose(3100, 3000, 0, chest), inside(1, 5, breakable)}, 2);
}

std::vector<MapItemRecord> orphan_map_records() {
    return on_map({inside(1, 1, breakable), loose(700, 700, 0, scenery), inside(2, 2, weapon)}, 3);
}

std::vector<MapItemRecord> services_map_records() {
    return on_map({
        loose(1000, 1000, 0, crate), loose(1000, 1000, 24, crate), loose(995, 995, 48, clip),
        loose(1400, 1000, 0, chest), inside(1, 1, clip), inside(1, 2, grenade), inside(1, 3, keycard),
        loose(600, 100, 0, clip), loose(100, 600, 0, clip), loose(5000, 5000, 0, clip),
        loose(0, 0, 0, clip), loose(32767, 0, 0, clip), loose(0, 32767, 0, clip), loose(32767, 32767, 0, clip),
        loose(3000, 3000, 0, 33), loose(3100, 3000, 0, 73), loose(3200, 3000, 0, 372), loose(3300, 3000, 0, 625),
        loose(3400, 3000, 0, 1143),
        loose(2000, 2000, 0, 472), loose(2100, 2000, 0, 806),
    }, 5);
}

// A fixed seed and a linear congruential step make the result depend on count alone. next drops
// the low 8 bits of the state and reduces the rest modulo n, so coordinates fall in 0 to 32767 and
// z in 0 to 199.
std::vector<MapItemRecord> scattered_map_records(std::size_t count) {
    std::vector<MapItemRecord> records;
    records.reserve(count);
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    // x, y and z are drawn in that order whatever the compiler's order of a call's arguments.
    const auto coordinate = [&next] { return static_cast<std::uint16_t>(next(32768)); };
    for (std::size_t i = 0; i < count; ++i) {
        // In each run of 16, record 0 is a chest at a drawn spot and records 1 to 3 are contained
        // at depth 1, so they sit in that chest. Records 4 to 15 are loose: scenery for odd i,
        // breakable for even i.
        if (i % 16 == 0) {
            const std::uint16_t x = coordinate();
            records.push_back(loose(x, coordinate(), 0, chest));
        } else if (i % 16 <= 3) {
            records.push_back(inside(1, static_cast<std::uint16_t>(i), breakable));
        } else {
            const std::uint16_t x = coordinate();
            const std::uint16_t y = coordinate();
            records.push_back(loose(x, y, static_cast<std::uint8_t>(next(200)), i % 2 ? scenery : breakable));
        }
    }
    return records;
}

// Entries 0 to 14 are listed in order: nullopt leaves 0 absent and Bytes{} makes 4 present but
// empty. The resize adds absent entries up to walk_only_map::number, and it must come first
// because the indexed writes below need that many entries.
std::vector<std::optional<Bytes>> sample_map_entries() {
    std::vector<std::optional<Bytes>> entries{std::nullopt, map_entry(sample_map_records()), map_entry(second_map_records()),
            map_entry(orphan_map_records(), 7), Bytes{}, map_entry(services_map_records()),
            map_entry(collision_map_records()), map_entry(anim_room_records()),
            map_entry(inventory_room_records()),
            map_entry(combat_range_records()), map_entry(search_room_records()),
            map_entry(view_room_records()), map_entry(egg_map_records(egg_maps::first)),
            map_entry(egg_map_records(egg_maps::second)), map_entry(npc_map_records())};
    entries.resize(walk_only_map::number + 1);
    entries[lighting_room_map] = map_entry(lighting_room_records());
    entries[shadow_room_map] = map_entry(shadow_room_records());
    entries[walk_only_map::number] = map_entry(walk_only_map_records());
    entries[leak_room::number] = map_entry(leak_room_records());
    entries[marks_room_map] = map_entry(marks_room_records());
    entries[glass_room_map] = map_entry(glass_room_records());
    entries[crowded_tile_map] = map_entry(crowded_tile_records());
    entries[atlas_overflow_map] = map_entry(atlas_overflow_records());
    return entries;
}

}  // namespace halvrost::sample
