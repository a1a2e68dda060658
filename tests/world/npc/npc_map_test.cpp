#include <gtest/gtest.h>

#include "npc_map_fixture.h"
#include "world/npc/activities.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// The process an NPC of the activity runs (process_type::none: none at all).
std::uint16_t process_of(std::uint16_t a) {
    switch (a) {
        case 2: return process_type::loiter;
        case 3: return process_type::walk;
        case 4: case 6: return process_type::none;
        case 7: return process_type::surrender;
        case 8: return process_type::guard;
        default: return is_combat_activity(a) ? process_type::attack : process_type::stand;
    }
}

TEST_F(NpcMapTest, EggsStartNpcsInTheirActivities) {
    const auto eggs = sample::npc_map_eggs();
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        const npc_map::NpcEgg& egg = eggs[i];
        const std::uint16_t npc = npcs[i];
        ASSERT_NE(npc, 0) << i;
        EXPECT_EQ(world.find_item(npc)->shape, 700 + egg.type) << i;
        EXPECT_EQ(world.npc_direction(npc) & 15, egg.facing) << i;
        EXPECT_EQ(activity(npc), egg.word6) << i;
        EXPECT_EQ(world.npc_u16(npc, npc_field::word8), egg.word8) << i;
        EXPECT_EQ(world.npc_u16(npc, npc_field::word10), egg.word10) << i;
        const bool fights = is_combat_activity(egg.word6);
        EXPECT_EQ(world.npc_in_combat(npc), fights) << i;
        const std::uint16_t type = process_of(egg.word6);
        if (type == process_type::none)
            EXPECT_EQ(count(npc, process_type::any), 0u) << i;
        else
            EXPECT_EQ(count(npc, type), 1u) << i;
    }
}

// A walker heading into the dead end turns back once there and walks out: a step taken clears its
// failure, so it never gives up walking.
TEST_F(NpcMapTest, AWalkerTurnsBackAtTheDeadEndAndWalksOut) {
    const std::uint16_t walker = npcs[10];
    ASSERT_EQ(position(walker).x, npc_map::corridor_x + 16);
    std::int32_t deepest = 0;
    bool turned_back = false, left = false;
    for (int t = 0; t < 2000 && !left; ++t) {
        run_ticks(1);
        deepest = std::max(deepest, position(walker).y);
        turned_back = turned_back || (world.npc_direction(walker) & 15) == 0;
        left = position(walker).y < npc_map::corridor_mouth_y - 64;
    }
    EXPECT_GT(deepest, npc_map::corridor_end_y - 64);
    EXPECT_LE(deepest, npc_map::corridor_end_y);
    EXPECT_TRUE(turned_back);
    EXPECT_TRUE(left);
    EXPECT_EQ(activity(walker), 3);
    EXPECT_EQ(count(walker, process_type::walk), 1u);
    EXPECT_FALSE(world.npc_in_combat(walker));
}

// In a niche shorter than a step the walker turns back once (the turn waits a second), is blocked
// again and gives up: it fights, or surrenders when its shape is one that does.
TEST_F(NpcMapTest, WalkersInANicheTurnOnceThenFightOrSurrender) {
    struct Case {
        std::uint16_t walker;
        std::uint16_t then;
    };
    const Case cases[] = {{npcs[11], 5}, {npcs[12], 7}};
    ASSERT_EQ(world.find_item(npcs[12])->shape, sample::npc_shape::coward);
    bool turned_back[2] = {false, false};
    std::uint32_t gave_up[2] = {0, 0};
    for (int t = 0; t < 400 && (gave_up[0] == 0 || gave_up[1] == 0); ++t) {
        run_ticks(1);
        for (int k = 0; k < 2; ++k) {
            if (gave_up[k] != 0) continue;
            turned_back[k] = turned_back[k] || (world.npc_direction(cases[k].walker) & 15) == 0;
            if (activity(cases[k].walker) != 3) gave_up[k] = kernel.tick();
        }
    }
    for (int k = 0; k < 2; ++k) {
        const std::uint16_t walker = cases[k].walker;
        EXPECT_TRUE(turned_back[k]) << k;
        EXPECT_GE(gave_up[k], 60u) << k;
        EXPECT_EQ(activity(walker), cases[k].then) << k;
        EXPECT_EQ(position(walker).y, npc_map::niche_y) << k;
    }
    EXPECT_TRUE(world.npc_in_combat(cases[0].walker));
    EXPECT_EQ(count(cases[1].walker, process_type::surrender), 1u);
    EXPECT_TRUE(world.npc_record(cases[1].walker)[npc_field::state2] & npc_state2::surrendered);
}

// Coming back into the fast area an NPC starts its activity afresh from a standing pose, as after
// loading a saved game: no process left, stale bits in the record.
TEST_F(NpcMapTest, RestoringAnActivityStartsItAfresh) {
    struct Case {
        std::uint16_t start;
        std::uint16_t type;  // process_type::none: no process
        bool fights, ready;
    };
    const Case cases[] = {{8, process_type::guard, false, false},     {2, process_type::loiter, false, false},
                          {4, process_type::none, false, false},      {9, process_type::attack, true, true},
                          {10, process_type::attack, true, false},    {7, process_type::surrender, false, false}};
    for (const Case& c : cases) {
        const std::uint16_t npc = npc_of(c.start);
        ASSERT_NE(npc, 0) << c.start;
        kernel.kill_processes(npc, process_type::any, 1);
        world.set_npc_u16(npc, npc_field::word4, 99);
        world.npc_record(npc)[npc_field::state] |= npc_state::in_combat;
        world.npc_record(npc)[npc_field::state2] |= npc_state2::weapon_ready;
        if (c.start == 7) world.npc_record(npc)[npc_field::state2] |= npc_state2::surrendered;
        restore_npc_activity(kernel, world, anim, npc);
        EXPECT_EQ(activity(npc), c.start);
        EXPECT_EQ(world.npc_u16(npc, npc_field::word4), 0) << c.start;
        EXPECT_EQ(world.npc_in_combat(npc), c.fights) << c.start;
        EXPECT_EQ(world.npc_weapon_ready(npc), c.ready) << c.start;
        if (c.type == process_type::none)
            EXPECT_EQ(count(npc, process_type::any), 0u) << c.start;
        else
            EXPECT_EQ(count(npc, c.type), 1u) << c.start;
    }
    EXPECT_TRUE(world.npc_record(npc_of(7))[npc_field::state2] & npc_state2::surrendered);
    restore_npc_activity(kernel, world, anim, 999);  // no record: nothing
}

// With the hooks the game installs, NPCs that leave the fast area lose their processes and take up
// their activities again when they come back.
TEST_F(NpcMapTest, NpcsResumeTheirActivitiesWhenTheyComeBackIntoView) {
    world.install_hooks([this](WorldHooks& hooks) {
        hooks.kill_item_processes = [this](std::uint16_t id) { kernel.kill_processes(id, process_type::any, 1); };
        hooks.restore_npc_activity = [this](std::uint16_t id) {
            if (id != world.controlled_npc) restore_npc_activity(kernel, world, anim, id);
        };
    });
    world.update_fast_area(npc_map::centre + 8000, npc_map::centre + 8000);
    for (const std::uint16_t npc : npcs) EXPECT_EQ(count(npc, process_type::any), 0u) << npc;
    world.update_fast_area(npc_map::centre, npc_map::centre);
    const auto eggs = sample::npc_map_eggs();
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        const std::uint16_t npc = npcs[i];
        const std::uint16_t a = eggs[i].word6;
        EXPECT_EQ(activity(npc), a);
        const std::uint16_t type = process_of(a);
        if (type == process_type::none)
            EXPECT_EQ(count(npc, process_type::any), 0u) << a;
        else
            EXPECT_EQ(count(npc, type), 1u) << a;
    }
    EXPECT_EQ(activity(npc_of(7)), 7);
    EXPECT_TRUE(world.npc_record(npc_of(7))[npc_field::state2] & npc_state2::surrendered);
}

}  // namespace
}  // namespace halvrost::testing
