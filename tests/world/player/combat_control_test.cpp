/*
 * Tests of the combat control, driven through the fixture's key state and kernel frames. Most
 * tests arm the avatar with a weapon in slot 1, press and release the space scan code, step
 * frames, and then read the avatar's energy, the weapon's quality (its rounds) and the animations
 * queued. A drop in energy or quality marks a shot. Other tests send keypad and stance events
 * straight to key_event, or check the rounds helpers and the AutoFirer process, which fires
 * through a callback on its timed runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "world/player/auto_firer.h"
#include "world/player/weapon_rounds.h"

namespace halvrost::testing {
namespace {

using Started = std::vector<std::pair<std::uint16_t, std::int32_t>>;

// Exact match against one recorded audio call string.
bool heard(const FakeAudio& audio, const std::string& call) {
    return std::find(audio.calls.begin(), audio.calls.end(), call) != audio.calls.end();
}

// Prefix match on "effect <sound> ", so any trailing arguments pass. The trailing space keeps "17"
// from matching "176".
bool heard_effect(const FakeAudio& audio, const std::string& sound) {
    return std::any_of(audio.calls.begin(), audio.calls.end(),
                       [&](const std::string& call) { return call.starts_with("effect " + sound + " "); });
}

// The press only arms the shot and the release fires it. One shot of the energy weapon takes 25
// energy, so 1000 becomes 975. After 60 more frames the firing state has ended and no further
// energy is spent.
TEST_F(CombatControlTest, ATapFiresOnceOnItsRelease) {
    arm_avatar(weapon_shape::energy, 0);
    down(scan_space);
    EXPECT_TRUE(combat->fire_ready());
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 1000) << "the press only arms";
    // Five frames stay under the play repeat delay, so no auto-repeat reaches the control before
    // the release.
    frames(5);
    up(scan_space);
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 975);
    EXPECT_TRUE(combat->firing());
    EXPECT_FALSE(combat->fire_ready());
    frames(60);
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 975);
    EXPECT_FALSE(combat->firing());
}

// Holding the key fires nothing on the press. The first auto-repeat fires, and later shots come at
// least the energy weapon's fire delay of 20 frames apart. Over 80 frames at least three shots are
// expected.
TEST_F(CombatControlTest, AHeldKeyFiresFromItsFirstRepeatOncePerFireDelay) {
    arm_avatar(weapon_shape::energy, 0);
    down(scan_space);
    std::vector<std::uint32_t> shots;
    std::uint16_t energy = 1000;
    for (int i = 0; i < 80; ++i) {
        frames(1);
        // Energy is sampled after each frame, and any change is logged as a shot at the current
        // tick.
        if (world.npc_u16(avatar, npc_field::energy) != energy) {
            energy = world.npc_u16(avatar, npc_field::energy);
            shots.push_back(kernel.tick());
        }
    }
    ASSERT_GE(shots.size(), 3u);
    // The press is made before any frame runs, so the first shot's tick is expected to equal
    // play_repeat_delay itself.
    EXPECT_EQ(shots.front(), KeyInput::play_repeat_delay) << "the first repeat";
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 20u) << "fire delay 20";
}

// A second press during the cool-down after a shot neither arms nor fires on release, so energy
// stays at the one-shot value of 975.
TEST_F(CombatControlTest, FirePressesDuringTheCoolDownAreSwallowed) {
    arm_avatar(weapon_shape::energy, 0);
    down(scan_space);
    up(scan_space);
    ASSERT_TRUE(combat->firing());
    frames(3);
    down(scan_space);
    EXPECT_FALSE(combat->fire_ready()) << "not armed by a swallowed press";
    up(scan_space);
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 975);
}

// With 30 rounds in the three-round burst weapon, a tap fires one round at once (29) and leaves
// two queued. While they are pending, fire(true) is refused. The timed steps within 60 frames fire
// both: 30 - 1 - 2 = 27.
TEST_F(CombatControlTest, BurstsContinueFromTheTimedSteps) {
    const std::uint16_t weapon = arm_avatar(weapon_shape::burst_three, 30);
    down(scan_space);
    up(scan_space);
    EXPECT_EQ(quality(weapon), 29);
    EXPECT_EQ(combat->burst_left(), 2);
    EXPECT_FALSE(combat->fire(true)) << "requests wait for the burst";
    frames(60);
    EXPECT_EQ(quality(weapon), 27);
    EXPECT_EQ(combat->burst_left(), 0);
}

// Each case empties the burst_two weapon, then taps fire with slot 6 holding a BA-41 magazine item
// whose quality is the magazine count, or no item at all. A reload puts 20 rounds in the weapon
// and lowers the count. A count of 0 still reloads once. With no item the weapon clicks, keeps 0
// rounds and plays a different sound. Each outcome blocks firing for its own frame count.
TEST_F(CombatControlTest, AnEmptyWeaponReloadsOrClicks) {
    struct Case {
        const char* name;
        int clips;  // -1: none
        std::uint16_t rounds_after, clips_after;
        std::string sound;
        // Frames for which firing() stays true after the tap.
        std::uint32_t blocked;
    };
    for (const Case& c : {Case{"two magazines", 2, 20, 1, "once 43 1", CombatControl::reload_frames},
                          Case{"the last magazine", 1, 20, 0, "once 43 1", CombatControl::reload_frames},
                          Case{"a magazine saved with no count", 0, 20, 0, "once 43 1", CombatControl::reload_frames},
                          Case{"no magazine", -1, 0, 0, "once 42 1", CombatControl::empty_click_frames}}) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same pose and clears slots 1 and 6. Each slot's inventory
        // entry sits two bytes past the previous one, so the prior case's weapon and magazine are
        // gone.
        set_pose(4, 0);
        for (std::uint16_t slot : {1, 6}) world.set_npc_u16(avatar, npc_field::inventory + 2 * slot, 0);
        audio.calls.clear();
        const std::uint16_t weapon = arm_avatar(weapon_shape::burst_two, 0);
        // Zero stands for "no magazine item", which makes the quality checks below skip.
        const std::uint16_t clip = c.clips >= 0 ? give_clips(clip_shape::ba41, static_cast<std::uint16_t>(c.clips)) : 0;
        down(scan_space);
        up(scan_space);
        EXPECT_EQ(quality(weapon), c.rounds_after);
        if (clip) {
            EXPECT_EQ(quality(clip), c.clips_after);
        }
        // When the reload uses up the last magazine, the magazine item is deleted, not left with
        // quality 0.
        if (clip && c.clips_after == 0) {
            EXPECT_EQ(world.find_item(clip), nullptr) << "the empty magazine is gone";
        }
        EXPECT_TRUE(heard(audio, c.sound));
        // Counts frames until firing ends, capped at 100 so a stuck state fails rather than hangs.
        const std::uint32_t start = kernel.tick();
        while (combat->firing() && kernel.tick() < start + 100) frames(1);
        EXPECT_EQ(kernel.tick() - start, c.blocked);
    }
}

// Standing, the pump gun alternates: a tap pumps without spending a round and plays call "once 25
// 1", which matches the reload sound the fixture lists for this shape. The next tap fires.
// Crouched, every tap fires, here taking 10 to 9.
TEST_F(CombatControlTest, ThePumpGunPumpsBeforeEachStandingShot) {
    const std::uint16_t weapon = arm_avatar(weapon_shape::pump, 12);
    // Each tap is a press and a release, then 60 frames so the pump or shot finishes before the
    // next tap.
    const auto tap = [&] {
        down(scan_space);
        up(scan_space);
        frames(60);
    };
    tap();
    EXPECT_EQ(quality(weapon), 12) << "the first tap pumps";
    EXPECT_TRUE(heard(audio, "once 25 1"));
    tap();
    EXPECT_EQ(quality(weapon), 11);
    tap();
    EXPECT_EQ(quality(weapon), 11) << "pumps again";
    tap();
    EXPECT_EQ(quality(weapon), 10);

    // Both the NPC flag and the pose are set crouched for the unpumped shot.
    world.npc_record(avatar)[npc_field::flags] |= npc_flag::crouched;
    set_pose(46, 0, pose::crouched);
    tap();
    EXPECT_EQ(quality(weapon), 9) << "crouched it does not pump";
}

// In action 0 the space press queues animation 7 and spends no energy.
TEST_F(CombatControlTest, SpaceInAPlainActionReadiesTheWeapon) {
    arm_avatar(weapon_shape::energy, 0);
    set_pose(0, 0);
    down(scan_space);
    EXPECT_EQ(queued_anims(avatar), (Started{{7, 16}}));
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 1000);
}

// Three taps, each under a different blocking condition, are checked together at the end: no
// energy is spent and no animation is queued for any of them.
TEST_F(CombatControlTest, NothingOnTheWalkOnlyMapNorForABusyOrDeadAvatar) {
    arm_avatar(weapon_shape::energy, 0);
    const auto tap = [&] {
        down(scan_space);
        up(scan_space);
        frames(30);
    };
    set_pose(4, 0, pose::walk_only_map);
    tap();
    // The condition is swapped between taps: map set to 0 with player_busy raised, then busy
    // cleared and the dead flag set.
    world.find_item(avatar)->map = 0;
    world.player_busy = 1;
    tap();
    world.player_busy = 0;
    world.npc_record(avatar)[npc_field::flags] |= npc_flag::dead;
    tap();
    EXPECT_EQ(world.npc_u16(avatar, npc_field::energy), 1000);
    EXPECT_TRUE(queued_anims(avatar).empty());
}

// Keypad shortcuts act only on repeat 1, and only while the avatar is the controlled NPC.
TEST_F(CombatControlTest, KeypadShortcutsActOnTheFirstPressOnly) {
    // Keypad + starts the item search: with nothing around, its sound plays.
    combat->key_event(GameKeyEvent{.scan = 0x4E, .down = 1, .repeat = 1});
    EXPECT_TRUE(heard_effect(audio, "176"));
    audio.calls.clear();
    combat->key_event(GameKeyEvent{.scan = 0x4E, .down = 1, .repeat = 2});
    EXPECT_TRUE(audio.calls.empty());
    // Only for the avatar.
    place_guard(20, open_x + 300, open_y);
    // Control moves to the guard placed as NPC 20, so the avatar's shortcut must do nothing.
    world.controlled_npc = 20;
    combat->key_event(GameKeyEvent{.scan = 0x4E, .down = 1, .repeat = 1});
    EXPECT_TRUE(audio.calls.empty());
}

// Keypad point (scan 0x53) raises script event 1 on the item in the selected slot, once on repeat
// 1 and not on repeat 2.
TEST_F(CombatControlTest, KeypadPointUsesTheSelectedItemOnTheFirstPress) {
    std::vector<std::uint16_t> used;
    // The hook records only event 1, the use event checked here, and returns 0 for every event.
    world.install_hooks([&](WorldHooks& hooks) {
        hooks.script_event = [&](std::uint16_t item, std::uint16_t event) {
            if (event == 1) used.push_back(item);
            return std::uint16_t{0};
        };
    });
    const std::uint16_t gadget = world.create_item(1236, 0);  // used, never consumed
    ASSERT_TRUE(world.set_inventory_slot(avatar, 11, gadget));
    // Selects slot 11, where the gadget was just put.
    world.set_npc_u16(avatar, npc_field::item_slot, 11);
    for (const std::uint16_t repeat : {1, 2})
        combat->key_event(GameKeyEvent{.scan = 0x53, .down = 1, .repeat = repeat});
    EXPECT_EQ(used, (std::vector<std::uint16_t>{gadget}));
    // The grey Delete key shares the scan code but is no shortcut.
    combat->key_event(GameKeyEvent{.scan = 0x53, .down = 1, .extended = 1, .repeat = 1});
    EXPECT_EQ(used.size(), 1u);
}

// The stance key (scan 0x0F) queues one animation from action 0 (58) and one from action 3 (56).
// From action 4 it queues two, 11 before 58.
TEST_F(CombatControlTest, TheStanceKeyCrouchesAndRises) {
    struct Case {
        const char* name;
        std::uint16_t cur;
        Started started;
    };
    for (const Case& c : {Case{"plain", 0, {{58, 16}}}, Case{"running", 3, {{56, 16}}},
                          Case{"combat", 4, {{11, 16}, {58, 16}}}}) {
        SCOPED_TRACE(c.name);
        set_pose(c.cur, 0);
        combat->key_event(GameKeyEvent{.scan = 0x0F, .down = 1, .repeat = 1});
        EXPECT_EQ(queued_anims(avatar), c.started);
    }
    // A run playing alone gives way to the crouched run.
    set_pose(3, 0);
    // A long run animation is started so it is playing alone when scan 0x24 arrives.
    ASSERT_NE(start(avatar, 3, 0, 10000), 0);
    combat->key_event(GameKeyEvent{.scan = 0x24, .down = 1, .repeat = 1});
    EXPECT_EQ(queued_anims(avatar), (Started{{56, 16}}));
}

// weapon_rounds gives 0 without a weapon and the quality of a magazine weapon. For the energy
// weapon it gives energy divided by the cost per shot, 1000 / 25 = 40. For shape 814 it gives 1.
// find_inventory_shape returns the item id of a carried shape, or 0.
TEST_F(CombatControlTest, RoundsLeft) {
    EXPECT_EQ(weapon_rounds(world, avatar), 0u) << "no weapon";
    const std::uint16_t weapon = arm_avatar(weapon_shape::burst_two, 7);
    EXPECT_EQ(weapon_rounds(world, avatar), 7u);
    world.set_shape(*world.find_item(weapon), weapon_shape::energy);
    EXPECT_EQ(weapon_rounds(world, avatar), 40u) << "1000 energy / 25";
    world.set_shape(*world.find_item(weapon), 814);
    EXPECT_EQ(weapon_rounds(world, avatar), 1u) << "no energy per shot";
    const std::uint16_t clip = give_clips(clip_shape::ba41, 3);
    EXPECT_EQ(find_inventory_shape(world, clip_shape::ba41), clip);
    EXPECT_EQ(find_inventory_shape(world, clip_shape::sga1), 0);
}

// stop_firing drops the two pending burst rounds, ends firing, zeroes world.auto_firer and
// terminates the process it named.
TEST_F(CombatControlTest, StopFiringForgetsTheBurstAndEndsTheAutoFirer) {
    arm_avatar(weapon_shape::burst_three, 30);
    down(scan_space);
    up(scan_space);
    ASSERT_EQ(combat->burst_left(), 2);
    // A firer with no callback, added only so that stop_firing has a process to end.
    const std::uint16_t firer = kernel.add_process(std::make_unique<AutoFirer>(world, anim, nullptr));
    world.auto_firer = firer;
    combat->stop_firing();
    EXPECT_EQ(combat->burst_left(), 0);
    EXPECT_FALSE(combat->firing());
    EXPECT_EQ(world.auto_firer, 0);
    EXPECT_TRUE(kernel.get_process(firer)->terminated);
}

// The AutoFirer is a timed process, not a frame process, running at AutoFirer::rate. Each run
// fires the continuous weapon once through the callback, with world.auto_firing set only during
// the call. It fires nothing when energy is below the 45 per shot. It terminates and clears
// world.auto_firer once the active weapon is another shape.
TEST_F(CombatControlTest, TheAutoFirerFiresTheContinuousWeaponOnly) {
    arm_avatar(weapon_shape::continuous, 0);
    std::vector<std::string> fired;
    // Records the NPC and the coordinates, plus " auto" when world.auto_firing is set at the time
    // of the call.
    const auto fire = [&](std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z) {
        fired.push_back(std::to_string(npc) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(z) + (world.auto_firing ? " auto" : ""));
    };
    const std::uint16_t pid = kernel.add_process(std::make_unique<AutoFirer>(world, anim, fire));
    world.auto_firer = pid;
    auto* firer = dynamic_cast<AutoFirer*>(kernel.get_process(pid));
    EXPECT_EQ(firer->type, process_type::auto_firer);
    EXPECT_EQ(firer->frequency, AutoFirer::rate);
    EXPECT_FALSE(firer->runs_in_frames());
    firer->run_timed(0, 0, 0);
    ASSERT_EQ(fired.size(), 1u);
    // Expects the shot to come from NPC 1 and to be made while auto_firing was set.
    EXPECT_TRUE(fired[0].starts_with("1 ") && fired[0].ends_with(" auto")) << fired[0];
    EXPECT_EQ(world.auto_firing, 0);

    // 44 energy is one short of the continuous weapon's 45 per shot.
    world.set_npc_u16(avatar, npc_field::energy, 44);
    firer->run_timed(0, 0, 0);
    EXPECT_EQ(fired.size(), 1u) << "no shots left";

    world.set_shape(*world.find_item(world.npc_active_item(avatar)), weapon_shape::energy);
    firer->run_timed(0, 0, 0);
    EXPECT_TRUE(firer->terminated);
    EXPECT_EQ(world.auto_firer, 0);
}

}  // namespace
}  // namespace halvrost::testing
