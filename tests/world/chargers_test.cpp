/*
 * Tests the charger processes that fill the player's energy or hit points step by step.
 * start_charger raises energy by 25 a tick up to a capacity set by world.charge_level, and
 * start_charger_fixed raises hit points by one a tick to 150. Both tie the process to the player,
 * set player_busy while they run and clear it when they end. The fixture drives the kernel one 16
 * 667 microsecond tick at a time.
 */
#include "world/chargers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_audio.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

class ChargerTest : public testing::WorldTest {
protected:
    // The player item must exist before any charger starts, since each process is tied to it.
    ChargerTest() { world.insert_item(Item{.id = item_id::player, .shape = testing::shape::actor}); }

    void tick() {
        kernel.advance_clock(16'667);
        kernel.run_frame();
    }
    // Ticks until the process ends; the number of ticks.
    int run_out(std::uint16_t pid) {
        int ticks = 0;
        // The 1000 cap keeps a process that never ends from hanging the test.
        while (kernel.get_process(pid) && ticks < 1000) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    std::uint16_t energy() const { return world.npc_u16(item_id::player, npc_field::energy); }
    std::uint16_t hit_points() const { return world.npc_u16(item_id::player, npc_field::hit_points); }

    Kernel kernel;
};

// Capacity is 2500, 5000 and 10000 for levels 1 to 3, and 0 for level 0 and level 4; any item but
// the player gets 0.
TEST_F(ChargerTest, CapacityByChargeLevel) {
    const std::vector<std::pair<std::uint16_t, std::int32_t>> levels{{0, 0}, {1, 2500}, {2, 5000}, {3, 10000},
                                                                     {4, 0}};
    for (const auto& [level, capacity] : levels) {
        world.charge_level = level;
        EXPECT_EQ(world.charge_capacity(item_id::player), capacity) << level;
        EXPECT_EQ(world.charge_capacity(2), 0) << level;
    }
}

// With a capacity of 0 the first tick drops 900 straight to 0; the process ends on the following
// tick and releases player_busy.
TEST_F(ChargerTest, EnergyAtLevelZeroDrainsInOneStep) {
    world.set_npc_u16(item_id::player, npc_field::energy, 900);
    const std::uint16_t pid = start_charger(kernel, world);
    EXPECT_EQ(kernel.get_process(pid)->type, process_type::charger);
    EXPECT_EQ(kernel.get_process(pid)->item, item_id::player);
    EXPECT_EQ(world.player_busy, 1);
    tick();
    EXPECT_EQ(energy(), 0);
    tick();
    EXPECT_EQ(kernel.get_process(pid), nullptr);
    EXPECT_EQ(world.player_busy, 0);
}

// From 2440: 2465, then 2490, then 2515 would pass 2500 and is cut to it; later ticks leave it
// there.
TEST_F(ChargerTest, EnergyChargesBy25UpToTheCapacity) {
    world.charge_level = 1;
    world.set_npc_u16(item_id::player, npc_field::energy, 2440);
    const std::uint16_t pid = start_charger(kernel, world);
    tick();
    EXPECT_EQ(energy(), 2465);
    tick();
    EXPECT_EQ(energy(), 2490);
    tick();
    EXPECT_EQ(energy(), 2500);
    run_out(pid);
    EXPECT_EQ(energy(), 2500);
}

TEST_F(ChargerTest, HealingFillsTo150ByOneAFrame) {
    world.set_npc_u16(item_id::player, npc_field::hit_points, 100);
    // player_busy is cleared first, so seeing it set shows the charger set it. From 100, one point
    // a tick takes 50 ticks to reach 150.
    world.player_busy = 0;
    const std::uint16_t pid = start_charger_fixed(kernel, world);
    EXPECT_EQ(world.player_busy, 1);
    tick();
    EXPECT_EQ(hit_points(), 101);
    EXPECT_EQ(run_out(pid), 50);
    EXPECT_EQ(hit_points(), 150);
    EXPECT_EQ(world.player_busy, 0);
}

TEST_F(ChargerTest, EndsWithoutTheAvatar) {
    // Destroying the player mid-charge must end the process on the next tick and still clear
    // player_busy.
    const std::uint16_t pid = start_charger_fixed(kernel, world);
    world.destroy_item(item_id::player);
    tick();
    EXPECT_EQ(kernel.get_process(pid), nullptr);
    EXPECT_EQ(world.player_busy, 0);
}

// Each case starts just below its cap, so it runs a few ticks: the loop sound plays once, the tick
// sound is asked for once, since once_keeps_playing reports it still playing, and the loop stops
// at the end.
TEST_F(ChargerTest, SoundsLoopAndTickOnlyWhenNotPlaying) {
    struct Case {
        std::uint16_t (*start)(Kernel&, World&);
        std::size_t stat;
        std::uint16_t from;
        std::vector<std::string> calls;
    };
    world.charge_level = 1;
    for (const Case& c :
         {Case{start_charger_fixed, npc_field::hit_points, 147, {"play 219 1", "once 186 1", "stop 219 1"}},
          Case{start_charger, npc_field::energy, 2450, {"play 164 1", "once 267 1", "stop 164 1"}}}) {
        testing::FakeAudio audio;
        audio.once_keeps_playing = true;
        world.audio = &audio;
        world.set_npc_u16(item_id::player, c.stat, c.from);
        run_out(c.start(kernel, world));
        EXPECT_EQ(audio.calls, c.calls);
        world.audio = nullptr;
    }
}

}  // namespace
}  // namespace halvrost
