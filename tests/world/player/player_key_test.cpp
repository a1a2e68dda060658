#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/languages.h"
#include "player_keys_fixture.h"
#include "sample-data/languages_data.h"
#include "support/temp_dir.h"
#include "world/anim/action_numbers.h"
#include "world/player/consume_item.h"
#include "world/player/inventory_cycling.h"

namespace halvrost {
namespace {

using testing::PlayerKeysTest;
namespace key_shape = sample::player_key_shape;

constexpr std::uint16_t item_shape = testing::inv_shape::spider_bomb;  // consumed by U
// The stance test shows 815 taking the small-weapon stances and 818 the large ones.
constexpr std::uint16_t small_weapon = 815, large_weapon = 818;

// Each case fills its slots, sets the starting slot and presses one key, upper or lower case. A
// start of 0, or past 29, is left unchanged. When only one slot is filled, the key stays put.
TEST_F(PlayerKeysTest, SlotKeysStepThroughFilledSlots) {
    struct Case {
        const char* name;
        std::uint32_t code;
        std::size_t field;
        std::uint16_t start;
        std::initializer_list<std::uint16_t> filled;
        std::uint16_t expected;
    };
    const std::size_t item = npc_field::item_slot, weapon = npc_field::active_slot;
    const Case cases[] = {
        {"I backward wraps to 25", 'i', item, 11, {11, 14, 25}, 25},
        {"O forward stops at 24", 'O', item, 25, {11, 14, 25}, 11},
        {"O skips empty 15 to 24", 'o', item, 14, {11, 14, 25}, 11},
        {"I alone stays", 'I', item, 11, {11}, 11},
        {"I from slot 0 does nothing", 'i', item, 0, {11, 14}, 0},
        {"I from a slot past 29 does nothing", 'i', item, 40, {11, 14}, 40},
        {"Q backward wraps to 3", 'q', weapon, 1, {1, 3}, 3},
        {"Q alone stays", 'Q', weapon, 1, {1}, 1},
        {"W forward", 'w', weapon, 1, {1, 3}, 3},
        {"W from slot 0 does nothing", 'W', weapon, 0, {1, 3}, 0},
    };
    for (const Case& c : cases) {
        fresh_world();
        const bool weapons = c.field == weapon;
        // Weapon slot cases are filled with the small weapon, item slot cases with the consumable
        // shape.
        for (std::uint16_t slot : c.filled) held(weapons ? small_weapon : item_shape, slot);
        world.set_npc_u16(item_id::player, c.field, c.start);
        EXPECT_TRUE(key(c.code)) << c.name;
        EXPECT_EQ(player_u16(c.field), c.expected) << c.name;
    }
}

TEST_F(PlayerKeysTest, NextInventorySlotTreatsSlotsPast29AsEmpty) {
    // Slot 12 is the only filled one, so stepping forward from 12 comes back to it. Stepping down
    // from 20 with 13 as the third argument finds nothing filled and returns 0.
    held(item_shape, 12);
    EXPECT_EQ(next_inventory_slot(world, 12, +1, 11, 40), 12);
    EXPECT_EQ(next_inventory_slot(world, 20, -1, 13, 40), 0);
}

// Quality acts as the stack count. At 1, U destroys the item, empties slot 12 and moves the
// selection to the next filled slot, 20; at 3 it leaves 2. Credits are neither used nor consumed,
// while the link device, 1325 and 1328 are used but keep their quality.
TEST_F(PlayerKeysTest, UseKeyUsesAndConsumesTheSelectedItem) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint16_t quality;
        bool used;
        bool destroyed;
        std::uint16_t quality_after;
    };
    const Case cases[] = {
        {"last of a stack", item_shape, 1, true, true, 0},
        {"stack of three", item_shape, 3, true, false, 2},
        {"credits", player_shape::credits, 1, false, false, 1},
        {"link device", player_shape::link_device, 1, true, false, 1},
        {"1325", 1325, 1, true, false, 1},
        {"1328", 1328, 1, true, false, 1},
    };
    for (const Case& c : cases) {
        log.clear();
        const std::uint16_t id = held(c.shape, 12, c.quality);
        const std::uint16_t next = held(testing::inv_shape::grenade, 20);
        world.set_npc_u16(item_id::player, npc_field::item_slot, 12);
        EXPECT_TRUE(key('u')) << c.name;
        EXPECT_EQ(used(), c.used ? std::vector<std::uint16_t>{id} : std::vector<std::uint16_t>{}) << c.name;
        if (c.destroyed) {
            EXPECT_EQ(world.find_item(id), nullptr) << c.name;
            EXPECT_EQ(slot_item(12), 0) << c.name;
            EXPECT_EQ(player_u16(npc_field::item_slot), 20) << c.name;
        } else {
            EXPECT_EQ(world.find_item(id)->quality, c.quality_after) << c.name;
            EXPECT_EQ(player_u16(npc_field::item_slot), 12) << c.name;
            // The world is shared across cases here, so the test item and the grenade are removed
            // to leave slots 12 and 20 empty for the next case.
            world.destroy_item(id);
            world.clear_inventory_slots(item_id::player, id);
        }
        world.destroy_item(next);
        world.clear_inventory_slots(item_id::player, next);
    }
}

// Consuming at quality 0 wraps the 16-bit count to 65535 and keeps the item, returning false. An
// unknown id also returns false.
TEST_F(PlayerKeysTest, ConsumingQualityZeroWrapsAndKeepsTheItem) {
    const std::uint16_t id = held(item_shape, 12, 0);
    EXPECT_FALSE(consume_item(world, id));
    EXPECT_EQ(world.find_item(id)->quality, 65535);
    EXPECT_FALSE(consume_item(world, 9999));
}

TEST_F(PlayerKeysTest, UsedUpItemsStopTheirLoopsAndLeaveEverySlot) {
    const std::uint16_t id = held(item_shape, 12, 1);
    // Each slot takes two bytes from the inventory field, so this puts the same id into slot 29.
    world.set_npc_u16(item_id::player, npc_field::inventory + 2 * 29, id);  // a stray second slot
    // Using up the item clears every slot that names it and stops its looping sound.
    EXPECT_TRUE(consume_item(world, id));
    EXPECT_EQ(slot_item(12), 0);
    EXPECT_EQ(slot_item(29), 0);
    EXPECT_NE(std::ranges::find(audio.calls, "stop looping " + std::to_string(id)), audio.calls.end());
}

// E uses the energy pack and lowers its quality from 2 to 1. With input locked, E and M are still
// taken but change nothing. M with no medikit held does nothing either, so there is still only one
// use.
TEST_F(PlayerKeysTest, ItemKeysUseTheirShapeUnlessInputIsLocked) {
    const std::uint16_t pack = held(key_shape::energy_pack, 13, 2);
    EXPECT_TRUE(key('e'));
    EXPECT_EQ(used(), std::vector<std::uint16_t>{pack});
    EXPECT_EQ(world.find_item(pack)->quality, 1);
    world.input_locked = 1;
    EXPECT_TRUE(key('E'));
    EXPECT_TRUE(key('M'));  // nothing to use either way
    EXPECT_EQ(world.find_item(pack)->quality, 1);
    world.input_locked = 0;
    EXPECT_TRUE(key('m'));  // no medikit: nothing happens
    EXPECT_EQ(used().size(), 1u);
}

TEST_F(PlayerKeysTest, BeaconKeyUsesEveryBeaconWithinReach) {
    // Beacons at 2000 on one axis and at 2048 on both are in reach, but one at 2100 is not. Reach
    // is therefore not straight-line distance, which would put the diagonal one near 2896.
    const std::uint16_t close = place_new(key_shape::beacon, testing::player_x + 2000, testing::player_y);
    const std::uint16_t other = place_new(item_shape, testing::player_x + 10, testing::player_y);
    const std::uint16_t diagonal = place_new(key_shape::beacon, testing::player_x - 2048, testing::player_y + 2048);
    place_new(key_shape::beacon, testing::player_x + 2100, testing::player_y);
    EXPECT_TRUE(key('b'));
    std::vector<std::uint16_t> got = used();
    // Sorting makes the check independent of the order in which the beacons are used.
    std::ranges::sort(got);
    EXPECT_EQ(got, (std::vector<std::uint16_t>{close, diagonal}));
    EXPECT_NE(other, 0);
}

TEST_F(PlayerKeysTest, DropKeepsTheStarterWeaponBelowDifficultyTwo) {
    // Below difficulty 2 the starter weapon stays in slot 1. At 2 it drops at the player's feet
    // and the active slot moves on to the weapon in slot 2.
    for (std::uint16_t difficulty : {0, 1, 2}) {
        fresh_world();
        // Height 8 lets the dropped weapon's position be checked against the player's.
        world.move_item(item_id::player, testing::player_x, testing::player_y, 8);
        const std::uint16_t starter = held(player_shape::starter_weapon, 1);
        held(small_weapon, 2);
        world.set_npc_u16(item_id::player, npc_field::active_slot, 1);
        world.difficulty = difficulty;
        EXPECT_TRUE(key(game_key::ctrl_d));
        const bool dropped = difficulty >= 2;
        EXPECT_EQ(player_u16(npc_field::active_slot), dropped ? 2 : 1) << difficulty;
        EXPECT_EQ(slot_item(1), dropped ? 0 : starter) << difficulty;
        EXPECT_EQ(lies_loose(starter), dropped) << difficulty;
        if (dropped) {
            const Item& item = *world.find_item(starter);
            EXPECT_EQ((WorldPosition{item.x, item.y, item.z}),
                      (WorldPosition{testing::player_x, testing::player_y, 8}));
        }
    }
}

TEST_F(PlayerKeysTest, DropTakesAnyOtherWeaponAtEveryDifficulty) {
    world.difficulty = 0;
    const std::uint16_t weapon = held(small_weapon, 1);
    EXPECT_TRUE(key(game_key::ctrl_d));
    EXPECT_TRUE(lies_loose(weapon));
}

// With French loaded, R toggles the reticle from on to off and back and shows the translated
// messages. It works even while the player is busy. After the message hook is removed, R still
// toggles but adds no message.
TEST_F(PlayerKeysTest, ReticleKeyTogglesWithTranslatedMessages) {
    testing::TempDir languages;
    sample::write_sample_languages(languages.path());
    set_languages_folder(languages.path());
    apply_language_setting("fr");
    world.player_busy = 1;  // R needs no "can act"
    EXPECT_TRUE(key('r'));
    EXPECT_EQ(world.reticle_on, 0);
    EXPECT_TRUE(key('R'));
    EXPECT_EQ(world.reticle_on, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"VISEUR INACTIF.", "VISEUR ACTIF."}));
    reset_language_state();

    world.install_hooks([](WorldHooks& hooks) { hooks.message = nullptr; });
    EXPECT_TRUE(key('r'));
    EXPECT_EQ(world.reticle_on, 0);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(PlayerKeysTest, KeysDoNothingWhenThePlayerCannotActButAreHandled) {
    struct Case {
        const char* name;
        void (*block)(World&);
    };
    // Each case blocks the player in one way: busy, dead, or another NPC controlled.
    const Case cases[] = {
        {"busy", [](World& w) { w.player_busy = 1; }},
        {"dead", [](World& w) { w.npc_record(item_id::player)[npc_field::flags] |= npc_flag::dead; }},
        {"another NPC controlled", [](World& w) { w.controlled_npc = 2; }},
    };
    for (const Case& c : cases) {
        fresh_world();
        held(small_weapon, 1);
        held(small_weapon + 1, 3);
        held(key_shape::energy_pack, 11);
        held(player_shape::medikit, 12);
        held(item_shape, 14);
        world.set_npc_u16(item_id::player, npc_field::item_slot, 11);
        world.set_npc_u16(item_id::player, npc_field::active_slot, 1);
        place_new(key_shape::beacon, testing::player_x + 30, testing::player_y);
        near(item_shape, 20, 0);
        log.clear();
        audio.calls.clear();
        c.block(world);
        EXPECT_FALSE(world.player_can_act()) << c.name;
        // Every listed key is taken, yet nothing is logged, no sound plays, no search starts and
        // neither slot moves.
        for (std::uint32_t code :
             std::initializer_list<std::uint32_t>{'B', 'e', 'G', 'i', 'M', 'o', 'Q', 's', 'U', 'w', game_key::ctrl_d})
            EXPECT_TRUE(key(code)) << c.name << " " << code;
        EXPECT_TRUE(log.empty()) << c.name;
        EXPECT_TRUE(audio.calls.empty()) << c.name;
        EXPECT_EQ(world.search_active, 0) << c.name;
        EXPECT_EQ(player_u16(npc_field::item_slot), 11) << c.name;
        EXPECT_EQ(player_u16(npc_field::active_slot), 1) << c.name;
        // R alone still acts and turns the reticle off.
        EXPECT_TRUE(key('R')) << c.name;
        EXPECT_EQ(world.reticle_on, 0) << c.name;
    }
}

TEST_F(PlayerKeysTest, CodesOutsideTheTableAreNotHandled) {
    // Letters outside the table, such as A, a and x, and other codes up to 2048, return false so
    // that other handlers can have them.
    const std::initializer_list<std::uint32_t> codes{0, 65, 'A', 'a', 'C', 'x', 'X', 'Z', '[', 120, 256 + 0x20, 1055,
                                                     1057, 2048};
    for (std::uint32_t code : codes)
        EXPECT_FALSE(key(code)) << code;
}

// After the weapon switch, crouching gives the crouch stance for the new weapon's size. Standing
// keeps a plain walk, but firing becomes the combat or large-weapon stance.
TEST_F(PlayerKeysTest, NextWeaponTakesTheStanceForItsSize) {
    struct Case {
        const char* name;
        std::uint16_t next_weapon;
        bool crouched;
        std::uint16_t action_before;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"crouched small", small_weapon, true, action::walk, action::crouch_stance},
        {"crouched large", large_weapon, true, action::walk, action::large_weapon_crouch_stance},
        {"standing plain", small_weapon, false, action::walk, action::walk},
        {"standing firing small", small_weapon, false, action::fire, action::combat_stance},
        {"standing firing large", large_weapon, false, action::fire, action::large_weapon_stance},
    };
    for (const Case& c : cases) {
        fresh_world();
        held(small_weapon + 1, 1);
        held(c.next_weapon, 4);
        world.set_npc_u16(item_id::player, npc_field::active_slot, 1);
        world.set_npc_u16(item_id::player, npc_field::action, c.action_before);
        if (c.crouched) world.npc_record(item_id::player)[npc_field::flags] |= npc_flag::crouched;
        select_next_weapon(kernel, world, anim);
        EXPECT_EQ(player_u16(npc_field::active_slot), 4) << c.name;
        EXPECT_EQ(player_u16(npc_field::action), c.expected) << c.name;
    }
}

TEST_F(PlayerKeysTest, PlainActionsAndFirstStance) {
    // These action numbers count as plain actions and the second list does not. A controlled NPC
    // id of 300 counts as plain too.
    for (std::uint16_t a : {0, 1, 11, 16, 32, 55, 58, 59}) {
        world.set_npc_u16(item_id::player, npc_field::action, a);
        EXPECT_TRUE(world.controlled_in_plain_action()) << a;
    }
    for (std::uint16_t a : {2, 8, 46, 60, 64, 300}) {
        world.set_npc_u16(item_id::player, npc_field::action, a);
        EXPECT_FALSE(world.controlled_in_plain_action()) << a;
    }
    world.controlled_npc = 300;
    EXPECT_TRUE(world.controlled_in_plain_action());
    // With no weapon the first-stance check holds; a large weapon in the active slot makes it
    // false.
    EXPECT_TRUE(avatar_weapon_first_stance(world));  // no weapon
    held(large_weapon, 2);
    world.set_npc_u16(item_id::player, npc_field::active_slot, 2);
    EXPECT_FALSE(avatar_weapon_first_stance(world));
}

}  // namespace
}  // namespace halvrost
