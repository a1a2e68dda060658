#pragma once
// The first sample egg map (map 12) with the whole sample damage table, logging hooks and placement helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../sample_map_fixture.h"
#include "sample-data/breakage_data.h"
#include "world/world.h"

namespace halvrost::testing {

namespace egg_maps = sample::egg_maps;
namespace breakage_shape = sample::breakage_shape;

class EffectsTest : public SampleMapTest {
protected:
    EffectsTest() : SampleMapTest(egg_maps::first, egg_maps::centre) {
        world.damage_table = sample::breakage_damage_table();
        world.difficulty = 3;  // damage as given
    }

    std::uint16_t place(std::uint16_t shape, WorldPosition at) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(at.x, at.y, at.z);
        return id;
    }

    // An NPC of the shape with that id (1 to 255) at `at`, alive with the hit points.
    std::uint16_t place_npc(std::uint16_t id, std::uint16_t shape, WorldPosition at, std::int32_t hit_points = 100) {
        world.insert_item(Item{.id = id, .shape = shape, .npc = static_cast<std::uint8_t>(id),
                               .map = static_cast<std::uint8_t>(world.map)});
        world.move_item(id, at.x, at.y, at.z);
        world.set_npc_u16(id, npc_field::hit_points, static_cast<std::uint16_t>(hit_points));
        return id;
    }

    // Logs the script, hit, blast and teleport hooks as lines.
    void log_hooks() {
        world.install_hooks([this](WorldHooks& hooks) {
            log_script_hooks(hooks, log);
            hooks.rumble = [this](std::int32_t strength) { log.push_back("rumble " + std::to_string(strength)); };
            hooks.note_barrel = [this](std::uint16_t item) { log.push_back("barrel " + std::to_string(item)); };
            hooks.arm_autosave = [this] { log.push_back("arm autosave"); };
            hooks.stop_auto_fire = [this] { log.push_back("stop auto fire"); };
            hooks.item_hit = [this](const ItemHit& hit) { item_hits.push_back(hit); };
        });
    }

    const WorldPosition open{egg_maps::centre + 300, egg_maps::centre - 300, 0};
    std::vector<ItemHit> item_hits;
};

}  // namespace halvrost::testing
