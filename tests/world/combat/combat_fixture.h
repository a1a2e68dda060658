#pragma once
// The sample firing range (map 8) with hooks that log and NPCs placed by id.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../sample_map_fixture.h"
#include "sample-data/combat_data.h"
#include "sample-data/type_flags_data.h"
#include "world/combat/projectile_process.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost::testing {

namespace range = sample::combat_range;
namespace combat_shape = sample::combat_shape;

// The shape of the NPCs the tests place.
inline constexpr std::uint16_t guard = sample::collision_shape::actor;

class CombatTest : public SampleMapTest {
protected:
    CombatTest() : SampleMapTest(range::number, range::centre) {
        world.difficulty = 3;  // damage as given
    }

    // An NPC of the shape with that id (1 to 255) at x, y, z, with hit points and a facing.
    std::uint16_t place_npc(std::uint16_t id, std::uint16_t shape, WorldPosition at, std::int32_t hit_points = 100,
                            std::uint8_t facing = 0) {
        world.insert_item(Item{.id = id, .shape = shape, .npc = static_cast<std::uint8_t>(id)});
        world.move_item(id, at.x, at.y, at.z);
        world.set_npc_u16(id, npc_field::hit_points, static_cast<std::uint16_t>(hit_points));
        world.npcs[id][npc_field::direction] = facing;
        return id;
    }

    std::uint16_t place(std::uint16_t shape, WorldPosition at) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(at.x, at.y, at.z);
        return id;
    }

    // The first map item of the shape whose x is x.
    std::uint16_t map_item(std::uint16_t shape, std::int32_t x) const {
        for (const std::uint16_t id : world.items_in_area(range::floor_low, range::floor_low, range::floor_high,
                                                          range::floor_high)) {
            const Item* item = world.find_item(id);
            if (item && item->shape == shape && item->x == x) return id;
        }
        return 0;
    }

    // Logs the impact, flash, wound and item-hit hooks.
    void log_hooks() {
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.impact = [this](std::uint16_t item, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
                log.push_back("impact " + std::to_string(item) + " kind " + std::to_string(kind));
            };
            hooks.flash = [this](std::uint16_t item, std::int32_t, std::int32_t, std::int32_t, std::int32_t direction,
                                 std::int32_t kind) {
                log.push_back("flash " + std::to_string(item) + " dir " + std::to_string(direction) + " kind " +
                              std::to_string(kind));
            };
            hooks.wound = [this](const Wound& wound) { wounds.push_back(wound); };
            hooks.item_hit = [this](const ItemHit& hit) { item_hits.push_back(hit); };
        });
    }

    // Runs until no projectile is left (at most `limit` ticks).
    void run_until_landed(int limit = 2000) {
        for (int i = 0; i < limit && count_projectiles() > 0; ++i) run_ticks(1);
    }

    std::uint32_t count_projectiles() const {
        std::uint32_t n = 0;
        for (const auto& process : kernel.processes())
            if (process && !process->terminated && process->type == process_type::projectile) ++n;
        return n;
    }

    std::vector<const ProjectileProcess*> projectiles() const {
        std::vector<const ProjectileProcess*> out;
        for (const auto& process : kernel.processes())
            if (process && !process->terminated && process->type == process_type::projectile)
                out.push_back(static_cast<const ProjectileProcess*>(process.get()));
        return out;
    }

    std::int32_t hit_points(std::uint16_t npc) const { return world.npc_u16(npc, npc_field::hit_points); }

    std::vector<Wound> wounds;
    std::vector<ItemHit> item_hits;
};

}  // namespace halvrost::testing
