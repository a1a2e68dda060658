/*
 * Checks KeyboardInput, which turns physical key strokes and mouse buttons into the PC key strokes
 * the game reads. It uses a table of bindings from action to key or button code and a remap flag.
 * A bound key emits its action's own key, and RUN emits Shift and then Up. mouse_button reports
 * whether a binding took the button. A count per emitted key lets overlapping holds share a key,
 * so it goes down once and up only when the last holder lets go.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gamedata/config.h"
#include "key_strokes.h"
#include "sample-data/config_data.h"
#include "support/temp_dir.h"
#include "ui/keyboard_input.h"

namespace halvrost::testing {
namespace {

using Strokes = std::vector<KeyStroke>;

// What pressing a key bound to RUN emits: left Shift, then Up with Shift's bit.
Strokes run_pressed() {
    return {press(pc_scan::left_shift, 0, key_mod::left_shift), press_ext(pc_scan::up, key_mod::left_shift)};
}
// And releasing it: Up (Shift's bit still set), then Shift.
Strokes run_released() { return {release_ext(pc_scan::up, key_mod::left_shift), release(pc_scan::left_shift)}; }

constexpr std::uint8_t scan_w = 0x11, scan_r = 0x13, scan_x = 0x2D, scan_q = 0x10;
constexpr std::uint16_t code_r = scan_r, code_x = scan_x;
constexpr std::uint16_t left_mouse = binding::mouse_base + mouse_button::left;
constexpr std::uint16_t right_mouse = binding::mouse_base + mouse_button::right;

// Keyboard bindings in play with some actions moved.
struct Bound {
    // Starts from the defaults, so actions left alone keep their own keys.
    KeyBindings bindings = default_key_bindings;
    KeyboardInput input;

    // Edits only this table, and set_bindings is called once in the constructor. Each test
    // therefore expects input to see later edits through this same table.
    Bound& bind(std::size_t action, std::uint32_t code) {
        bindings[action] = code;
        return *this;
    }
    Bound() {
        input.set_bindings(bindings);
        input.set_remap(true);
    }
};

TEST(KeyboardInput, DefaultBindingPassesKeyAndDropsAutoRepeat) {
    Bound b;
    // The second press of a held key is an auto-repeat and emits nothing. The Shift press below
    // also shows that the passed key loses its mods.
    EXPECT_EQ(b.input.key_event(press(scan_w, 'w')), Strokes{press(scan_w, 'w')});
    EXPECT_EQ(b.input.key_event(press(scan_w, 'w')), Strokes{});
    EXPECT_EQ(b.input.key_event(release(scan_w)), Strokes{release(scan_w)});
    // A key bound to its own action keeps the character typed.
    EXPECT_EQ(b.input.key_event(press(scan_w, 'W', key_mod::left_shift)), Strokes{press(scan_w, 'W')});
}

TEST(KeyboardInput, RunOnRPressesShiftThenUpAndReleasesInReverse) {
    Bound b;
    b.bind(key_action::run, code_r);
    EXPECT_EQ(b.input.key_event(press(scan_r, 'r')), run_pressed());
    EXPECT_EQ(b.input.key_event(release(scan_r)), run_released());
}

TEST(KeyboardInput, OverlappingHoldsEmitOnce) {
    Bound b;
    b.bind(key_action::run, code_r);
    // Up is already down when R adds RUN's hold, so only Shift is emitted and Up's count rises to
    // 2. Releasing Up then emits nothing, and releasing R sends both ups and brings the count to
    // 0.
    EXPECT_EQ(b.input.key_event(press_ext(pc_scan::up)), Strokes{press_ext(pc_scan::up)});
    EXPECT_EQ(b.input.key_event(press(scan_r, 'r')), Strokes{press(pc_scan::left_shift, 0, key_mod::left_shift)});
    EXPECT_EQ(b.input.emit_count(binding::extended_bit | pc_scan::up), 2);
    EXPECT_EQ(b.input.key_event(release_ext(pc_scan::up)), Strokes{});
    EXPECT_EQ(b.input.key_event(release(scan_r)), run_released());
    EXPECT_EQ(b.input.emit_count(binding::extended_bit | pc_scan::up), 0);
}

TEST(KeyboardInput, RemappedKeySendsTheActionsCharacter) {
    Bound b;
    b.bind(key_action::next_weapon, code_x);
    // X sends next_weapon's key, W with 'w', whatever character X typed.
    EXPECT_EQ(b.input.key_event(press(scan_x, 'x')), Strokes{press(scan_w, 'w')});
    EXPECT_EQ(b.input.key_event(release(scan_x)), Strokes{release(scan_w)});
    // W is now unbound and passes through with what was typed.
    EXPECT_EQ(b.input.key_event(press(scan_w, 'W', key_mod::right_shift)), Strokes{press(scan_w, 'W')});
}

TEST(KeyboardInput, EmittedModifierBitsDescribeEmittedKeys) {
    Bound b;
    b.bind(key_action::step_left, code_x);
    // Physical left Shift and Num Lock are in the stroke; only the lock bit survives.
    const std::uint16_t physical = key_mod::left_shift | key_mod::num_lock;
    const std::uint16_t alt = key_mod::left_alt | key_mod::alt;
    EXPECT_EQ(b.input.key_event(press(scan_x, 'X', physical)),
              (Strokes{press(pc_scan::left_alt, 0, key_mod::num_lock | alt),
                       press_ext(pc_scan::left, key_mod::num_lock | alt)}));
    b.bind(key_action::ctrl, binding::right_ctrl);  // right Ctrl sends the left Ctrl key
    // Step left is still held, so its Alt bits stay on the Ctrl stroke. Num Lock is absent because
    // this stroke carried none.
    EXPECT_EQ(b.input.key_event(press_ext(pc_scan::left_ctrl)),
              Strokes{press(pc_scan::left_ctrl, 0, alt | key_mod::left_ctrl | key_mod::ctrl)});
}

TEST(KeyboardInput, TitleMenuPassesEveryKeyThrough) {
    Bound b;
    b.bind(key_action::run, code_r);
    // With remapping off, keys pass unchanged and buttons are left to the game, even though R and
    // the right button are bound.
    b.input.set_remap(false);
    EXPECT_EQ(b.input.key_event(press(scan_r, 'r')), Strokes{press(scan_r, 'r')});
    EXPECT_EQ(b.input.key_event(release(scan_r)), Strokes{release(scan_r)});
    std::vector<KeyStroke> out;
    b.bind(key_action::fire, right_mouse);
    EXPECT_FALSE(b.input.mouse_button(mouse_button::right, true, out));
    EXPECT_FALSE(b.input.mouse_button(mouse_button::right, false, out));
    EXPECT_EQ(out, Strokes{});
}

TEST(KeyboardInput, ReleaseUndoesItsPressWhateverTheRemapFlag) {
    Bound b;
    b.bind(key_action::run, code_r);
    b.input.key_event(press(scan_r, 'r'));
    b.input.set_remap(false);  // a menu opened
    // The release follows what the press emitted, not the current flag, so Shift and Up do not
    // stay down.
    EXPECT_EQ(b.input.key_event(release(scan_r)), run_released());
}

TEST(KeyboardInput, FireOnTheRightMouseButton) {
    Bound b;
    b.bind(key_action::fire, right_mouse);
    std::vector<KeyStroke> out;
    // true means the binding took the button, and FIRE emits Space with its character.
    EXPECT_TRUE(b.input.mouse_button(mouse_button::right, true, out));
    EXPECT_EQ(out, Strokes{press(pc_scan::space, ' ')});
    out.clear();
    // A repeated press of a held button emits nothing and still belongs to the binding.
    EXPECT_TRUE(b.input.mouse_button(mouse_button::right, true, out));
    EXPECT_EQ(out, Strokes{});
    EXPECT_TRUE(b.input.mouse_button(mouse_button::right, false, out));
    EXPECT_EQ(out, Strokes{release(pc_scan::space)});
    out.clear();
    // An unbound button, and button numbers outside 1 to 5, are the game's mouse buttons.
    for (const int button : {mouse_button::left, 0, 6, -1, 1000}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(b.input.mouse_button(button, true, out));
        EXPECT_FALSE(b.input.mouse_button(button, false, out));
    }
    EXPECT_EQ(out, Strokes{});
}

TEST(KeyboardInput, EarlierActionWinsOnOneCode) {
    Bound b;
    b.bind(key_action::previous_weapon, code_r).bind(key_action::next_weapon, code_r);
    // Both actions sit on R, and previous_weapon wins, so R emits its key Q.
    EXPECT_EQ(b.input.key_event(press(scan_r, 'r')), Strokes{press(scan_q, 'q')});
}

TEST(KeyboardInput, UnseenReleasePassesThroughAndBadCodesMatchNothing) {
    Bound b;
    const KeyStroke stray = release(scan_r, key_mod::caps_lock);
    // A release with no recorded press passes on unchanged, Caps Lock bit included.
    EXPECT_EQ(b.input.key_event(stray), Strokes{stray});
    // Codes beyond 261 come only from a damaged settings file; they bind nothing.
    b.bind(key_action::fire, 0xFFFFFFFF).bind(key_action::jump, 300).bind(key_action::use_item, 256 + 256 + 2);
    // The damaged codes bind nothing, and Space, moved away from FIRE, passes through as typed.
    EXPECT_EQ(b.input.key_event(press(pc_scan::space, ' ')), Strokes{press(pc_scan::space, ' ')});
    EXPECT_EQ(b.input.emit_count(300), 0);
}

// Random presses, auto-repeats and releases of keys and buttons, with the remap flag flipping:
// every emitted press is followed by exactly one release of that key, and no count goes below 0.
TEST(KeyboardInput, RandomSequencesBalancePressesAndReleases) {
    Bound b;
    b.bind(key_action::run, code_r)
        .bind(key_action::next_weapon, code_x)
        .bind(key_action::fire, right_mouse)
        .bind(key_action::step_left, left_mouse)
        .bind(key_action::roll_left, binding::right_ctrl);
    const std::array<std::uint16_t, 10> keys = {code_r, code_x, scan_w, binding::extended_bit | pc_scan::up,
                                                pc_scan::left_shift, pc_scan::left_alt, binding::right_ctrl,
                                                pc_scan::space, left_mouse, right_mouse};
    // physical tracks which of the ten inputs are held. emitted_down tracks, per key code, whether
    // the last emitted stroke for it was a press.
    std::array<bool, keys.size()> physical{};
    std::array<bool, binding::last_key + 1> emitted_down{};
    std::mt19937 random(1234);
    const auto check = [&](const Strokes& strokes) {
        for (const KeyStroke& s : strokes) {
            bool& down = emitted_down[binding::key_code(s)];
            // Fails on a press of a key already down or a release of one already up.
            ASSERT_NE(down, s.down != 0) << "code " << binding::key_code(s);
            down = s.down != 0;
        }
        for (std::uint16_t code = 0; code <= binding::last_key; ++code) ASSERT_GE(b.input.emit_count(code), 0);
    };
    const auto send = [&](std::size_t k, bool down) {
        const std::uint16_t code = keys[k];
        Strokes out;
        if (code >= binding::mouse_base) {
            b.input.mouse_button(code - binding::mouse_base, down, out);
        } else {
            // Codes above scan_mask carry the extended bit, so they are sent with ext set.
            const auto scan = static_cast<std::uint8_t>(code & binding::scan_mask);
            const std::uint8_t ext = code > binding::scan_mask ? 1 : 0;
            out = b.input.key_event(down ? press(scan, 0, 0, ext) : release(scan, 0, ext));
        }
        physical[k] = down;
        check(out);
    };
    // The fixed seed repeats the same sequence each run. Each step flips the remap flag a quarter
    // of the time and presses (or auto-repeats) a quarter of the time. Otherwise it releases the
    // key if held.
    for (int step = 0; step < 20000; ++step) {
        const auto k = static_cast<std::size_t>(random() % keys.size());
        switch (random() % 4) {
        case 0: b.input.set_remap(random() % 2 == 0); break;
        case 1: send(k, true); break;  // a press, or an auto-repeat when held
        default:
            if (physical[k]) send(k, false);
        }
        // An ASSERT inside the lambdas returns only from them, so the loop stops here once one has
        // failed.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Releasing every held input must leave no key down and every count at 0.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (physical[k]) send(k, false);
    }
    for (std::uint16_t code = 0; code <= binding::last_key; ++code) {
        EXPECT_FALSE(emitted_down[code]) << code;
        EXPECT_EQ(b.input.emit_count(code), 0) << code;
    }
}

TEST(KeyboardInput, BindingsFromTheSettingsFile) {
    TempDir dir;
    for (const sample::ConfigSample& sample : sample::sample_config_files()) {
        std::ofstream(dir / sample.name, std::ios::binary) << sample.text;
    }
    // The sample bindings file binds RUN to R and FIRE to the right mouse button, as the checks
    // below show.
    const Config config = read_config(dir / "bindings.cfg");
    KeyboardInput input;
    input.set_bindings(config.keymap);
    input.set_remap(true);
    EXPECT_EQ(input.key_event(press(scan_r, 'r')), run_pressed());
    Strokes out;
    EXPECT_TRUE(input.mouse_button(mouse_button::right, true, out));
    // RUN still holds Shift, so the Space press carries the left Shift bit.
    EXPECT_EQ(out.back(), press(pc_scan::space, ' ', key_mod::left_shift));
    // Space is no longer FIRE's key.
    EXPECT_EQ(input.key_event(press(pc_scan::space, ' ')), Strokes{});  // already down through the button
}

}  // namespace
}  // namespace halvrost::testing
