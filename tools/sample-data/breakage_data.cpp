/*
 * Supplies the breakage parts of the sample data. It turns the corpse shapes into containers and
 * shapes 80 to 88 into 2 x 2 x 2 boxes, and adds a corpse's death action to the animation table.
 * It also builds the damage rows and lays out the items of egg maps 12 and 13. add_breakage_shapes
 * indexes the shapes vector directly, so the vector must already hold index 1436.
 */
#include "sample-data/breakage_data.h"

#include "sample-data/damage_data.h"

namespace halvrost::sample {

namespace {

// Flag value given to every breakage shape.
constexpr std::uint32_t solid = 0x2;
constexpr std::uint16_t trigger_egg = 9, teleport_egg = 11, floor_slab = 27;
// Here frame 1 marks the destination teleport eggs; every departure uses frame 0.
constexpr std::uint8_t destination_frame = 1;

// The item sits at z 0 with all other fields at their defaults. x and y are narrowed to 16 bits,
// and 40000 still fits.
MapItemRecord at(std::int32_t x, std::int32_t y, std::uint16_t shape, std::uint8_t map) {
    return {.x = static_cast<std::uint16_t>(x), .y = static_cast<std::uint16_t>(y), .shape = shape, .map = map};
}

// For teleport eggs, quality names the egg or destination number. For trigger and departure eggs,
// npc holds the range.
MapItemRecord egg(std::int32_t x, std::int32_t y, std::uint16_t shape, std::uint8_t frame, std::uint16_t quality,
                  std::uint8_t npc, std::uint8_t map) {
    MapItemRecord record = at(x, y, shape, map);
    record.frame = frame;
    record.quality = quality;
    record.npc = npc;
    return record;
}

}  // namespace

void add_breakage_shapes(std::vector<ShapeRecord>& shapes) {
    // Bodies carry their inventory: corpses are containers like the NPC shapes.
    for (const std::uint16_t corpse : {1423, 1436, 1398, 1430}) shapes[corpse].family = 6;
    for (std::uint16_t shape = breakage_shape::plain; shape <= breakage_shape::lamp; ++shape)
        shapes[shape] = {.flags = solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
}

// Eight directions of two records each: frame 200 + d, then 210 + d with flag_b set. That gives 16
// records in direction order.
void add_breakage_actions(SampleAnimTable& table) {
    SampleAnimAction action;
    action.frames_per_direction = 2;
    for (unsigned d = 0; d < 8; ++d) {
        action.frames.push_back({.frame = 200 + d});
        action.frames.push_back({.frame = 210 + d, .flag_b = true});
    }
    table[{event_corpse, death_event_action}] = action;
}

Bytes breakage_damage_table() {
    using namespace breakage_shape;
    // Sized so that index lamp (88) is valid. Rows not set below keep their defaults.
    std::vector<DamageRecord> rows(lamp + 1);
    rows[1] = {1, 40};
    rows[2] = {0, 99};
    rows[5] = {1, 7};
    rows[6] = {1, 90};
    rows[plain] = {0x01, 5};
    rows[bomb] = {0x0F, 0};
    rows[small_bomb] = {0x0B, 0};
    rows[flash] = {0x05, 0};
    rows[scripted] = {0x11, 10};
    rows[mine] = {0x2F, 0};
    // The middle bytes name shape 88, frame 3: what the vase becomes.
    rows[vase] = {.flags = 0x41, .hit_points = 1, .middle = {lamp, 0, vase_frame}};
    rows[crystal] = {.flags = 0x81, .hit_points = 1, .middle = {4, 5, 0}};
    rows[lamp] = {.flags = 0x01, .hit_points = 1, .sound = sound, .middle = {1, 0, 0}};
    return damage_table_entry(rows);
}

std::vector<MapItemRecord> egg_map_records(std::uint8_t number) {
    using namespace egg_maps;
    std::vector<MapItemRecord> records;
    // Points 496 apart from centre - 1536 while below centre + 2048 give 8 values per axis, centre
    // - 1536 to centre + 1936: 64 slabs.
    for (std::int32_t x = centre - 1536; x < centre + 2048; x += 496)
        for (std::int32_t y = centre - 1536; y < centre + 2048; y += 496) records.push_back(at(x, y, floor_slab, number));
    // Map 13 holds only destinations: eggs 5, 30, 8 and 9, plus the slab at y 40000 under nothing
    // but itself.
    if (number == second) {
        records.push_back(egg(destination_x, destination_y, teleport_egg, destination_frame, 5, 0, number));
        records.push_back(egg(entry_x, entry_y, teleport_egg, destination_frame, map_entry_egg_number, 0, number));
        records.push_back(egg(edge_egg_x, centre, teleport_egg, destination_frame, edge_egg, 0, number));
        records.push_back(egg(far_egg_x, centre, teleport_egg, destination_frame, far_egg, 0, number));
        records.push_back(at(centre, far_slab_y, floor_slab, number));
        return records;
    }
    records.push_back(egg(trigger_x, trigger_y, trigger_egg, 0, 1, 0x21, number));
    records.push_back(egg(wide_trigger_x, trigger_y, trigger_egg, 0, 1, 0xFF, number));
    records.push_back(egg(narrow_trigger_x, trigger_y, trigger_egg, 0, 1, 0x00, number));
    // On these departures the map field holds the destination map (13, or 99, which the data
    // lacks), not the map they stand on. The low byte of quality names the destination egg, and
    // 0x0100 marks the one that holds the player.
    records.push_back(egg(hold_x, teleport_y, teleport_egg, 0, 0x0105, 0x11, second));
    records.push_back(egg(plain_x, teleport_y, teleport_egg, 0, 0x0005, 0x11, second));
    records.push_back(egg(missing_egg_x, teleport_y, teleport_egg, 0, 0x0007, 0x11, second));
    records.push_back(egg(missing_map_x, teleport_y, teleport_egg, 0, 0x0005, 0x11, missing_map));
    records.push_back(egg(destination_x, destination_y, teleport_egg, destination_frame, 5, 0, number));
    records.push_back(egg(to_edge_egg_x, teleport_y, teleport_egg, 0, edge_egg, 0x11, second));
    records.push_back(egg(to_far_egg_x, teleport_y, teleport_egg, 0, far_egg, 0x11, second));
    return records;
}

}  // namespace halvrost::sample
