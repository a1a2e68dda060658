/*
 * Tests the player's cheat handling. Typing a scan-code sequence toggles cheat mode, and cheat_key
 * handles single keys (hack mover, mode toggles, position report, music stepping). cheat_revive on
 * F10 revives the avatar, toggles immortality or gives everything. give_all, give_new and
 * set_charge_quality fill the inventory and report or adjust items. A CheatTest fixture builds the
 * NPC type table from sample records, collects messages through the world's message hook, and
 * records music choices through a fake audio object.
 */
#include "world/player/cheats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../fake_audio.h"
#include "../inventory/inventory_fixture.h"
#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "sample-data/npc_types_data.h"
#include "world/kernel/kernel.h"
#include "world/player/key_modifiers.h"

namespace halvrost {
namespace {

namespace inv_shape = testing::inv_shape;

// Set-1 scan code of F10. 0x400 added to a scan code marks it as pressed with Ctrl, here on Q, L
// and M.
constexpr std::uint8_t f10 = 0x44;
constexpr std::uint32_t ctrl_q = 0x400 + 0x10, ctrl_l = 0x400 + 0x26, ctrl_m = 0x400 + 0x32;
const std::vector<std::uint8_t> sequence{10, 11, 12, 13, 14, 15, 16, 19, 23};

// A key-down event. A repeat count of 1 is a fresh press, and higher counts are auto-repeats.
GameKeyEvent press(std::uint8_t scan, std::uint16_t modifiers = 0, std::uint16_t repeat = 1) {
    return GameKeyEvent{.scan = scan, .modifiers = modifiers, .down = 1, .repeat = repeat};
}

// Music that remembers the track it plays and whether the game still chooses it.
struct TrackedMusic : MusicTracks {
    void play(std::int32_t track) override { current = track; }
    void stop() override {}
    std::int32_t current_track() const override { return current; }
    bool automatic_choice() const override { return automatic; }
    void set_automatic_choice(bool value) override { automatic = value; }
    std::int32_t current = 0;
    bool automatic = true;
};

// Hands out the tracked music, so cheat keys that reach music_tracks() act on it.
struct CheatAudio : testing::FakeAudio {
    MusicTracks* music_tracks() override { return &music; }
    TrackedMusic music;
};

// The player in the open with the sample NPC types, whose first record (200 hit points) is of the
// avatar's own shape 1.
class CheatTest : public testing::InventoryTest {
protected:
    CheatTest() {
        // Only the first NPC type record is filled (200 hit points, shape 1). The list is padded
        // to record_count before being packed into a DTABLE.FLX archive and read back.
        std::vector<sample::NpcTypeRecord> records{{.hit_points = 200, .shape = 1}};
        records.resize(dtable::NpcTypes::record_count);
        types = dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(records), "DTABLE.FLX"));
        world.audio = &audio;
        world.hooks.message = [this](const std::string& text) { messages.push_back(text); };
    }

    void type(const std::vector<std::uint8_t>& scans) {
        for (const std::uint8_t scan : scans) world.cheat_code_key(press(scan));
    }
    // Clears the messages from switching cheats on, so tests see only their own.
    void enable_cheats() {
        type(sequence);
        ASSERT_TRUE(world.cheats.enabled);
        messages.clear();
    }
    bool revive(std::uint16_t modifiers = 0) {
        // F10 with the given modifiers as a fresh press.
        return cheat_revive(kernel, world, types, press(f10, modifiers), false);
    }
    std::uint8_t player_flags() const { return world.npcs[item_id::player][npc_field::flags]; }

    Kernel kernel;
    dtable::NpcTypes types;
    CheatAudio audio;
    std::vector<std::string> messages;
};

TEST_F(CheatTest, SequenceMatchingRestartsOnAWrongKey) {
    const std::vector<std::uint8_t> wrong_in_middle{10, 11, 12, 13, 30, 14, 15, 16, 19, 23};
    const std::vector<std::uint8_t> first_key_again{10, 11, 12, 10, 11, 12, 13, 14, 15, 16, 19, 23};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> scans;
        bool enabled;
        std::int32_t pos;
    };
    // A wrong key resets the position to 0 unless it equals the first entry, which restarts
    // matching at 1. That is how 10, 11, 12 followed by the full sequence still succeeds.
    const Case cases[] = {
        {"the whole sequence", sequence, true, 0},
        {"a wrong key in the middle", wrong_in_middle, false, 0},
        {"a wrong key equal to the first entry", first_key_again, true, 0},
        {"half the sequence", {10, 11, 12, 13}, false, 4},
        {"the first key twice", {10, 10}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cheat state is reset between cases, since all cases share one world.
        world.cheats.enabled = world.cheats.active = 0;
        world.cheats.pos = 0;
        type(c.scans);
        EXPECT_EQ(world.cheats.enabled != 0, c.enabled);
        EXPECT_EQ(world.cheats.pos, c.pos);
    }
}

TEST_F(CheatTest, AutoRepeatsAndReleasesNeitherBreakNorAdvanceTheSequence) {
    type({10, 11, 12});
    // The auto-repeat of 12, its release and an auto-repeat of 13 leave the position at 3. The
    // sequence then continues from 13.
    world.cheat_code_key(press(12, 0, 2));
    world.cheat_code_key(GameKeyEvent{.scan = 12, .down = 0, .repeat = 0});
    world.cheat_code_key(press(13, 0, 3));
    EXPECT_EQ(world.cheats.pos, 3);
    type({13, 14, 15, 16, 19, 23});
    EXPECT_TRUE(world.cheats.enabled);
}

TEST_F(CheatTest, TypingTheSequenceTwiceTurnsCheatsOnThenOff) {
    type(sequence);
    EXPECT_EQ(world.cheats.enabled, 1);
    EXPECT_EQ(world.cheats.active, 1);
    EXPECT_EQ(world.cheats.code_entered, 1);
    // The second entry switches both enabled and active off, but code_entered stays 1. Each toggle
    // plays the same sound effect.
    type(sequence);
    EXPECT_EQ(world.cheats.enabled, 0);
    EXPECT_EQ(world.cheats.active, 0);
    EXPECT_EQ(world.cheats.code_entered, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cheats are now active.", "Cheats are now inactive."}));
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"effect 259 64 255 0", "effect 259 64 255 0"}));
}

TEST_F(CheatTest, HackMoverNeedsTheSequenceAndCheatMode) {
    // cheat_key reports 'H' as handled even when it changes nothing. 'H' and 'h' act alike.
    EXPECT_TRUE(world.cheat_key('H', false));
    EXPECT_EQ(world.cheats.hack_mover, 0);
    // Entered once, then switched off again.
    type(sequence);
    type(sequence);
    messages.clear();
    EXPECT_TRUE(world.cheat_key('h', false));
    EXPECT_EQ(world.cheats.hack_mover, 0);
    EXPECT_TRUE(messages.empty());

    type(sequence);
    messages.clear();
    EXPECT_TRUE(world.cheat_key('H', false));
    EXPECT_EQ(world.cheats.hack_mover, 1);
    EXPECT_TRUE(world.cheat_key('h', false));
    EXPECT_EQ(world.cheats.hack_mover, 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"HACK MOVER ON", "HACK MOVER OFF"}));
}

TEST_F(CheatTest, CheatModeKeysToggleOnlyInCheatMode) {
    struct Case {
        std::uint32_t code;
        std::uint8_t CheatState::*flag;
        const char* on;
        const char* off;
    };
    // Member pointers let one loop check every toggle. With cheats disabled the key is still
    // handled but changes nothing. Enabled, two presses flip the flag and flip it back, with an on
    // and an off message where the key has them.
    const Case cases[] = {
        {'~', &CheatState::active, "CHEATS ON", "CHEATS OFF"},
        {ctrl_q, &CheatState::cd_transfer_display, "CD TRANSFER DISPLAY ACTIVE.", "CD TRANSFER DISPLAY INACTIVE."},
        {'f', &CheatState::flag_f, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        world.cheats.enabled = 0;
        const std::uint8_t before = world.cheats.*c.flag;
        EXPECT_TRUE(world.cheat_key(c.code, false));
        EXPECT_EQ(world.cheats.*c.flag, before);
        world.cheats.enabled = 1;
        messages.clear();
        EXPECT_TRUE(world.cheat_key(c.code, false));
        EXPECT_NE(world.cheats.*c.flag, before);
        EXPECT_TRUE(world.cheat_key(c.code, false));
        EXPECT_EQ(world.cheats.*c.flag, before);
        if (c.on)
            EXPECT_EQ(messages, (std::vector<std::string>{c.on, c.off}));
        else
            EXPECT_TRUE(messages.empty());
    }
    world.player_busy = 1;
    // 'f' also clears player_busy.
    world.cheat_key('f', false);
    EXPECT_EQ(world.player_busy, 0);
    // Unknown keys, such as 'x' or Ctrl with scan 0x11, are reported as not handled.
    EXPECT_FALSE(world.cheat_key('x', false));
    EXPECT_FALSE(world.cheat_key(0x400 + 0x11, false));
}

// Ctrl+L reports the player's position even without cheat mode, and reports zeros once the player
// item is destroyed.
TEST_F(CheatTest, PositionKeyWorksWithoutCheatMode) {
    world.move_item(item_id::player, 3000, 2900, 16);
    EXPECT_TRUE(world.cheat_key(ctrl_l, false));
    world.destroy_item(item_id::player);
    EXPECT_TRUE(world.cheat_key(ctrl_l, false));
    EXPECT_EQ(messages, (std::vector<std::string>{"X: 3000\nY: 2900\nZ: 16", "X: 0\nY: 0\nZ: 0"}));
}

TEST_F(CheatTest, MusicKeyStepsThroughTheEditionsTracks) {
    struct Case {
        bool edition_123;
        std::int32_t from, to;
    };
    // In the 1.23 edition the key wraps 18 to 1 and steps 16 to 17. Otherwise it steps 16 to 18,
    // wraps 18 to 0, and moves other tracks up by one. Every step turns automatic music choice
    // off.
    const Case cases[] = {{true, 18, 1}, {true, 16, 17}, {false, 16, 18}, {false, 18, 0}, {false, 0, 1}, {false, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.edition_123 ? " in 1.23" : ""));
        audio.music = TrackedMusic{};
        audio.music.current = c.from;
        EXPECT_TRUE(world.cheat_key(ctrl_m, c.edition_123));
        EXPECT_EQ(audio.music.current, c.to);
        EXPECT_FALSE(audio.music.automatic);
    }
    // With no audio, the key is still handled.
    world.audio = nullptr;
    EXPECT_TRUE(world.cheat_key(ctrl_m, false));
}

TEST_F(CheatTest, ReviveKeyNeedsActiveCheatsAndAPress) {
    world.npcs[item_id::player][npc_field::flags] = npc_flag::dead;
    // Reviving needs active cheats, a fresh press and exactly F10, so the avatar stays dead.
    EXPECT_FALSE(revive());
    world.cheats.active = 1;
    EXPECT_FALSE(cheat_revive(kernel, world, types, press(f10, 0, 2), false));
    EXPECT_FALSE(cheat_revive(kernel, world, types, press(f10 + 1), false));
    EXPECT_EQ(player_flags(), npc_flag::dead);
}

TEST_F(CheatTest, ReviveBringsTheDeadAvatarBackWithoutGifts) {
    enable_cheats();
    world.npcs[item_id::player][npc_field::flags] = npc_flag::dead | npc_flag::crouched;
    world.set_npc_u16(item_id::player, npc_field::hit_points, 0);
    // The dead avatar is taken off the active list, so revival must put it back.
    world.unmark_active(*world.find_item(item_id::player));

    // Ctrl on a dead avatar only revives it. The avatar gets shape 1 and 200 hit points from the
    // first type record, the dead flag is cleared while the crouched flag is kept, and no items or
    // messages are given.
    EXPECT_TRUE(revive(key_mod::ctrl));
    EXPECT_EQ(world.find_item(item_id::player)->shape, 1);
    EXPECT_EQ(player_flags(), npc_flag::crouched);
    EXPECT_EQ(world.npc_u16(item_id::player, npc_field::hit_points), 200);
    const auto& active = world.active_list().slots();
    EXPECT_NE(std::ranges::find(active, item_id::player), active.end());
    for (std::uint16_t slot = 0; slot < inventory_slot_count; ++slot) EXPECT_EQ(slot_item(slot), 0) << slot;
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheatTest, CtrlReviveOnTheLivingAvatarTogglesImmortalityAndGivesAll) {
    enable_cheats();
    // Ctrl on a living avatar toggles immortality and also gives everything. The second call only
    // flips the flag back.
    EXPECT_TRUE(revive(key_mod::ctrl));
    EXPECT_EQ(player_flags() & npc_flag::immortal, npc_flag::immortal);
    EXPECT_NE(world.find_in_inventory(inv_shape::clip_weapon), 0);
    EXPECT_NE(world.find_in_inventory(inv_shape::energy_weapon), 0);
    EXPECT_TRUE(revive(key_mod::ctrl));
    EXPECT_EQ(player_flags() & npc_flag::immortal, 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Immortality enabled.", "Immortality disabled."}));

    // Without Ctrl, immortality stays as it is.
    EXPECT_TRUE(revive());
    EXPECT_EQ(player_flags() & npc_flag::immortal, 0);
}

TEST_F(CheatTest, GiveAllFillsEmptyWeaponSlotsFromTheModifiersList) {
    struct Case {
        const char* name;
        std::uint16_t modifiers;
        std::vector<std::uint16_t> weapons;
    };
    // Ctrl, Alt and no modifier each hand out their own weapon list. Afterwards the active slot
    // always holds an item.
    const Case cases[] = {
        {"Ctrl", key_mod::ctrl, {815, 819, 816, 909}},
        {"Alt", key_mod::alt, {818, 907, 908}},
        {"neither", 0, {902, 906, 910, 904, 820}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Weapon slots 1 to 10 are emptied before each case, so every weapon in the list has room.
        for (std::uint16_t slot = 1; slot <= 10; ++slot)
            if (const std::uint16_t item = slot_item(slot)) world.destroy_item(item);
        give_all(world, c.modifiers);
        for (const std::uint16_t shape : c.weapons) EXPECT_NE(world.find_in_inventory(shape), 0) << shape;
        const std::uint16_t active = world.npc_u16(item_id::player, npc_field::active_slot);
        EXPECT_NE(slot_item(active), 0);
    }
}

TEST_F(CheatTest, GiveAllTopsUpHeldAmmunitionAndKeepsHeldWeapons) {
    // held puts a clip of quality 3 in slot 6 and the clip weapon of quality 7 in slot 3.
    const std::uint16_t clip = held(inv_shape::clip, 6, 3);
    const std::uint16_t weapon = held(inv_shape::clip_weapon, 3, 7);
    give_all(world, key_mod::ctrl);
    // Held ammunition is topped up to 100. The held weapon keeps its slot and quality, and no
    // second copy is added.
    EXPECT_EQ(world.find_item(clip)->quality, 100);
    EXPECT_EQ(slot_item(3), weapon);
    EXPECT_EQ(world.find_item(weapon)->quality, 7);
    int copies = 0;
    for (std::uint16_t slot = 0; slot < inventory_slot_count; ++slot) {
        const Item* item = world.find_item(slot_item(slot));
        copies += item && item->shape == inv_shape::clip_weapon;
    }
    EXPECT_EQ(copies, 1);
    // New ammunition fills the free slots from 7 on, full.
    for (std::uint16_t slot = 7; slot <= 10; ++slot) {
        const Item* ammunition = world.find_item(slot_item(slot));
        ASSERT_NE(ammunition, nullptr) << slot;
        EXPECT_EQ(ammunition->quality, 100) << slot;
    }
    EXPECT_TRUE(world.check_invariants().empty()) << world.check_invariants();
    EXPECT_TRUE(world.held.empty());
}

TEST_F(CheatTest, GiveAllHandsOutPickupsUntilOneIsRefused) {
    // Pickups are given one after another. The stack of medical kits stops at 10, and refused
    // items end up neither in the inventory nor held.
    give_all(world, 0);
    EXPECT_NE(world.find_in_inventory(inv_shape::spider_bomb), 0);
    EXPECT_NE(world.find_in_inventory(922), 0);
    // The sample's shape 1375 is of no pickup family: refused at once and destroyed.
    EXPECT_EQ(world.find_in_inventory(1375), 0);
    // Medical kits stack up to 10; the eleventh is refused and destroyed.
    const std::uint16_t kits = world.find_in_inventory(inv_shape::medical_kit);
    ASSERT_NE(kits, 0);
    EXPECT_EQ(world.find_item(kits)->quality, 10);
    EXPECT_TRUE(world.held.empty());
    EXPECT_TRUE(world.check_invariants().empty()) << world.check_invariants();
}

TEST_F(CheatTest, ChargeQualityIsSetOnlyOnFamilyOneWithoutAnEvent) {
    log_hooks();
    // Only the family 1 item takes the new quality. The clip keeps 4, the unknown id 0xFFF0 is
    // ignored, and no hook fires.
    const std::uint16_t switch_item = pickup(33, 4);  // the sample's switches are of family 1
    const std::uint16_t clip = pickup(inv_shape::clip, 4);
    log.clear();
    set_charge_quality(world, switch_item, 500);
    set_charge_quality(world, clip, 500);
    set_charge_quality(world, 0xFFF0, 500);
    EXPECT_EQ(world.find_item(switch_item)->quality, 500);
    EXPECT_EQ(world.find_item(clip)->quality, 4);
    EXPECT_TRUE(log.empty());
}

TEST_F(CheatTest, GiveNewReportsWhatBecameOfTheItem) {
    // The second clip weapon is refused and destroyed, so the item count does not grow. Shape
    // 0xFFFF cannot be created at all.
    EXPECT_EQ(give_new(world, inv_shape::clip_weapon), GiveResult::given);
    const std::size_t items = world.items.size();
    EXPECT_EQ(give_new(world, inv_shape::clip_weapon), GiveResult::refused);
    EXPECT_EQ(world.items.size(), items);
    EXPECT_EQ(give_new(world, 0xFFFF), GiveResult::not_created);
    EXPECT_TRUE(world.held.empty());
}

}  // namespace
}  // namespace halvrost
