#pragma once
// A World of boxes for the collision and gravity tests, with its fast area around one spot.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "world/world.h"

namespace halvrost::testing {

// Shapes of the box world, by number.
namespace box_shape {
inline constexpr std::uint16_t crate = 1;    // solid, 32 x 32 x 16, weight 10
inline constexpr std::uint16_t wall = 2;     // solid and fixed, 16 x 64 x 32
inline constexpr std::uint16_t field = 3;    // collision class 0x20 only, 32 x 32 x 16
inline constexpr std::uint16_t tile = 4;     // solid and fixed, 64 x 64 x 0
inline constexpr std::uint16_t sheet = 5;    // solid, not fixed, 32 x 32 and zero height (1 unit)
inline constexpr std::uint16_t ledge = 6;    // solid and fixed, 64 x 64 x 8
inline constexpr std::uint16_t coins = 7;    // solid family-2 stack, 16 x 16 x 8, weight 1
inline constexpr std::uint16_t cells = 8;    // solid family-9 stack, 16 x 16 x 8, weight 1
inline constexpr std::uint16_t actor = 9;    // solid, 32 x 32 x 40, weight 100
inline constexpr std::uint16_t feather = 10; // solid, 16 x 16 x 8, weight 0
inline constexpr std::uint16_t spirit = 11;  // collision class 0x20 mover: reports everything it touches
inline constexpr std::uint16_t pillar = 12;  // solid and fixed, 16 x 496 x 32
inline constexpr std::uint16_t unknown = 500;  // no type flags
}  // namespace box_shape

inline std::vector<ShapeInfo> box_shape_table() {
    const auto shape = [](std::uint32_t flags, std::uint8_t family, std::uint8_t fx, std::uint8_t fy, std::uint8_t fz,
                          std::uint8_t weight) {
        ShapeInfo info;
        info.flags = flags;
        info.family = family;
        info.footprint_x = fx;
        info.footprint_y = fy;
        info.footprint_z = fz;
        info.weight = weight;
        return info;
    };
    constexpr std::uint32_t solid = shape_flag::solid, fixed = shape_flag::fixed;
    constexpr std::uint32_t class20 = shape_flag::collision_class_20;
    std::vector<ShapeInfo> table(13);
    table[box_shape::crate] = shape(solid, 0, 2, 2, 2, 10);
    table[box_shape::wall] = shape(solid | fixed, 0, 1, 4, 4, 0);
    table[box_shape::field] = shape(class20, 0, 2, 2, 2, 0);
    table[box_shape::tile] = shape(solid | fixed, 0, 4, 4, 0, 0);
    table[box_shape::sheet] = shape(solid, 0, 2, 2, 0, 5);
    table[box_shape::ledge] = shape(solid | fixed, 0, 4, 4, 1, 0);
    table[box_shape::coins] = shape(solid, 2, 1, 1, 1, 1);
    table[box_shape::cells] = shape(solid, 9, 1, 1, 1, 1);
    table[box_shape::actor] = shape(solid, 0, 2, 2, 5, 100);
    table[box_shape::feather] = shape(solid, 0, 1, 1, 1, 0);
    table[box_shape::spirit] = shape(class20, 0, 2, 2, 2, 1);
    table[box_shape::pillar] = shape(solid | fixed, 0, 1, 31, 4, 0);
    return table;
}

// The spot the fast area is centred on: the corner of cell (16, 16). Cells 15 to 17 in x and y
// all lie in the fast area.
inline constexpr std::int32_t base = 8192;

// A new item of the shape placed at x, y, z, with extra item flags.
inline std::uint16_t place_item(World& world, std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0,
                                std::uint16_t flags = 0) {
    const std::uint16_t id = world.create_item(shape, 0);
    world.place_held(x, y, z);
    world.find_item(id)->flags |= flags;
    return id;
}

class BoxWorldTest : public ::testing::Test {
protected:
    BoxWorldTest() : world(box_shape_table()) { world.update_fast_area(base, base); }

    std::uint16_t place(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0,
                        std::uint16_t flags = 0) {
        return place_item(world, shape, x, y, z, flags);
    }

    // Makes item 1 the avatar of the given shape at x, y, z.
    std::uint16_t place_avatar(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z) {
        Item avatar;
        avatar.id = item_id::player;
        avatar.shape = shape;
        avatar.npc = 1;
        world.insert_item(std::move(avatar));
        world.take_item(item_id::player);
        world.place_held(x, y, z);
        return item_id::player;
    }

    // Logs the touch events (script event 5 with its argument bytes, and the hit hook).
    void log_touches() {
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.script_event_args = [this](std::uint16_t item, std::uint16_t event, ByteSpan args) {
                std::string line = "event " + std::to_string(event) + " " + std::to_string(item);
                for (const std::uint8_t b : args) line += " " + std::to_string(b);
                log.push_back(line);
            };
            hooks.hit_item = [this](std::uint16_t touched, std::uint16_t mover, std::uint16_t speed) {
                log.push_back("hit " + std::to_string(touched) + " by " + std::to_string(mover) + " speed " +
                              std::to_string(speed));
            };
            hooks.script_event = [this](std::uint16_t item, std::uint16_t event) {
                log.push_back("event " + std::to_string(event) + " " + std::to_string(item));
                return std::uint16_t{0};
            };
        });
    }

    World world;
    std::vector<std::string> log;
};

}  // namespace halvrost::testing
