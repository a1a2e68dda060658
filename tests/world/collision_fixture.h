#pragma once
// A World of boxes for the collision and gravity tests, with its fast area around one spot.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sample-data/type_flags_data.h"
#include "world/world.h"
#include "world_fixture.h"

namespace halvrost::testing {

namespace box_shape = sample::collision_shape;

// The spot the fast area is centred on: the corner of cell (16, 16). Cells 15 to 17 in x and y
// all lie in the fast area.
inline constexpr std::int32_t base = 8192;

// A spot inside cell (16, 16) where the tests put the item they move or place.
inline constexpr std::int32_t px = base + 100;
inline constexpr std::int32_t py = base + 100;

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
    BoxWorldTest() : world(sample_shape_table()) { world.update_fast_area(base, base); }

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
