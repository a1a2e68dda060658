/*
 * Tests of remove_item over the inventory fixture, with a fake audio sink that records calls.
 * Removing any item stops its looping sound, and an NPC's sounds are then also forgotten. Items
 * resting on a table that is removed get a gravity process, while items on a ledge do not.
 */
#include "world/inventory/remove_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fake_audio.h"
#include "inventory_fixture.h"
#include "sample-data/type_flags_data.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"

namespace halvrost {
namespace {

using testing::InventoryTest;
namespace inv_shape = testing::inv_shape;

class RemoveItemTest : public InventoryTest {
protected:
    // World holds a pointer to the audio sink, so the sink lives in the fixture.
    RemoveItemTest() { world.audio = &audio; }
    Kernel kernel;
    testing::FakeAudio audio;
};

TEST_F(RemoveItemTest, SoundsOfNpcsRunOnAndLoopsStop) {
    const std::uint16_t npc = place_npc(inv_shape::actor, 2000, 2000);
    const std::uint16_t thing = place_new(testing::shape::inventory, 2100, 2000);
    // remove_item clears removal_cleared and leaves in_combat set.
    world.npc_record(npc)[npc_field::state] = npc_state::removal_cleared | npc_state::in_combat;
    remove_item(kernel, world, npc);
    remove_item(kernel, world, thing);
    remove_item(kernel, world, thing);  // gone already: nothing
    // The loops first: once forgotten, the NPC's loop would be nobody's and play on for ever.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop looping " + std::to_string(npc),
                                                     "forget " + std::to_string(npc),
                                                     "stop looping " + std::to_string(thing)}));
    EXPECT_EQ(world.npc_record(npc)[npc_field::state], npc_state::in_combat);
    EXPECT_EQ(world.find_item(npc), nullptr);
    EXPECT_EQ(world.find_item(thing), nullptr);

    // With no audio sink, removal still destroys the item.
    world.audio = nullptr;
    const std::uint16_t silent = place_new(testing::shape::inventory, 2100, 2000);
    remove_item(kernel, world, silent);
    EXPECT_EQ(world.find_item(silent), nullptr);
}

TEST_F(RemoveItemTest, ItemsOnASupportingShapeFall) {
    struct Case {
        std::uint16_t support;
        std::uint32_t falls;
    };
    for (const Case& c : {Case{inv_shape::table, 1}, Case{sample::collision_shape::ledge, 0}}) {
        const std::uint16_t support = place_new(c.support, 5000, 5000);
        // The crate is placed at the top of the support's box, so it rests on the support.
        const std::int32_t top = world.shape_info(c.support)->box_z();
        const std::uint16_t crate = place_new(sample::collision_shape::crate, 5000, 5000, top);
        remove_item(kernel, world, support);
        EXPECT_EQ(kernel.count_processes(crate, process_type::gravity), c.falls) << c.support;
        EXPECT_EQ(world.find_item(support), nullptr);
        // Destroying the crate keeps the next case's support from finding it.
        world.destroy_item(crate);
    }
}

}  // namespace
}  // namespace halvrost
