// However an item leaves the place where an NPC's slot put it, or loses its equipped bit, or its NPC
// goes, the slot lets it go: a guard whose shape holds nothing keeps its weapon at its feet,
// equipped, with no parent naming the guard.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../world_saved_game.h"
#include "gamedata/flex_archive.h"
#include "inventory_fixture.h"

namespace halvrost {
namespace {

using testing::saved_game;

namespace inv_shape = testing::inv_shape;

constexpr std::int32_t guard_x = 2000, guard_y = 2000;
constexpr std::uint16_t guard_slot = 1;

// The player, and a guard of the shape with a weapon put into its first slot.
struct Guarded {
    World world{testing::sample_shape_table()};
    std::uint16_t guard = 0, weapon = 0;

    explicit Guarded(std::uint16_t guard_shape) {
        world.insert_item(Item{.id = item_id::player, .shape = inv_shape::actor, .npc = 1});
        world.move_item(item_id::player, testing::player_x, testing::player_y, 0);
        guard = place_npc(guard_shape, guard_x, guard_y);
        weapon = world.create_item(inv_shape::clip_weapon, 0);
        world.place_held(guard_x, guard_y + 100, 0);
        EXPECT_TRUE(world.set_inventory_slot(guard, guard_slot, weapon));
    }
    std::uint16_t place_npc(std::uint16_t shape, std::int32_t x, std::int32_t y) {
        const std::uint16_t id = world.create_npc(shape, 0);
        world.place_held(x, y, 0);
        return id;
    }
    std::uint16_t place_item(std::uint16_t shape, std::int32_t x, std::int32_t y) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(x, y, 0);
        return id;
    }
    // Saves the world and reads the save into a new World, repaired as a load repairs it, which
    // takes its place: it knows nothing of where the weapon was put but what the load reads.
    void reload() {
        World loaded(testing::sample_shape_table());
        loaded.load(saved_game(world));
        loaded.repair_npc_inventories();
        world = std::move(loaded);
    }
};

// The slot (NPC, slot) that names the weapon once it has moved, or none.
using NewSlot = std::pair<std::uint16_t, std::uint16_t>;

TEST(SlotRelease, AWeaponLeavesItsGuardsSlotOnEveryWayOut) {
    struct Case {
        const char* name;
        std::function<NewSlot(Guarded&)> move;
    };
    const Case cases[] = {
        {"taken by a script and put down",
         [](Guarded& g) {
             g.world.take_item(g.weapon);
             g.world.place_held(guard_x + 200, guard_y, 0);
             return NewSlot{};
         }},
        {"put into a container, which is then destroyed",
         [](Guarded& g) {
             const std::uint16_t crate = g.place_item(testing::shape::container, guard_x + 200, guard_y);
             g.world.take_item(g.weapon);
             g.world.put_held_back(crate);
             EXPECT_EQ(g.world.check_invariants(), "") << "in the container";
             g.world.destroy_item(crate);
             return NewSlot{};
         }},
        {"taken into the slot of an NPC that holds it",
         [](Guarded& g) {
             const std::uint16_t other = g.place_npc(inv_shape::actor, guard_x + 300, guard_y);
             EXPECT_TRUE(g.world.set_inventory_slot(other, 2, g.weapon));
             return NewSlot{other, 2};
         }},
        {"taken into the slot of an NPC that holds nothing",
         [](Guarded& g) {
             const std::uint16_t other = g.place_npc(testing::shape::actor, guard_x + 300, guard_y);
             EXPECT_TRUE(g.world.set_inventory_slot(other, 3, g.weapon));
             return NewSlot{other, 3};
         }},
        {"picked up by the player",
         [](Guarded& g) {
             EXPECT_TRUE(g.world.give_item(g.weapon, false));
             return NewSlot{item_id::player, 1};
         }},
        {"destroyed",
         [](Guarded& g) {
             g.world.destroy_item(g.weapon);
             return NewSlot{};
         }},
        {"destroyed after a save and a load into a new World",
         [](Guarded& g) {
             g.reload();
             EXPECT_EQ(g.world.npc_slot_item(g.guard, guard_slot), g.weapon) << "loaded";
             g.world.destroy_item(g.weapon);
             return NewSlot{};
         }},
        {"its equipped bit cleared by a script",
         [](Guarded& g) {
             g.world.clear_item_flags(*g.world.find_item(g.weapon), item_flag::equipped);
             return NewSlot{};
         }},
        {"its equipped bit cleared by a script, then taken and put down",
         [](Guarded& g) {
             g.world.clear_item_flags(*g.world.find_item(g.weapon), item_flag::equipped);
             g.world.take_item(g.weapon);
             g.world.place_held(guard_x + 200, guard_y, 0);
             return NewSlot{};
         }},
        {"its guard destroyed",
         [](Guarded& g) {
             g.world.destroy_item(g.guard);
             return NewSlot{};
         }},
        {"its guard destroyed, then saved and loaded with an NPC standing where the weapon lies",
         [](Guarded& g) {
             const Item weapon = *g.world.find_item(g.weapon);
             g.world.destroy_item(g.guard);
             // Where the load's repair puts a loose equipped item back: an NPC on its spot whose
             // active slot is the item's.
             const std::uint16_t other = g.place_npc(testing::shape::actor, weapon.x, weapon.y);
             g.world.set_npc_u16(other, npc_field::active_slot, guard_slot);
             g.reload();
             EXPECT_EQ(g.world.npc_slot_item(other, guard_slot), 0);
             return NewSlot{};
         }},
    };
    for (const std::uint16_t guard_shape : {testing::shape::actor, inv_shape::actor}) {
        SCOPED_TRACE(guard_shape == testing::shape::actor ? "a guard that holds nothing" : "a guard that holds it");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Guarded g(guard_shape);
            ASSERT_EQ(g.world.npc_active_item(g.guard), g.weapon);
            ASSERT_EQ(g.world.check_invariants(), "");
            const auto [npc, slot] = c.move(g);
            EXPECT_EQ(g.world.npc_slot_item(g.guard, guard_slot), 0);
            EXPECT_EQ(g.world.npc_active_item(g.guard), 0);
            if (npc != 0) {
                EXPECT_EQ(g.world.npc_slot_item(npc, slot), g.weapon);
            }
            // Equipped only where a slot names it.
            if (const Item* weapon = g.world.find_item(g.weapon)) {
                EXPECT_EQ(weapon->has(item_flag::equipped), npc != 0);
            }
            EXPECT_EQ(g.world.check_invariants(), "");
        }
    }
}

}  // namespace
}  // namespace halvrost
