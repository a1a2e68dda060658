#pragma once
// A World over the sample shapes and damage table, with hooks that log what the world raises.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "sample-data/damage_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::testing {

// Shape numbers of the sample TYPEFLAG.DAT.
namespace shape {
inline constexpr std::uint16_t breakable = 1;   // scenery, 40 hit points
inline constexpr std::uint16_t scenery = 2;     // not breakable
inline constexpr std::uint16_t glob_egg = 3;
inline constexpr std::uint16_t container = 4;   // family 6, view events
inline constexpr std::uint16_t weapon = 5;      // targetable, 7 hit points
inline constexpr std::uint16_t inventory = 6;   // family 12, stops sounds on leaving
inline constexpr std::uint16_t usable = 7;      // family 13
inline constexpr std::uint16_t family2 = 8;
inline constexpr std::uint16_t trigger_egg = 9;
inline constexpr std::uint16_t monster_egg = 10;
inline constexpr std::uint16_t teleport_egg = 11;
inline constexpr std::uint16_t ammunition = 12;
inline constexpr std::uint16_t actor = 13;      // targetable (0x10), view events
inline constexpr std::uint16_t target = 14;     // targetable (0x100000) only
inline constexpr std::uint16_t unknown = 1000;  // past the end of the table
}  // namespace shape

inline std::vector<ShapeInfo> sample_shape_table() {
    return parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
}

// The middle of cell (cx, cy).
inline std::int32_t cell_pos(std::int32_t c) { return c * 512 + 256; }

// Script events and ended item processes as lines "event E ITEM" and "kill ITEM".
inline void log_script_hooks(WorldHooks& hooks, std::vector<std::string>& log) {
    hooks.script_event = [&log](std::uint16_t item, std::uint16_t event) {
        log.push_back("event " + std::to_string(event) + " " + std::to_string(item));
        return std::uint16_t{0};
    };
    hooks.kill_item_processes = [&log](std::uint16_t item) { log.push_back("kill " + std::to_string(item)); };
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : world(sample_shape_table()) { world.damage_table = sample::sample_damage_table(); }

    // Installs every hook that the world's core raises, each adding a line to `log`.
    void log_hooks() {
        world.install_hooks([this](WorldHooks& hooks) {
            log_script_hooks(hooks, log);
            hooks.restore_npc_activity = [this](std::uint16_t item) {
                log.push_back("activity " + std::to_string(item));
            };
            hooks.hatch_npc_egg = [this](std::uint16_t item) { log.push_back("hatch " + std::to_string(item)); };
            hooks.start_egg_hatcher = [this](std::uint16_t item) {
                log.push_back("hatcher " + std::to_string(item));
            };
            hooks.drop_item = [this](std::uint16_t item) { log.push_back("drop " + std::to_string(item)); };
            hooks.update_reticle = [this](std::uint16_t item) { log.push_back("reticle " + std::to_string(item)); };
            hooks.aim_at_item = [this](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z) {
                log.push_back("aim " + std::to_string(item) + " " + std::to_string(x) + " " + std::to_string(y) +
                              " " + std::to_string(z));
            };
        });
    }

    // A new item of the shape placed at x, y, z.
    std::uint16_t place_new(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(x, y, z);
        return id;
    }

    // A new NPC of the shape placed at x, y, z.
    std::uint16_t place_npc(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        const std::uint16_t id = world.create_npc(shape, 0);
        world.place_held(x, y, z);
        return id;
    }

    // A new item of the shape put into a container.
    std::uint16_t put_new(std::uint16_t shape, std::uint16_t container) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.put_held_front(container);
        return id;
    }

    World world;
    std::vector<std::string> log;
};

}  // namespace halvrost::testing
