/*
 * Checks that World::check_invariants returns an empty string for a consistent world, and the
 * exact text naming the broken rule for each kind of damage. Each case rebuilds a World and places
 * the same chest with one item inside, a loose item, and an NPC holding a weapon. It confirms the
 * clean state, applies one damage and compares the report. Cases that expect "" are damage the
 * check lets pass: a loose item in no cell, a removed copy outside every cell, and slot 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world_fixture.h"

namespace halvrost {
namespace {

// A chest with an item inside, a loose item, and an NPC carrying a weapon in its slot 1.
struct Placed {
    std::uint16_t chest, inner, loose, npc, weapon;
};

struct InvariantCase {
    const char* name;
    std::function<void(World&, const Placed&)> damage;
    std::function<std::string(const Placed&)> broken;  // the check's text
};

std::string id(std::uint16_t n) { return std::to_string(n); }
// Byte offset of an NPC inventory slot: two bytes per slot from npc_field::inventory, so slot 3 is
// at inventory + 6.
std::size_t slot_offset(std::uint32_t slot) { return npc_field::inventory + 2 * std::size_t{slot}; }

class WorldInvariantsTest : public testing::WorldTest {
protected:
    Placed place() {
        Placed placed{};
        placed.chest = place_new(testing::shape::container, 1000, 1000);
        placed.inner = put_new(testing::shape::scenery, placed.chest);
        placed.loose = place_new(testing::shape::scenery, 2000, 2000);
        placed.npc = place_npc(testing::shape::actor, 3000, 3000);
        placed.weapon = world.create_item(testing::shape::weapon, 0);
        // The NPC's slot 1 names its own weapon, so the untouched world already holds a valid slot
        // entry that the check must accept.
        world.set_inventory_slot(placed.npc, 1, placed.weapon);
        return placed;
    }
};

TEST_F(WorldInvariantsTest, EachBrokenInvariantIsNamed) {
    const InvariantCase cases[] = {
        {"untouched", [](World&, const Placed&) {}, [](const Placed&) { return std::string(); }},
        {"a container lists an item whose parent is another",
         [](World& w, const Placed& p) { w.find_item(p.chest)->contents.push_back(p.loose); },
         [](const Placed& p) {
             // The chest's contents gain the loose item while that item's parent stays unchanged,
             // which is exactly the mismatch reported here.
             return "item " + id(p.chest) + " lists item " + id(p.loose) + " whose parent is another";
         }},
        {"a loose item in no cell, as a saved game's chains may leave one",
         [](World& w, const Placed& p) { w.unlink_cell(*w.find_item(p.loose)); },
         [](const Placed&) { return std::string(); }},
        {"a removed copy outside every cell",
         [](World& w, const Placed& p) {
             Item& item = *w.find_item(p.loose);
             w.unlink_cell(item);
             // After unlinking, setting z to removed_z turns the item into a removed copy, which
             // the check accepts outside any cell.
             item.z = removed_z;
         },
         [](const Placed&) { return std::string(); }},
        {"a parked item still in its cell", [](World& w, const Placed& p) { w.find_item(p.loose)->parked = 1; },
         [](const Placed& p) { return "item " + id(p.loose) + " is in a cell but not loose"; }},
        {"an item off the grid still in its cell", [](World& w, const Placed& p) { w.find_item(p.loose)->x |= 0x8000; },
         [](const Placed& p) { return "item " + id(p.loose) + " is in a cell but not loose"; }},
        {"a free id still in use", [](World& w, const Placed& p) { w.free_id(p.loose); },
         [](const Placed& p) { return "free id " + id(p.loose) + " names a stored item"; }},
        {"an NPC slot naming a loose item",
         [](World& w, const Placed& p) { w.set_npc_u16(p.npc, slot_offset(3), p.loose); },
         [](const Placed& p) {
             return "slot 3 of NPC " + id(p.npc) + " names item " + id(p.loose) + ", which is not its own";
         }},
        {"an NPC slot naming a missing item",
         [](World& w, const Placed& p) { w.set_npc_u16(p.npc, slot_offset(29), 9000); },
         [](const Placed& p) { return "slot 29 of NPC " + id(p.npc) + " names item 9000, which is not its own"; }},
        {"slot 0 is not looked at", [](World& w, const Placed& p) { w.set_npc_u16(p.npc, slot_offset(0), p.loose); },
         [](const Placed&) { return std::string(); }},
    };
    for (const InvariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh World per case keeps the damage of one case from leaking into the next.
        world = World(testing::sample_shape_table());
        const Placed placed = place();
        // ASSERT stops the case when placing alone already breaks a rule, so a mismatch after the
        // damage step comes from that damage only.
        ASSERT_EQ(world.check_invariants(), "");
        c.damage(world, placed);
        EXPECT_EQ(world.check_invariants(), c.broken(placed));
    }
}

}  // namespace
}  // namespace halvrost
