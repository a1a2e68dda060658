#include "sample-data/npc_map_data.h"

#include <array>
#include <span>

#include "sample-data/actor_anim_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint8_t sixteen = 0x40;
constexpr std::uint16_t monster_egg = 10, content_shape = 6, wall = 16, pillar = 26, floor_slab = 27;

// The muzzle of a fire frame, in steps of 16 units, just outside the 32 x 32 box toward each of the
// 8 compass points (0 toward smaller y, 2 toward larger x ...): the box spans x - 31 to x. Standing
// actors fire from 24 units up (below the top of a 32-unit wall), crouched ones from 16.
constexpr std::array<std::array<int, 2>, 8> muzzle_by_octant{{
    {-1, -2}, {1, -2}, {1, -1}, {1, 1}, {-1, 1}, {-2, 1}, {-2, -1}, {-2, -2},
}};

void add_actions(SampleAnimTable& table, std::uint16_t shape, unsigned directions) {
    const std::uint8_t turns = directions == 16 ? sixteen : 0;
    const auto put = [&](unsigned number, const ActionShape& header, unsigned first, const FrameTouch& touch = {}) {
        table.try_emplace({shape, number}, uniform_action(header, first, touch));
    };
    // Directions of an 8-direction action count as the even 16-step ones.
    const auto muzzle = [directions](unsigned z) {
        return [directions, z](AnimFrameFields& f, unsigned d, unsigned k) {
            if (k != 1) return;
            const unsigned octant = (directions == 16 ? (d + 1) / 2 : d) % 8;
            f.muzzle_x = muzzle_by_octant[octant][0];
            f.muzzle_y = muzzle_by_octant[octant][1];
            f.muzzle_z = z;
        };
    };
    const ActionShape walk{.frames = 8, .flags2 = 2, .flags3 = sixteen, .distance = 4, .sweep = true};
    put(0, {.frames = 1, .flags2 = 2, .flags3 = turns}, 300);
    put(1, walk, 310);
    put(36, walk, 310);
    put(4, {.frames = 1, .flags3 = turns}, 320);
    put(7, {.frames = 2, .flags3 = turns}, 322);
    put(8, {.frames = 2, .flags2 = 3, .flags3 = turns}, 324, muzzle(3));
    put(11, {.frames = 2, .flags3 = turns}, 326);
    put(16, {.frames = 2, .flags3 = turns}, 328);
    for (const unsigned alert : {30u, 31u})
        put(alert, {.frames = 4, .flags3 = turns}, 330,
            [](AnimFrameFields& f, unsigned, unsigned k) { f.flag_a = k == 1 || k == 3; });
    put(42, {.frames = 2, .flags2 = 3, .flags3 = turns}, 334, muzzle(2));
    put(43, {.frames = 2, .flags2 = 3, .flags3 = turns}, 334, muzzle(2));
    put(46, {.frames = 1, .flags3 = turns}, 336);
    put(57, {.frames = 2, .flags3 = turns}, 338);
    put(60, {.frames = 1, .flags3 = turns}, 340);
}

MapItemRecord at(std::int32_t x, std::int32_t y, std::uint16_t shape) {
    return {.x = static_cast<std::uint16_t>(x), .y = static_cast<std::uint16_t>(y), .shape = shape,
            .map = npc_map::number};
}

// A row of walls along x from x_low to x_high whose far side in y is at y.
void add_wall_row(std::vector<MapItemRecord>& records, std::int32_t x_low, std::int32_t x_high, std::int32_t y) {
    for (std::int32_t x = x_low + 15; x < x_high + 16; x += 16) records.push_back(at(x, y, wall));
}

}  // namespace

void add_npc_behaviour_actions(SampleAnimTable& table) {
    for (const std::uint16_t shape : npc_shapes_16) add_actions(table, shape, 16);
    for (const std::uint16_t shape : npc_shapes_8) add_actions(table, shape, 8);
}

void add_npc_behaviour_shapes(std::vector<ShapeRecord>& shapes) {
    const ShapeRecord actor{.flags = 0x2, .family = 6, .footprint_x = 2, .footprint_y = 2, .footprint_z = 5,
                            .weight = 100};
    const auto add = [&](std::span<const std::uint16_t> list) {
        for (const std::uint16_t shape : list) {
            if (shapes.size() <= shape) shapes.resize(shape + 1);
            if (shapes[shape].footprint_x == 0) shapes[shape] = actor;
        }
    };
    add(npc_shapes_16);
    add(npc_shapes_8);
}

std::vector<npc_map::NpcEgg> npc_map_eggs() {
    using namespace npc_map;
    const auto peaceful = [](std::int32_t k, std::uint8_t type, std::uint16_t a, std::uint16_t w8, std::uint16_t w10) {
        return NpcEgg{.x = centre - 700 + 120 * k, .y = peaceful_y, .type = type, .facing = 0, .word6 = a,
                      .word8 = w8, .word10 = w10};
    };
    const auto fighting = [](std::int32_t k, std::uint8_t type, std::uint16_t a) {
        return NpcEgg{.x = centre - 700 + 120 * k, .y = fighting_y, .type = type, .facing = 0, .word6 = a,
                      .word10 = 5};
    };
    return {
        peaceful(0, 23, 2, 0, 5), peaceful(1, 24, 4, 5, 5), peaceful(2, 23, 6, 0, 9), peaceful(3, 57, 7, 0, 0),
        peaceful(4, 24, 8, 5, 12),
        fighting(0, 35, 5), fighting(1, 24, 9), fighting(2, 23, 10), fighting(3, 24, 11), fighting(4, 23, 12),
        {.x = corridor_x + 16, .y = centre + 100, .type = 23, .facing = 8, .word6 = 3, .word10 = 5},
        {.x = centre - 300, .y = niche_y, .type = 24, .facing = 8, .word6 = 3, .word10 = 5},
        {.x = centre - 180, .y = niche_y, .type = 57, .facing = 8, .word6 = 3, .word10 = 5},
    };
}

std::vector<MapItemRecord> npc_map_records() {
    using namespace npc_map;
    std::vector<MapItemRecord> records;
    for (std::int32_t x = floor_low + 495; x < floor_high + 496; x += 496)
        for (std::int32_t y = floor_low + 495; y < floor_high + 496; y += 496) records.push_back(at(x, y, floor_slab));
    // The corridor: two pillars 496 long, the dead end a row of walls across.
    records.push_back(at(corridor_x - 48, corridor_end_y, pillar));
    records.push_back(at(corridor_x + 64, corridor_end_y, pillar));
    add_wall_row(records, corridor_x - 47, corridor_x + 48, corridor_end_y + 64);
    // The niches: a row of walls behind and one ahead.
    add_wall_row(records, niche_x_low, niche_x_high, niche_y - 32);
    add_wall_row(records, niche_x_low, niche_x_high, niche_y + 80);
    for (const NpcEgg& egg : npc_map_eggs()) add_npc_egg(records, egg);
    return records;
}

void add_npc_egg(std::vector<MapItemRecord>& records, const npc_map::NpcEgg& egg) {
    // The egg's NPC byte: the direction (half the facing) in its low nibble; its map byte 0: any
    // difficulty. The content: the type in its NPC byte, words 6 and 8 in its quality, word 10 in
    // its map byte.
    MapItemRecord record = at(egg.x, egg.y, monster_egg);
    record.npc = static_cast<std::uint8_t>(egg.facing / 2);
    record.map = 0;
    records.push_back(record);
    records.push_back({.x = 1, .shape = content_shape, .flags = map_contained_flag,
                       .quality = static_cast<std::uint16_t>(egg.word6 << 8 | egg.word8), .npc = egg.type,
                       .map = static_cast<std::uint8_t>(egg.word10)});
}

}  // namespace halvrost::sample
