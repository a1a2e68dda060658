/*
 * Makes box shape records for the barrels and two NPC shapes, and the item records of the leak
 * room map. add_leak_shapes grows the shape vector when needed and writes the barrel boxes.
 * leak_room_records lays out crates, a wall, barrels, floor tiles, raised ledges, two NPC eggs and
 * a ledge stage carrying the target barrel, then appends the armed arrival records.
 */
#include "sample-data/leak_room_data.h"

#include <array>

#include "sample-data/armed_arrival_data.h"
#include "sample-data/npc_map_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint32_t solid = 0x2;

struct BoxSize {
    std::uint16_t shape;
    unsigned x, y, z;
};

constexpr std::array<BoxSize, 8> barrel_sizes{{
    {leak_shape::upright, 2, 2, 3},
    {337, 2, 1, 2},
    {338, 1, 2, 2},
    {339, 2, 2, 2},
    {340, 2, 1, 3},
    {341, 1, 1, 2},
    {leak_shape::big, 2, 2, 4},
    {leak_shape::tall, 2, 2, 5},
}};

}  // namespace

void add_leak_shapes(std::vector<ShapeRecord>& shapes) {
    // 1423 is the highest index written here, so the vector needs at least 1424 entries.
    if (shapes.size() <= leak_shape::fireproof_robot) shapes.resize(leak_shape::fireproof_robot + 1);
    for (const BoxSize& b : barrel_sizes)
        shapes[b.shape] = {.flags = solid, .footprint_x = b.x, .footprint_y = b.y, .footprint_z = b.z, .weight = 20};
    // Copies shape 23's record, the type the NPC eggs use, so shape 23 must be filled before this
    // runs.
    for (const std::uint16_t npc : {leak_shape::fireproof_npc, leak_shape::fireproof_robot}) shapes[npc] = shapes[23];
}

std::vector<MapItemRecord> leak_room_records() {
    using namespace leak_room;
    const auto at = [](std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t shape) {
        return placed(x, y, z, shape, number);
    };
    std::vector<MapItemRecord> records = {
        at(crate_x, crate_y, floor_level, collision_shape::crate),
        at(low + 400, low + 120, floor_level, collision_shape::crate),
        at(wall_x, wall_y, floor_level, collision_shape::wall),
        at(barrel_x, barrel_y, floor_level, leak_shape::upright),
        at(raised_low + 64, raised_low + 64, raised_level, leak_shape::upright),
    };
    // Eight by eight tiles, 64 apart, from low + 64 to low + 512.
    for (std::int32_t x = low + 64; x <= low + 512; x += 64)
        for (std::int32_t y = low + 64; y <= low + 512; y += 64)
            records.push_back(at(x, y, floor_level, collision_shape::tile));
    // Two by two ledges lying on the floor, which form the raised floor.
    for (std::int32_t x = raised_low + 64; x <= raised_low + 128; x += 64)
        for (std::int32_t y = raised_low + 64; y <= raised_low + 128; y += 64)
            records.push_back(at(x, y, floor_level, collision_shape::ledge));
    // NPCs that stand where the upright barrel's oil runs: idle (activity 4, no process that looks
    // about) and without an alarm reaction, so that neither the player's arrival nor the pistol's
    // shots set them on the player. Their type fires grenades, whose blasts would knock the target
    // barrel off its stage.
    for (const std::int32_t dx : {-48, 24})
        add_npc_egg(records, {.x = barrel_x + dx, .y = barrel_y + 40, .type = 23, .facing = 8, .word6 = 4});
    // x moves 48 for every entry, the skipped upright one too, so the seven barrels stand at low +
    // 112 to low + 400 on the row y = low + 440.
    std::int32_t x = low + 64;
    for (const BoxSize& b : barrel_sizes) {
        if (b.shape != leak_shape::upright) records.push_back(at(x, low + 440, floor_level, b.shape));
        x += 48;
    }
    constexpr std::int32_t ledge_height = 8, ledge_side = 64;
    // Layers at z 0, 8 and 16, each two by two ledges, so the top layer ends at stage_level 24,
    // where the tall barrel stands.
    for (std::int32_t z = floor_level; z < stage_level; z += ledge_height)
        for (std::int32_t sx = stage_low_x + ledge_side; sx <= stage_low_x + 2 * ledge_side; sx += ledge_side)
            for (std::int32_t sy = stage_low_y + ledge_side; sy <= stage_low_y + 2 * ledge_side; sy += ledge_side)
                records.push_back(at(sx, sy, z, collision_shape::ledge));
    records.push_back(at(target_x, target_y, stage_level, leak_shape::tall));
    // Arrival records go last, after every other item of the room.
    const std::vector<MapItemRecord> arrival = armed_arrival_records(arrival_x, arrival_y, floor_level, number);
    records.insert(records.end(), arrival.begin(), arrival.end());
    return records;
}

}  // namespace halvrost::sample
