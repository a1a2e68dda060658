/*
 * Fills in the combat part of the sample data. add_combat_shapes writes shape records into the
 * caller's TYPEFLAG list, and add_combat_actions adds single-frame actions for the combat actors
 * into an animation table. combat_range_records lays out the items of map 9. The two add functions
 * change the caller's containers in place and share no state, so they can run in either order.
 */
#include "sample-data/combat_data.h"

#include "sample-data/actor_anim_data.h"

namespace halvrost::sample {

namespace {

// Shape flag bits; the reflector combines all three as 0x403.
constexpr std::uint32_t solid = 0x2, fixed = 0x1, reflects = 0x400;
// Set in an action's flags3 only when the action has 16 directions.
constexpr std::uint8_t sixteen = 0x40;
constexpr std::uint8_t container_family = 6;

// One frame per direction, frames numbered from `first`.
SampleAnimAction still_action(unsigned directions, unsigned first) {
    SampleAnimAction action;
    action.frames_per_direction = 1;
    action.flags2 = 1;
    action.flags3 = directions == 16 ? sixteen : 0;
    // Direction d shows frame first + d, so 16 directions from 10 take frames 10 to 25.
    for (unsigned d = 0; d < directions; ++d) action.frames.push_back({.frame = first + d});
    return action;
}

}  // namespace

void add_combat_shapes(std::vector<ShapeRecord>& shapes) {
    // Grows the list to 1450 so that every index written below, up to 1449, is in range; a longer
    // list is kept as it is.
    if (shapes.size() < 1450) shapes.resize(1450);
    // Copied by value before the writes below, so the armoured and body records all start from the
    // actor's record as it was on entry.
    const ShapeRecord actor = shapes[collision_shape::actor];
    // Footprints count 16 units in x and y and 8 in z: the barrel's 2, 2, 3 gives its 32 x 32 x
    // 24.
    shapes[combat_shape::reflector] = {.flags = solid | fixed | reflects, .footprint_x = 1, .footprint_y = 4,
                                       .footprint_z = 4};
    shapes[combat_shape::barrel] = {.flags = solid, .footprint_x = 2, .footprint_y = 2, .footprint_z = 3, .weight = 20};
    shapes[combat_shape::projectile] = {.flags = solid, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    // The armoured shapes are NPCs like the others: they hold what they are armed with, so they are
    // of the container family, with the guard's box.
    ShapeRecord armoured_npc = actor;
    armoured_npc.family = container_family;
    for (const std::uint16_t armoured : {715, 824, 899, 901, 1117, 1224, 1254}) shapes[armoured] = armoured_npc;
    for (const std::uint16_t body : {combat_shape::shield_npc, combat_shape::burnt, combat_shape::charred,
                                     combat_shape::shocked, combat_shape::burst})
        shapes[body] = actor;
    // These two get no flags, so they are not solid, and only their x and y footprints are set.
    for (const std::uint16_t sprite : {1323, 1449}) shapes[sprite] = {.footprint_x = 1, .footprint_y = 1};
}

void add_combat_actions(SampleAnimTable& table) {
    // Walks in 16 directions, falls and stuns in 8: both kinds of action header.
    const auto add = [&](unsigned shape, unsigned number, unsigned directions, unsigned first) {
        // try_emplace leaves any action already in the table for that shape and number untouched.
        table.try_emplace({shape, number}, still_action(directions, first));
    };
    // The frame ranges never overlap: 0-7, 10-25, 100-107, 110-117, 120-135, 140-147, 150-157,
    // 160-167.
    for (const std::uint16_t shape : combat_actor_shapes) {
        add(shape, 0, 8, 0);
        add(shape, 1, 16, 10);
        add(shape, 18, 8, 100);
        add(shape, 20, 8, 110);
        add(shape, 23, 16, 120);
        add(shape, 32, 8, 140);
        add(shape, 33, 8, 150);
        add(shape, 55, 8, 160);
    }
    // The robot is not in combat_actor_shapes, so it gets only these three 8-direction actions,
    // all drawing frames 100 to 107.
    for (const unsigned number : {0u, 18u, 23u}) add(combat_shape::robot, number, 8, 100);
}

std::vector<MapItemRecord> combat_range_records() {
    using namespace combat_range;
    // Coordinates are cast to 16 bits, and every record goes on map 9 (combat_range::number).
    const auto at = [](std::int32_t x, std::int32_t y, std::uint16_t shape) {
        return MapItemRecord{.x = static_cast<std::uint16_t>(x), .y = static_cast<std::uint16_t>(y), .shape = shape,
                             .map = number};
    };
    std::vector<MapItemRecord> records = {
        at(reflector_x, wall_y, combat_shape::reflector),
        at(back_reflector_x, wall_y, combat_shape::reflector),
        at(plain_wall_x, plain_wall_y, collision_shape::wall),
        at(barrel_x, barrel_y, combat_shape::barrel),
    };
    // With centre 6400, x and y each take 6295, 6791 and 7287, since the loop stops below 7496.
    // This gives nine floor slabs in a 3 by 3 grid.
    for (std::int32_t x = floor_low + 495; x < floor_high + 496; x += 496)
        for (std::int32_t y = floor_low + 495; y < floor_high + 496; y += 496)
            records.push_back(at(x, y, collision_shape::floor_slab));
    return records;
}

}  // namespace halvrost::sample
