/*
 * Exercises the gravity step of the world kernel: start_gravity attaches or merges one
 * GravityProcess per item, frames advance the kernel clock, and each test then checks the item's
 * position, velocity, flags or processes. The GravityTest fixture adds a Kernel to the box world,
 * drives it one tick per frame, and can route NPC hit reactions and script events into log as
 * text. The later tests cover release_supported_items, fall_if_unsupported, drop_item and
 * throw_item, which start, settle or hand off falls through the same kernel.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "collision_fixture.h"
#include "gamedata/random.h"
#include "world/kernel/process_types.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"

namespace halvrost::testing {
namespace {

using box_shape::actor, box_shape::crate, box_shape::feather, box_shape::ledge, box_shape::unknown, box_shape::wall;

class GravityTest : public BoxWorldTest {
protected:
    // One kernel frame per tick, so that every step has a multiplier of 1.
    void run_ticks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // The tick length is rounded up by one microsecond. At 60 ticks a second, 1'000'000 /
            // 60 truncates to 16666, which falls short of a tick, so a frame could pass without a
            // new tick. 16667 reaches the next tick every frame.
            kernel.advance_clock(1'000'000 / Kernel::ticks_per_second + 1);
            kernel.run_frame();
        }
    }

    GravityProcess* falling(std::uint16_t item) {
        // dynamic_cast gives nullptr both when the item has no gravity process and when the found
        // process is of another type; the tests read nullptr as "the fall has ended".
        return dynamic_cast<GravityProcess*>(kernel.find_process(item, process_type::gravity));
    }

    WorldPosition where(std::uint16_t item) {
        // The item must exist, because the pointer is dereferenced without a check.
        const Item* found = world.find_item(item);
        return {found->x, found->y, found->z};
    }

    void log_reactions() {
        // Each hook appends a line to log in the order it fires; script_event answers 0 for every
        // event.
        world.install_hooks([this](WorldHooks& hooks) {
            hooks.npc_hit_reaction = [this](std::uint16_t npc) { log.push_back("reaction " + std::to_string(npc)); };
            hooks.script_event = [this](std::uint16_t item, std::uint16_t event) {
                log.push_back("event " + std::to_string(event) + " " + std::to_string(item));
                return std::uint16_t{0};
            };
        });
    }

    Kernel kernel;
};

TEST_F(GravityTest, ASecondStartAddsToTheFirstProcess) {
    const std::uint16_t box = place(crate, px, py, 40);
    const std::uint16_t pid = start_gravity(kernel, world, box, 3, 0, 5, 2);
    // The second call returns the first call's pid instead of adding a process.
    EXPECT_EQ(start_gravity(kernel, world, box, 1, -2, 4, 7), pid);
    EXPECT_EQ(kernel.count_processes(box, process_type::gravity), 1u);
    const GravityProcess* p = falling(box);
    ASSERT_NE(p, nullptr);
    // Velocities add component-wise (3+1, 0-2, 5+4), while the first call's gravity of 2 is kept
    // rather than the 7 passed second; steps_left stays at 200.
    EXPECT_EQ((std::vector<std::int32_t>{p->vx, p->vy, p->vz, p->gravity, p->steps_left}),
              (std::vector<std::int32_t>{4, -2, 9, 2, 200}));
}

TEST_F(GravityTest, TheFirstStepWaits20Ticks) {
    const std::uint16_t box = place(crate, px, py, 40);
    start_gravity(kernel, world, box, 5, 0, 0, 2);
    // A fresh fall waits 20 ticks before its first step. That step moves x by vx (5) but leaves z
    // at 40, because vz is still 0.
    run_ticks(19);
    EXPECT_EQ(where(box), (WorldPosition{px, py, 40}));
    run_ticks(1);
    EXPECT_EQ(where(box), (WorldPosition{px + 5, py, 40}));
}

TEST_F(GravityTest, LandingOnASolidItemEndsTheFall) {
    place(crate, px, py, 0);
    const std::uint16_t box = place(crate, px, py, 60);
    start_gravity(kernel, world, box, 0, 0, 0, 2);
    run_ticks(300);
    EXPECT_EQ(where(box), (WorldPosition{px, py, 16}));
    EXPECT_EQ(falling(box), nullptr);
}

TEST_F(GravityTest, AWallReversesAndQuartersTheHorizontalSpeed) {
    place(wall, px + 25, py, 0);
    const std::uint16_t box = place(crate, px, py, 10);
    start_gravity(kernel, world, box, 20, 0, 0, 2);
    // Moving -x into a wall: -21 quarters to (-21 + 1) >> 2 = -5, not -21 >> 2 = -6.
    place(wall, px - 41, py + 200, 0);
    const std::uint16_t back = place(crate, px, py + 200, 10);
    start_gravity(kernel, world, back, -21, 0, 0, 2);
    run_ticks(20);
    // After one step the +x box stands at px + 9, short of the wall. Its vx of 20 was quartered to
    // 5 and reversed to -5.
    const GravityProcess* p = falling(box);
    ASSERT_NE(p, nullptr);  // a wall does not end the fall
    EXPECT_EQ(where(box), (WorldPosition{px + 9, py, 10}));
    EXPECT_EQ(p->vx, -5);
    EXPECT_EQ(p->vz, -1);  // -2 quartered: (-2 + 1) >> 2
    EXPECT_TRUE(world.find_item(box)->has(gravity_flag::blocked));
    ASSERT_NE(falling(back), nullptr);
    EXPECT_EQ(where(back), (WorldPosition{px - 9, py + 200, 10}));
    // The -x box ends with the rounding toward zero: -21 becomes -5, reversed to 5.
    EXPECT_EQ(falling(back)->vx, 5);
}

TEST_F(GravityTest, StepsScaleWithTheTicksOfTheFrame) {
    const std::uint16_t box = place(crate, px, py, 100);
    // Gravity 1 here, so the change in vz per step is easy to trace.
    start_gravity(kernel, world, box, 3, 0, 0, 1);
    // The expected numbers fit a step that moves by velocity times multiplier and then lowers vz
    // by gravity times multiplier. The first frame (multiplier 1) moves x by 3, leaves z at 100
    // and makes vz -1. After 8 ticks the multiplier caps at 4, so x gains 12, z falls 4 and vz
    // becomes -5. After 16 more ticks x gains 12 and z falls 20.
    for (const auto& [ticks, x, z] : std::vector<std::array<std::int32_t, 3>>{{20, px + 3, 100}, {8, px + 15, 96},
                                                                            {16, px + 27, 76}}) {
        // One frame after `ticks` ticks: the step multiplier is the ticks since the last frame, 1 to 4.
        kernel.advance_clock(static_cast<std::uint32_t>(ticks * 1'000'000 / 60 + 1));
        kernel.run_frame();
        EXPECT_EQ(where(box), (WorldPosition{x, py, z})) << ticks;
    }
    // Three steps are used out of 200, and the next wake is 16 ticks ahead.
    EXPECT_EQ(falling(box)->wake_tick, kernel.tick() + 16);
    EXPECT_EQ(falling(box)->steps_left, 197);
}

TEST_F(GravityTest, AnNpcStopsAtAWall) {
    place(wall, px + 25, py, 0);
    const std::uint16_t npc = world.create_npc(actor, 0);
    // The NPC is created held, and place_held sets it down at px, py, 0.
    world.place_held(px, py, 0);
    start_gravity(kernel, world, npc, 20, 0, 0, 0);
    run_ticks(20);
    ASSERT_NE(falling(npc), nullptr);
    // Unlike an item, a blocked NPC keeps its fall, but its vx drops to 0 instead of being
    // quartered and reversed.
    EXPECT_EQ(falling(npc)->vx, 0);
}

TEST_F(GravityTest, ANudgedItemLandsWithALevelSweep) {
    for (const std::uint16_t flags : {std::uint16_t{0}, gravity_flag::nudged}) {
        SCOPED_TRACE(flags);
        // Each pass builds its own World and Kernel, so the plain and nudged runs start from the
        // same state.
        World fresh(sample_shape_table());
        fresh.update_fast_area(base, base);
        Kernel steps;
        place_item(fresh, ledge, px + 40, py, 0);
        const std::uint16_t box = place_item(fresh, crate, px, py, 20, flags);
        // Gravity 0 with vx 20 and vz -20; the check follows the one step taken after 20 frames.
        start_gravity(steps, fresh, box, 20, 0, -20, 0);
        for (int i = 0; i < 20; ++i) {
            steps.advance_clock(1'000'000 / 60 + 1);
            steps.run_frame();
        }
        // Blocked 12 units along, the nudged item slides the rest of the way at the landing height.
        EXPECT_EQ(fresh.find_item(box)->x, px + (flags ? 20 : 12));
        EXPECT_EQ(fresh.find_item(box)->z, 8);
    }
}

TEST_F(GravityTest, ANudgedItemDrawsFromTheWorldsGenerator) {
    place(wall, px + 25, py, 0);
    const std::uint16_t box = place(crate, px, py, 10, gravity_flag::nudged);
    world.random_state = 4;  // its first draw of random_mod (20) is 4: vy one step toward 0
    std::uint32_t copy = world.random_state;
    ASSERT_EQ(random_mod(copy, 20), 4);
    start_gravity(kernel, world, box, 20, 8, 0, 2);
    run_ticks(20);
    const GravityProcess* p = falling(box);
    ASSERT_NE(p, nullptr);
    // The world's state equals the copy advanced by one random_mod draw, so the blocked step drew
    // exactly once.
    EXPECT_EQ(world.random_state, copy);
    EXPECT_EQ(p->vx, -5);  // still blocked: quartered, then reversed
    EXPECT_EQ(p->vy, 1);   // 8 - 1, quartered
}

TEST_F(GravityTest, TheAvatarHalfOnALedgeIsPushedOff) {
    place(ledge, px - 16, py + 20, 0);  // carries the low-x half of the avatar's footprint
    const std::uint16_t avatar = place_avatar(actor, px, py, 20);
    // A fixed seed keeps any draws during the fall repeatable.
    world.random_state = 0x0BAD0BAD;
    start_gravity(kernel, world, avatar, 0, 0, 0, 2);
    // Starting a fall on the avatar sets npc_falling in its NPC state; landing clears it, as the
    // last check shows.
    EXPECT_TRUE(world.npc_record(avatar)[npc_field::state] & npc_falling);
    GravityProcess* p = falling(avatar);
    ASSERT_NE(p, nullptr);
    while (p && p->sliding == 0 && kernel.tick() < 200) run_ticks(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(where(avatar).z, 8);
    // Sliding pushes the avatar toward +x, away from the ledge that carries its low-x half.
    EXPECT_GT(p->vx, 0);
    run_ticks(400);
    EXPECT_EQ(falling(avatar), nullptr);
    EXPECT_EQ(where(avatar).z, 0);
    EXPECT_GT(where(avatar).x - 31, px - 16);  // clear of the ledge
    EXPECT_FALSE(world.npc_record(avatar)[npc_field::state] & npc_falling);
}

TEST_F(GravityTest, OutsideTheFastAreaTheItemWaitsWithoutUsingSteps) {
    const std::uint16_t box = place(crate, px, py, 60);
    start_gravity(kernel, world, box, 0, 0, 0, 2);
    // The fast area moves 20 * 512 along x, leaving the box outside it.
    world.update_fast_area(base + 20 * 512, base);
    run_ticks(100);
    EXPECT_EQ(where(box).z, 60);
    ASSERT_NE(falling(box), nullptr);
    // While outside the fast area, the process neither moves the item nor spends steps, so
    // steps_left stays at 200.
    EXPECT_EQ(falling(box)->steps_left, 200);
    world.update_fast_area(base, base);
    // Back in the fast area with nothing under it, the box falls to z 0.
    run_ticks(300);
    EXPECT_EQ(where(box).z, 0);
}

TEST_F(GravityTest, AHardLandingMakesThePlayerReact) {
    struct Case {
        std::int32_t from_z;
        std::uint16_t action;
        bool dead;
        bool reacts;
    };
    // In these cases a reaction needs a fall from 24 or more, action 0 or 1, and a living avatar.
    // 23 is one short, actions 3 and 62 suppress it, and the dead flag suppresses it even with
    // action 1.
    for (const Case& c : std::vector<Case>{{24, 0, false, true}, {23, 0, false, false}, {40, 3, false, false},
                                           {40, 62, false, false}, {40, 1, false, true}, {40, 1, true, false}}) {
        SCOPED_TRACE("from " + std::to_string(c.from_z) + " action " + std::to_string(c.action));
        log_reactions();
        const std::uint16_t avatar = place_avatar(actor, px, py, c.from_z);
        // log is cleared after placing, so only entries from the fall are compared.
        log.clear();
        world.set_npc_u16(avatar, npc_field::action, c.action);
        world.npc_record(avatar)[npc_field::flags] = c.dead ? npc_flag::dead : 0;
        start_gravity(kernel, world, avatar, 0, 0, 0, 2);
        run_ticks(300);
        ASSERT_EQ(falling(avatar), nullptr);
        // The reaction names NPC 1, the placed avatar.
        EXPECT_EQ(log, c.reacts ? std::vector<std::string>{"reaction 1"} : std::vector<std::string>{});
    }
}

TEST_F(GravityTest, AKilledFallRaisesNoReaction) {
    log_reactions();
    const std::uint16_t avatar = place_avatar(actor, px, py, 60);
    log.clear();
    start_gravity(kernel, world, avatar, 0, 0, 0, 2);
    run_ticks(30);
    // Killing the process mid-fall, 30 ticks in, must clear npc_falling without raising the
    // hard-landing reaction.
    kernel.kill_processes(avatar, process_type::any, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(world.npc_record(avatar)[npc_field::state] & npc_falling);
}

TEST_F(GravityTest, AnItemAbove250EndsAllItsProcesses) {
    const std::uint16_t box = place(crate, px, py, 100);
    start_gravity(kernel, world, box, 0, 0, 0, 2);
    kernel.add_process(std::make_unique<ReleaseProcess>(world, box));
    // The release process sleeps 100 ticks, so it is still pending when the gravity step sees z
    // 251 and ends every process of the item.
    kernel.get_process(2)->sleep(100);
    world.find_item(box)->z = 251;
    run_ticks(20);
    EXPECT_EQ(kernel.count_processes(box, process_type::any), 0u);
}

TEST_F(GravityTest, ItemsRestingOnASlidingItemAreReleased) {
    log_reactions();
    const std::uint16_t under = place(crate, px, py, 0);
    const std::uint16_t slider = place(crate, px, py, 16);
    const std::uint16_t above = place(crate, px, py, 32);
    log.clear();
    // Sideways motion of the middle crate starts a fall for the crate above and a ReleaseProcess
    // for the crate below, which raises script event 9 on it.
    start_gravity(kernel, world, slider, 8, 0, 0, 2);
    run_ticks(20);
    EXPECT_NE(falling(above), nullptr);
    // The ReleaseProcess runs in the frame that added it.
    EXPECT_EQ(log, std::vector<std::string>{"event 9 " + std::to_string(under)});
}

TEST_F(GravityTest, ItemsOnAnItemFallingStraightDownOnlyFall) {
    const std::uint16_t under = place(crate, px, py, 0);
    const std::uint16_t dropping = place(crate, px, py, 16);
    const std::uint16_t above = place(crate, px, py, 32);
    start_gravity(kernel, world, dropping, 0, 0, 0, 2);
    run_ticks(20);
    EXPECT_NE(falling(above), nullptr);
    // Falling straight down, the middle crate gives the one below no release process.
    EXPECT_EQ(kernel.find_process(under, process_type::release), nullptr);
}

TEST_F(GravityTest, ReleasingGivesOneReleaseProcessPerItem) {
    const std::uint16_t under = place(crate, px, py, 0);
    const std::uint16_t gone = place(crate, px, py, 16);
    release_supported_items(kernel, world, gone);
    release_supported_items(kernel, world, gone);
    // A second release of the same supporter does not add a second process for the item under it.
    EXPECT_EQ(kernel.count_processes(under, process_type::release), 1u);
}

TEST_F(GravityTest, OnlyLooseWeightedItemsFallWhenUnsupported) {
    for (const std::uint16_t shape : {ledge, feather, unknown}) {
        SCOPED_TRACE(shape);
        // None of these shapes starts a fall, nor does id 4000, which names no item; each call
        // returns 0.
        EXPECT_EQ(fall_if_unsupported(kernel, world, place(shape, px, py, 40)), 0);
    }
    EXPECT_EQ(fall_if_unsupported(kernel, world, 4000), 0);
    const std::uint16_t box = place(crate, px, py, 40);
    ASSERT_NE(fall_if_unsupported(kernel, world, box), 0);
    // The crate gets a nonzero pid and gravity 2.
    EXPECT_EQ(falling(box)->gravity, 2);
}

TEST_F(GravityTest, DropItemSettlesAFallingItemAtOnce) {
    place(crate, px, py, 0);
    const std::uint16_t box = place(crate, px, py, 100);
    const std::uint16_t still = place(crate, px + 200, py, 100);
    drop_item(kernel, world, still);
    EXPECT_EQ(where(still).z, 100);  // nothing falls without a fall under way
    start_gravity(kernel, world, box, 0, 0, 0, 2);
    // With a fall under way, drop_item runs it to the end at once: the box rests on the crate
    // below at z 16 and its process is gone.
    drop_item(kernel, world, box);
    EXPECT_EQ(where(box).z, 16);
    EXPECT_EQ(falling(box), nullptr);
}

TEST_F(GravityTest, ThrowItemStartsThePlannedVelocity) {
    const std::uint16_t ball = place(crate, 1000 + base, py, 0);
    ASSERT_NE(throw_item(kernel, world, ball, {1100 + base, py, 0}, 40, 1), 0);
    const GravityProcess* p = falling(ball);
    // Thrown toward a point 100 along +x with arguments 40 and 1, the planned start is vx 33, vy
    // 0, vz 1 and gravity 1.
    EXPECT_EQ((std::vector<std::int32_t>{p->vx, p->vy, p->vz, p->gravity}), (std::vector<std::int32_t>{33, 0, 1, 1}));
    // A missing item (4000) is not thrown, and 0 is returned.
    EXPECT_EQ(throw_item(kernel, world, 4000, {0, 0, 0}, 40, 1), 0);
}

}  // namespace
}  // namespace halvrost::testing
