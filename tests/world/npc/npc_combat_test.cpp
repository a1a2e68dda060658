/*
 * Tests the NPC combat rules: the turning chains and stance actions, switching between activities,
 * the timing the attack process takes from its weapon, difficulty and shape, and the passing of
 * player control between actors. Each test builds on the fixture's guard and avatar, calls
 * start_stance_anim, set_npc_activity, provoke_npc or set_controlled_npc, and then checks the NPC
 * record fields and the kernel's process counts, often after running ticks. Several tests set
 * world.difficulty, world.random_state or the weapon before creating the attack, because the
 * process reads them when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "npc_fixture.h"
#include "gamedata/random.h"
#include "sample-data/npc_map_data.h"
#include "world/npc/activities.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Every test starts with a guard at guard_id on the open spot, facing direction 0 (place_guard's
// default), placed when the fixture is constructed.
class NpcCombatTest : public NpcTest {
protected:
    NpcCombatTest() { guard = place_guard(guard_id, open_x, open_y); }

    // Keeps only the direction of each queued animation, in the pid order that queued_anims
    // returns, so a turning chain can be compared as a list.
    std::vector<std::int32_t> directions_of(const std::vector<std::pair<std::uint16_t, std::int32_t>>& anims) {
        std::vector<std::int32_t> out;
        for (const auto& [action, direction] : anims) out.push_back(direction);
        return out;
    }

    // Null when the guard has no attack process or the process found is not an AttackProcess.
    AttackProcess* attack() {
        return dynamic_cast<AttackProcess*>(kernel.find_process(guard, process_type::attack));
    }

    // The guard's item id, set by the constructor.
    std::uint16_t guard = 0;
};

// From 2 to 14 on sixteen directions, going down (2, 1, 0, 15, 14) takes 4 steps and going up
// takes 12, so the chain goes down. The starting direction is queued first.
TEST_F(NpcCombatTest, StanceChainsTurnTheShorterWay) {
    world.find_item(guard)->shape = sample::npc_shape::plain16;
    world.npc_record(guard)[npc_field::direction] = 2;
    EXPECT_NE(start_stance_anim(kernel, world, anim, guard, 14, false, false), 0);
    EXPECT_EQ(directions_of(queued_anims(guard)), (std::vector<std::int32_t>{2, 1, 0, 15, 14}));
    // Clears the queued animations so that the next check sees only the chain it starts.
    kernel.kill_processes(guard, process_type::actor_anim, 1);

    // One step either side needs allow_adjacent; the current direction starts nothing.
    EXPECT_EQ(start_stance_anim(kernel, world, anim, guard, 3, false, false), 0);
    EXPECT_EQ(start_stance_anim(kernel, world, anim, guard, 2, true, false), 0);
    // With allow_adjacent, a goal one step away queues the current direction and then the goal.
    EXPECT_NE(start_stance_anim(kernel, world, anim, guard, 1, true, false), 0);
    EXPECT_EQ(directions_of(queued_anims(guard)), (std::vector<std::int32_t>{2, 1}));
    kernel.kill_processes(guard, process_type::actor_anim, 1);

    // Eight directions: the current direction rounds up to even, an odd goal too, steps of two.
    world.find_item(guard)->shape = sample::npc_shape::plain8;
    // Direction 3 rounds up to 4 and goal 13 rounds up to 14. Going down, 4, 2, 0, 14 takes 3
    // steps of two, while going up takes 5, so the chain goes down.
    world.npc_record(guard)[npc_field::direction] = 3;
    EXPECT_NE(start_stance_anim(kernel, world, anim, guard, 13, false, false), 0);
    EXPECT_EQ(directions_of(queued_anims(guard)), (std::vector<std::int32_t>{4, 2, 0, 14}));
}

// The stance that turns an actor follows its pose: crouched, fighting (unless standing is forced),
// surrendered or plain; the avatar fighting without a weapon turns with 37.
TEST_F(NpcCombatTest, StanceActionsFollowThePose) {
    // state, state2 and flags are written into the record before each start. stance is the action
    // that every queued animation must carry.
    struct Case {
        std::uint16_t item;
        std::uint8_t state, state2, flags;
        bool force_standing;
        std::uint16_t stance;
    };
    // A second actor of the plain16 shape, 100 units away from the guard.
    const std::uint16_t npc = place_actor(guard_id + 1, sample::npc_shape::plain16, open_x + 100, open_y);
    const Case cases[] = {
        {npc, 0, 0, 0, false, 0},
        {npc, npc_state::in_combat, 0, 0, false, 4},
        {npc, npc_state::in_combat, 0, 0, true, 0},
        {npc, npc_state::in_combat, 0, npc_flag::crouched, false, 46},
        {npc, 0, npc_state2::surrendered, 0, false, 60},
        {avatar, npc_state::in_combat, 0, 0, false, 37},
    };
    for (const Case& c : cases) {
        // Removes the previous case's animations so that queued_anims shows only this case.
        kernel.kill_processes(c.item, process_type::actor_anim, 1);
        world.npc_record(c.item)[npc_field::state] = c.state;
        world.npc_record(c.item)[npc_field::state2] = c.state2;
        world.npc_record(c.item)[npc_field::flags] = c.flags;
        // From 0 to goal 4 is more than one step, so the call queues a chain without
        // allow_adjacent.
        world.npc_record(c.item)[npc_field::direction] = 0;
        ASSERT_NE(start_stance_anim(kernel, world, anim, c.item, 4, false, c.force_standing), 0) << c.stance;
        // Every animation in the chain, the starting direction included, uses the same stance
        // action.
        for (const auto& [action, direction] : queued_anims(c.item)) EXPECT_EQ(action, c.stance);
    }
}

// On the hardest difficulty a fight turns cautious on every other draw: 5 becomes 10, 9 becomes 11.
TEST_F(NpcCombatTest, OnTheHardestDifficultyFightsTurnCautiousByChance) {
    // The hardest difficulty, the only one under which a fight may turn cautious.
    world.difficulty = 4;
    // One fresh guard per pair of activity and seed, with ids counting up from 30.
    std::uint16_t id = 30;
    int turned = 0;
    for (const std::uint16_t a : {5, 9, 3}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // Each guard is placed 60 units to the right of the one before and 300 units toward
            // smaller y, away from the avatar.
            place_guard(id, open_x + 60 * (id - 30), open_y - 300);
            world.random_state = seed * 40503;
            // A copy of the state predicts the first draw that set_npc_activity makes: random_mod
            // advances the copy and leaves world.random_state as it was.
            std::uint32_t copy = world.random_state;
            const bool cautious = random_mod(copy, 2) == 0;
            turned += cautious ? 1 : 0;
            set_npc_activity(kernel, world, anim, id, a);
            // For example, activity 5 with a cautious draw becomes 10, activity 9 becomes 11, and
            // activity 3 stays 3 either way.
            const std::uint16_t expected = !cautious ? a : a == 5 ? 10 : a == 9 ? 11 : a;
            EXPECT_EQ(activity(id), expected) << a << " seed " << seed;
            // Only activities that make an attack process are checked: the cautious flag must
            // match the cautious activity.
            if (const auto* made = dynamic_cast<AttackProcess*>(kernel.find_process(id, process_type::attack))) {
                EXPECT_EQ(made->cautious, expected == 10 || expected == 11) << a << " seed " << seed;
            }
            ++id;
        }
    }
    // 18 is 3 activities times 6 seeds, so at least one draw must go each way.
    EXPECT_GT(turned, 0);  // the seeds draw both ways
    EXPECT_LT(turned, 18);
}

TEST_F(NpcCombatTest, ActivitySwitchRules) {
    // Activity 5 puts the guard in combat with one attack process aimed at the player.
    set_npc_activity(kernel, world, anim, guard, 5);
    EXPECT_EQ(activity(guard), 5);
    EXPECT_TRUE(world.npc_in_combat(guard));
    EXPECT_EQ(count(guard, process_type::attack), 1u);
    EXPECT_EQ(world.npc_u16(guard, npc_field::target), item_id::player);

    set_npc_activity(kernel, world, anim, guard, 9);  // refused in combat
    EXPECT_EQ(activity(guard), 5);

    set_npc_activity(kernel, world, anim, guard, 12);  // accepted: a fresh attack that holds fire
    EXPECT_EQ(activity(guard), 12);
    // word4 keeps the activity in force before the switch; here that is 5.
    EXPECT_EQ(world.npc_u16(guard, npc_field::word4), 5);
    // The attack for 12 replaces the one for 5, so only one remains.
    ASSERT_EQ(count(guard, process_type::attack), 1u);
    // hold_until is an absolute tick, so subtracting the current tick gives the length of the hold
    // that remains.
    const std::uint32_t hold = attack()->hold_until - kernel.tick();
    EXPECT_EQ(attack()->holding, 1);
    // The hold is a whole number of 60-tick units, from 8 (480) to 17 (1020).
    EXPECT_GE(hold, 480u);
    EXPECT_LE(hold, 1020u);
    EXPECT_EQ(hold % 60, 0u);

    // A surrendered NPC ignores every change.
    world.npc_record(guard)[npc_field::state2] |= npc_state2::surrendered;
    // The list holds peaceful and fighting activities alike, and the activity stays 12 for every
    // one of them.
    for (const std::uint16_t a : {2, 3, 5, 7, 8, 12}) {
        set_npc_activity(kernel, world, anim, guard, a);
        EXPECT_EQ(activity(guard), 12) << a;
    }
}

TEST_F(NpcCombatTest, PeacefulActivitiesAndBadNumbers) {
    struct Case {
        std::uint16_t activity;
        std::uint16_t type;  // process_type::none: no process at all
    };
    // Activities 4 and 6 start no process. The unknown numbers 77 and 0xFFFF are still stored and
    // fall back to a stand process.
    const Case cases[] = {{4, process_type::none}, {6, process_type::none}, {2, process_type::loiter},
                          {3, process_type::walk}, {8, process_type::guard}, {7, process_type::surrender},
                          {77, process_type::stand}, {0xFFFF, process_type::stand}};
    std::uint16_t id = 30;
    for (const Case& c : cases) {
        // Each case gets a fresh guard, spaced 40 units apart.
        place_guard(id, open_x + 100 + 40 * (id - 30), open_y - 300);
        set_npc_activity(kernel, world, anim, id, c.activity);
        EXPECT_EQ(activity(id), c.activity);
        if (c.type == process_type::none)
            EXPECT_EQ(count(id, process_type::any), 0u) << c.activity;
        else
            EXPECT_EQ(count(id, c.type), 1u) << c.activity;
        ++id;
    }

    // Reaction codes are replaced once: a reaction word that holds 113 stands as 113.
    world.set_npc_u16(guard, npc_field::word8, 113);
    // Activity 113 is replaced by word8. Because word8 also holds 113, the value is not replaced a
    // second time and is treated as an unknown number, with a stand process.
    set_npc_activity(kernel, world, anim, guard, 113);
    EXPECT_EQ(activity(guard), 113);
    EXPECT_EQ(count(guard, process_type::stand), 1u);
    world.set_npc_u16(guard, npc_field::word6, 3);
    // Activity 112 is replaced by word6, so the guard takes activity 3 and walks.
    set_npc_activity(kernel, world, anim, guard, 112);
    EXPECT_EQ(activity(guard), 3);
    EXPECT_EQ(count(guard, process_type::stand), 0u);
    EXPECT_EQ(count(guard, process_type::walk), 1u);

    // Out of the fast area only the record changes.
    world.update_fast_area(room::centre + 6000, room::centre + 6000);
    set_npc_activity(kernel, world, anim, guard, 8);
    EXPECT_EQ(activity(guard), 8);
    EXPECT_EQ(count(guard, process_type::guard), 0u);
}

TEST_F(NpcCombatTest, FireTimingByWeaponDifficultyAndShape) {
    struct Case {
        std::uint16_t difficulty, weapon, npc_shape, interval, delay;
    };
    // Rows are difficulty, weapon shape, NPC shape, then the expected interval and delay. With
    // weapon 814 the delay falls from 30 to 20, 15 and 0 as the difficulty rises from 1 to 4, and
    // with 904 it falls from 120 to 90. The last row has no weapon, so both values are 0.
    const Case cases[] = {{1, 904, 23, 60, 120}, {2, 904, 23, 60, 90}, {3, 902, 940, 60, 15}, {3, 910, 23, 60, 60},
                          {1, 814, 23, 30, 30},  {2, 814, 23, 30, 20}, {3, 814, 940, 30, 15}, {4, 814, 23, 30, 0},
                          {2, 0, 23, 0, 0}};
    for (const Case& c : cases) {
        world.difficulty = c.difficulty;
        world.find_item(guard)->shape = c.npc_shape;
        // Sets the active slot back to 0 so that the row without a weapon does not keep the
        // previous row's weapon; arm sets the slot to 1.
        world.set_npc_u16(guard, npc_field::active_slot, 0);
        if (c.weapon != 0) arm(guard, c.weapon);
        // Built directly rather than through the kernel, because the timing is fixed from the
        // world state at construction.
        const AttackProcess made(world, anim, guard);
        EXPECT_EQ(made.fire_interval, c.interval) << c.difficulty << " " << c.weapon;
        EXPECT_EQ(made.fire_delay, c.delay) << c.difficulty << " " << c.weapon;
    }
}

TEST_F(NpcCombatTest, ActivityTwelveHoldsThenFightsAsFive) {
    set_npc_activity(kernel, world, anim, guard, 12);
    ASSERT_NE(attack(), nullptr);
    // Read before running, while the process that holds fire still exists.
    const std::uint32_t until = attack()->hold_until;
    // Lying in wait it stays put and only shifts its weapon, turns or fires where it faces.
    bool walked = false, other_action = false;
    // Runs until 200 ticks past the hold, or until the activity changes.
    while (kernel.tick() <= until + 200 && activity(guard) == 12) {
        run_ticks(1);
        walked = walked || count(guard, process_type::pathfinder) != 0;
        const std::uint16_t action = world.npc_u16(guard, npc_field::action);
        other_action = other_action || !(action == 0 || action == 4 || action == 7 || action == 8 || action == 11 ||
                                         action == 16);
    }
    EXPECT_FALSE(walked);
    EXPECT_FALSE(other_action);
    // When the hold ends, the guard fights as activity 5, and word4 remembers 12.
    EXPECT_EQ(activity(guard), 5);
    EXPECT_GT(kernel.tick(), until);
    EXPECT_EQ(world.npc_u16(guard, npc_field::word4), 12);
}

// The attacker faces away from the avatar: it turns, raises its weapon, and at difficulty 2 leaves
// more than 20 ticks between bursts (weapon 904: more than 90).
TEST_F(NpcCombatTest, AttackerTurnsRaisesAndFiresWithTheDifficultysDelay) {
    for (const auto& [weapon, delay] : {std::pair<std::uint16_t, std::uint32_t>{814, 20}, {904, 90}}) {
        world.difficulty = 2;
        // Fixed seeds make each weapon's pass repeat the same draws.
        world.lcg_state = 1;
        world.random_state = 0x0BAD0BAD;
        // Resets the guard between passes: no processes, cleared states, activity 0 and facing 0.
        kernel.kill_processes(guard, process_type::any, 1);
        world.npc_record(guard)[npc_field::state] = 0;
        world.npc_record(guard)[npc_field::state2] = 0;
        world.set_npc_u16(guard, npc_field::activity, 0);
        world.npc_record(guard)[npc_field::direction] = 0;
        arm(guard, weapon);
        set_npc_activity(kernel, world, anim, guard, 5);

        std::vector<std::uint32_t> shots;
        bool raised = false, turned = false;
        for (int t = 0; t < 900 && shots.size() < 3; ++t) {
            run_ticks(1);
            const std::uint16_t action = world.npc_u16(guard, npc_field::action);
            raised = raised || action == 7;
            // A turn only counts once the weapon has been raised (action 7 seen).
            turned = turned || (raised && action == 4);
            const AttackProcess* fighting = attack();
            // last_fire is the tick of the latest shot and is 0 before the first one. Each new
            // value is recorded once.
            if (fighting && fighting->last_fire != 0 && (shots.empty() || shots.back() != fighting->last_fire))
                shots.push_back(fighting->last_fire);
        }
        EXPECT_TRUE(raised) << weapon;
        EXPECT_TRUE(turned) << weapon;
        // Direction 8 points toward larger y, where the avatar stands.
        EXPECT_EQ(world.npc_direction(guard) & 15, 8) << weapon;
        ASSERT_GE(shots.size(), 2u) << weapon;
        // Each gap between bursts must be strictly greater than the delay of the difficulty.
        for (std::size_t k = 1; k < shots.size(); ++k) EXPECT_GT(shots[k] - shots[k - 1], delay) << weapon;
    }
}

// With a wall between them the attacker walks a path until it gets a line of fire, then shoots.
TEST_F(NpcCombatTest, AnAttackerChasesAroundAWallUntilItHasALineOfFire) {
    world.find_item(guard)->shape = sample::npc_shape::plain16;  // its muzzle lies below the wall's top
    const std::int32_t y = room::wall_y - 30;
    world.move_item(guard, room::wall_x - 60, y, 0);
    world.move_item(avatar, room::wall_x + 200, y, 0);
    world.npc_record(guard)[npc_field::direction] = 4;
    arm(guard, 814);
    bool tested = false;
    // A result of 0 with tested set means the line was checked and the wall blocks it.
    ASSERT_EQ(npc_line_of_fire(world, anim, guard, avatar, 4, {}, tested), 0);
    ASSERT_TRUE(tested);

    run_ticks(150);  // long past its last hit, so the line is tested
    set_npc_activity(kernel, world, anim, guard, 5);
    bool chased = false;
    // Waits up to 2000 ticks for the first shot, noting whether a path finder ever ran.
    for (int t = 0; t < 2000 && (!attack() || attack()->last_fire == 0); ++t) {
        run_ticks(1);
        chased = chased || count(guard, process_type::pathfinder) != 0;
    }
    EXPECT_TRUE(chased);
    ASSERT_NE(attack(), nullptr);
    EXPECT_NE(attack()->last_fire, 0u);
    // The guard has moved from where it started.
    EXPECT_NE(position(guard), (WorldPosition{room::wall_x - 60, y, 0}));
    const std::int32_t direction = world.npc_direction(guard) & 15;
    // From the guard's final position and facing, the line of fire is open.
    EXPECT_GT(npc_line_of_fire(world, anim, guard, avatar, direction, {}, tested), 0);
}

// An attacker whose stance and fire actions have 8 directions fires its whole burst toward the
// avatar on the diagonal: the follow-up shots use the 16-step code of its direction too.
TEST_F(NpcCombatTest, BurstsOfAnEightDirectionAttackerGoWhereItFaces) {
    // Moves the fixture's guard 400 units away so that only the shooter fights.
    world.move_item(guard, open_x - 400, open_y, 0);
    const std::uint16_t shooter = place_actor(guard_id + 1, sample::npc_shape::plain8, open_x, open_y);
    // Places the avatar on the diagonal, at +150 in both x and y.
    world.move_item(avatar, open_x + 150, open_y + 150, 0);
    world.difficulty = 3;
    arm(shooter, 815);  // bursts of 2
    set_npc_activity(kernel, world, anim, shooter, 5);
    std::vector<std::int32_t> fired;  // the direction of each fire animation as it starts
    std::uint32_t last_fire = 0;
    for (int t = 0; t < 900 && fired.size() < 4; ++t) {
        run_ticks(1);
        const auto* fighting = dynamic_cast<AttackProcess*>(kernel.find_process(shooter, process_type::attack));
        // Skips ticks without a new shot. On a new shot, records the direction of every queued
        // fire animation (action 8).
        if (!fighting || fighting->last_fire == last_fire) continue;
        last_fire = fighting->last_fire;
        for (const auto& [action, direction] : queued_anims(shooter))
            if (action == 8) fired.push_back(direction);
    }
    ASSERT_GE(fired.size(), 2u);
    // 6 is the sixteen-step code of this diagonal, even though the shooter's actions have only
    // eight directions.
    for (const std::int32_t direction : fired) EXPECT_EQ(direction, 6);
    EXPECT_EQ(world.npc_direction(shooter) & 15, 6);
}

TEST_F(NpcCombatTest, ProvokeAndControl) {
    // Provoking sets activity 5 and makes the given id the target.
    provoke_npc(kernel, world, anim, guard, 77);
    EXPECT_EQ(activity(guard), 5);
    EXPECT_EQ(world.npc_u16(guard, npc_field::target), 77);
    provoke_npc(kernel, world, anim, item_id::player, 77);  // never the player
    EXPECT_EQ(world.npc_u16(item_id::player, npc_field::target), 0);

    world.aim_angle = 5;
    set_controlled_npc(kernel, world, anim, guard);
    EXPECT_EQ(world.controlled_npc, guard);
    EXPECT_EQ(world.followed_item, guard);
    // Taking control sets aim_angle to 1000, whatever it held before.
    EXPECT_EQ(world.aim_angle, 1000);
    EXPECT_EQ(world.controlled_lacks_walk, 0);
    EXPECT_FALSE(world.npc_in_combat(guard));
    // The controlled NPC loses every process and leaves combat.
    EXPECT_EQ(count(guard, process_type::any), 0u);
    set_npc_activity(kernel, world, anim, guard, 5);  // the controlled NPC keeps no activity
    EXPECT_FALSE(world.npc_in_combat(guard));

    // Id 0 releases control.
    set_controlled_npc(kernel, world, anim, 0);
    EXPECT_EQ(world.controlled_npc, 0);
}

TEST_F(NpcCombatTest, ControlPassesFromNpcToNpc) {
    const std::uint16_t robot = place_actor(guard_id + 1, 824, open_x + 300, open_y + 100);  // has no walk
    set_npc_activity(kernel, world, anim, robot, 5);
    set_npc_activity(kernel, world, anim, guard, 5);
    // Set by hand to show that passing control clears it.
    world.follow_target.valid = 1;
    set_controlled_npc(kernel, world, anim, robot);
    EXPECT_EQ(world.controlled_lacks_walk, 1);
    EXPECT_EQ(world.follow_target.valid, 0);
    EXPECT_FALSE(world.npc_in_combat(robot));
    EXPECT_EQ(count(robot, process_type::any), 0u);
    // The camera moves to the newly controlled actor's position.
    EXPECT_EQ(world.camera_x, static_cast<std::uint32_t>(open_x + 300));
    EXPECT_EQ(world.camera_y, static_cast<std::uint32_t>(open_y + 100));
    EXPECT_TRUE(world.npc_in_combat(guard));  // fights on, now against the robot
    // Within 120 ticks the guard turns its attack on the robot, which the player now controls.
    for (int t = 0; t < 120 && world.npc_u16(guard, npc_field::target) != robot; ++t) run_ticks(1);
    EXPECT_EQ(world.npc_u16(guard, npc_field::target), robot);

    // The robot, fighting under the player's control, leaves combat when control passes on.
    world.npc_record(robot)[npc_field::state] |= npc_state::in_combat;
    // Passing control to the guard takes the robot out of combat and centres the camera on the
    // guard.
    set_controlled_npc(kernel, world, anim, guard);
    EXPECT_FALSE(world.npc_in_combat(robot));
    EXPECT_EQ(world.controlled_lacks_walk, 0);
    EXPECT_EQ(world.followed_item, guard);
    EXPECT_EQ(world.camera_x, static_cast<std::uint32_t>(open_x));
}

// A target id that names no item, with nobody under control: the attacker gives up its target and
// searches around itself.
TEST_F(NpcCombatTest, AnAttackerWithoutATargetSearches) {
    set_npc_activity(kernel, world, anim, guard, 5);
    // With the avatar destroyed and no one under control, the guard has nothing to turn to.
    world.destroy_item(avatar);
    world.controlled_npc = 0;
    world.set_npc_u16(guard, npc_field::target, 9999);
    // Waits up to 30 ticks for the search to start a path finder.
    for (int t = 0; t < 30 && count(guard, process_type::pathfinder) == 0; ++t) run_ticks(1);
    EXPECT_EQ(world.npc_u16(guard, npc_field::target), 0);
    EXPECT_EQ(count(guard, process_type::pathfinder), 1u);
    EXPECT_TRUE(world.npc_in_combat(guard));
    ASSERT_NE(attack(), nullptr);
    EXPECT_EQ(attack()->searching, 1);
}

TEST_F(NpcCombatTest, FireActionAndMuzzle) {
    // The unarmed guard fires with action 8. The avatar uses 13 with the large weapon, and 43 when
    // it is also crouched.
    EXPECT_EQ(npc_fire_action(world, guard), 8);
    arm(avatar, 904);  // a large weapon
    EXPECT_EQ(npc_fire_action(world, avatar), 13);
    world.npc_record(avatar)[npc_field::flags] |= npc_flag::crouched;
    EXPECT_EQ(npc_fire_action(world, avatar), 43);
    const auto muzzle = npc_muzzle_offset(world, anim, guard, 4);
    ASSERT_TRUE(muzzle.has_value());
    EXPECT_EQ(muzzle->y, 32);
    EXPECT_EQ(muzzle->z, 32);
    // An id with no item gives no muzzle offset.
    EXPECT_FALSE(npc_muzzle_offset(world, anim, 999, 4).has_value());
}

}  // namespace
}  // namespace halvrost::testing
