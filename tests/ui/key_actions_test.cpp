/*
 * Checks the key action tables against each other. Each default binding is its action's own key
 * code, or 0 when the action needs a modifier. Each pad action other than NONE and MENU copies the
 * code, character and modifier of the one key action with its name. MENU is Escape with character
 * 27 and NONE has scan 0. sanitized turns out-of-range pad action indices into unbound and pulls
 * aim speed and dead zone back into range.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/key_actions.h"
#include "ui/pad_map.h"

namespace halvrost::testing {
namespace {

TEST(KeyActions, DefaultBindingsAreTheActionsOwnKeys) {
    for (std::size_t i = 0; i < key_actions.size(); ++i) {
        SCOPED_TRACE(key_actions[i].name);
        const KeyAction& action = key_actions[i];
        EXPECT_EQ(default_key_bindings[i], action.modifier != 0 ? 0u : action.code());
    }
}

TEST(KeyActions, PadActionsCarryTheKeysOfTheSameNamedKeyActions) {
    for (const KeyAction& pad : pad_actions) {
        SCOPED_TRACE(pad.name);
        if (std::string(pad.name) == "NONE" || std::string(pad.name) == "MENU") continue;
        int matches = 0;
        for (const KeyAction& key : key_actions) {
            if (std::string(key.name) != pad.name) continue;
            ++matches;
            EXPECT_EQ(pad.code(), key.code());
            EXPECT_EQ(pad.ascii, key.ascii);
            EXPECT_EQ(pad.modifier, key.modifier);
        }
        EXPECT_EQ(matches, 1);
    }
    EXPECT_EQ(pad_actions[pad_action::menu].code(), pc_scan::escape);
    EXPECT_EQ(pad_actions[pad_action::menu].ascii, 27);
    EXPECT_EQ(pad_actions[pad_action::none].scan, 0);
}

TEST(PadMap, SanitizedLeavesNothingToIndexOutOfRange) {
    PadMap map;
    map.actions[0] = 26;
    map.actions[1] = -2;
    map.actions[2] = 25;
    map.actions[3] = -1;
    map.aim_speed = 0;
    map.dead_zone = 9;
    // 25 is kept while 26 and both negative values become unbound. Aim speed 0 rises to 1 and dead
    // zone 9 drops to 4.
    const PadMap clean = sanitized(map);
    EXPECT_EQ(clean.actions[0], PadMap::unbound);
    EXPECT_EQ(clean.actions[1], PadMap::unbound);
    EXPECT_EQ(clean.actions[2], 25);
    EXPECT_EQ(clean.actions[3], PadMap::unbound);
    EXPECT_EQ(clean.aim_speed, 1);
    EXPECT_EQ(clean.dead_zone, 4);
    EXPECT_STREQ(pad_input_names[pad_input::left_stick_click], "LEFT STICK CLICK");
    EXPECT_STREQ(pad_input_names[pad_input::dpad_right], "D-PAD RIGHT");
}

}  // namespace
}  // namespace halvrost::testing
