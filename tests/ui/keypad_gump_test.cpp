// The keypad: entering digits by key, mouse and arrows, the check against the expected code and
// the master code, the 16-bit result, and its drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sample-data/game_screen_shapes_data.h"
#include "screen_fixture.h"
#include "ui/keypad_gump.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

namespace gump = sample::game_screen_gump;

// Fixture that builds keypads over the sample screen shapes and records, in order, each sound id
// the keypad asks for, so a test can compare the whole sequence of clicks and confirmation sounds.
class KeypadGumpTest : public ::testing::Test {
protected:
    // The sound callback appends to the fixture's `sounds`, which lives as long as the fixture and
    // so outlives every keypad a test opens; the keypad is laid out on a 640 x 480 layer.
    KeypadGump open(std::int16_t code) {
        return KeypadGump(shapes.cache, code, [this](int s) { sounds.push_back(s); }, 640, 480);
    }

    static void type(KeypadGump& keypad, const std::string& keys) {
        // Each character goes in as its unsigned byte value, so text such as "\b" or "!@#$"
        // reaches key() as that key code.
        for (const char c : keys) keypad.key(static_cast<std::uint8_t>(c));
    }

    // The middle of key k on the layer.
    static LayerPoint key_middle(const KeypadGump& keypad, std::int32_t key) {
        const LayerRect r = keypad_key_rect(key);
        // keypad_key_rect gives a rectangle relative to the keypad's corner, so the keypad's own
        // position is added; halving rounds down, so a side with two middle pixels gives the
        // lower-numbered one.
        return {keypad.x() + (r.x0 + r.x1) / 2, keypad.y() + (r.y0 + r.y1) / 2};
    }

    static void click(KeypadGump& keypad, std::int32_t key) {
        // Press and release at the same point, which enters the key because the keypad acts on a
        // release over a key.
        const LayerPoint p = key_middle(keypad, key);
        keypad.mouse_down(p.x, p.y);
        keypad.mouse_up(p.x, p.y);
    }

    SampleScreenShapes shapes;
    std::vector<int> sounds;
};

TEST_F(KeypadGumpTest, TheKeypadSitsCentred) {
    const KeypadGump keypad = open(0);
    // Centring halves the spare room: (640 - 104) >> 1 = 268 and (480 - 130) >> 1 = 175.
    EXPECT_EQ(keypad.x(), (640 - 104) >> 1);  // frame 0 of shape 10 is 104 x 130
    EXPECT_EQ(keypad.y(), (480 - 130) >> 1);
}

TEST_F(KeypadGumpTest, ConfirmingChecksTheCodeAndReturnsSixteenBits) {
    struct Case {
        const char* name;
        std::int16_t code;
        std::string typed;
        std::int32_t result;
        std::vector<int> sounds;
    };
    // The result is the typed number kept to 16 bits unless the code matched, in which case it is
    // the expected code. For example, "70000" gives 70000 - 65536 = 4464. "91234" matches 1234 on
    // its last four digits, so the result is 1234 rather than its own low 16 bits. The master code
    // 52038416 counts as a match for 1234. Each accepted digit plays 59, each deletion 58, a match
    // 50 and a mismatch 49. With code 0 nothing is compared and Enter plays nothing. After eight
    // digits, further digits are dropped without a sound.
    const Case cases[] = {
        {"the code", 1234, "1234", 1234, {59, 59, 59, 59, 50}},
        {"its last four digits", 1234, "91234", 1234, {59, 59, 59, 59, 59, 50}},
        {"a wrong code", 1234, "4321", 4321, {59, 59, 59, 59, 49}},
        {"the master code", 1234, "52038416", 1234, {59, 59, 59, 59, 59, 59, 59, 59, 50}},
        {"no code: nothing compared", 0, "70000", 4464, {59, 59, 59, 59, 59}},
        {"no code: the master code", 0, "52038416", static_cast<std::int16_t>(52038416 & 0xFFFF),
         std::vector<int>(8, 59)},
        {"shifted digits", 1234, "!@#$", 1234, {59, 59, 59, 59, 50}},
        {"a ninth digit is ignored", 0, "123456789", static_cast<std::int16_t>(12345678 & 0xFFFF),
         std::vector<int>(8, 59)},
        {"backspace", 1234, "12355\b\b4", 1234, {59, 59, 59, 59, 59, 58, 58, 59, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the recorded sounds are cleared before each one.
        sounds.clear();
        KeypadGump keypad = open(c.code);
        type(keypad, c.typed);
        // Typing alone never finishes the keypad; only the Enter below does.
        EXPECT_FALSE(keypad.finished());
        keypad.key(screen_key::enter);
        EXPECT_TRUE(keypad.finished());
        EXPECT_EQ(keypad.result(), c.result);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(KeypadGumpTest, EscCancelsAndEnterNeedsSomethingToConfirm) {
    KeypadGump cancelled = open(1234);
    type(cancelled, "1234");
    cancelled.key(screen_key::escape);
    EXPECT_TRUE(cancelled.finished());
    // Esc finishes with -1 even when the typed digits would have matched.
    EXPECT_EQ(cancelled.result(), -1);

    KeypadGump empty = open(1234);
    empty.key(screen_key::enter);
    EXPECT_FALSE(empty.finished()) << "no digits, nothing highlighted";
    click(empty, keypad_layout::confirm_key);
    EXPECT_TRUE(empty.finished()) << "key 11 confirms even with no digits";
    // The empty entry confirms as 0.
    EXPECT_EQ(empty.result(), 0);
}

TEST_F(KeypadGumpTest, ArrowsMoveTheSelectionWithinTheGrid) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> moves;
        std::int32_t selected;
    };
    using namespace screen_key;
    // The stops show a grid three keys wide and four high: right from key 0 ends at 2, key 3
    // starts the second row, and down from key 1 passes 4 and 7 to end at 10. Each keypad starts
    // with key 0 selected, so the first move is taken from there.
    const Case cases[] = {
        {"right stops at key 2", {right, right, right}, 2},
        {"up stops at the top", {up}, 0},
        {"left stops at the edge", {down, left}, 3},
        {"down stops at key 10", {right, down, down, down, down, down}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadGump keypad = open(0);
        for (const std::uint16_t move : c.moves) keypad.key(move);
        EXPECT_EQ(keypad.selected(), c.selected);
    }
    // Enter presses the highlighted key; typing a digit takes the highlight away.
    sounds.clear();
    KeypadGump keypad = open(5);
    // From key 0, down reaches 3 and right reaches 4; later, down, down, left goes 4, 7, 10, 9.
    keypad.key(down);
    keypad.key(right);
    keypad.key(enter);  // key 4: the digit 5
    EXPECT_EQ(keypad.digit_count(), 1);
    keypad.key(down);
    keypad.key(down);
    keypad.key(left);
    keypad.key(enter);  // key 9: delete
    EXPECT_EQ(keypad.digit_count(), 0);
    keypad.key('5');
    EXPECT_FALSE(keypad.highlighted());
    keypad.key(enter);
    EXPECT_EQ(keypad.result(), 5);
    // 59 for the digit pressed by Enter, 58 for the delete, 59 for the typed 5, and 50 because 5
    // matches the code 5.
    EXPECT_EQ(sounds, (std::vector<int>{59, 58, 59, 50}));
}

TEST_F(KeypadGumpTest, TheMouseEntersAKeyOnlyWhenReleasedOverIt) {
    KeypadGump keypad = open(0);
    click(keypad, 4);
    EXPECT_EQ(keypad.digit_count(), 1);
    EXPECT_EQ(sounds, (std::vector<int>{59}));

    sounds.clear();
    const LayerPoint p = key_middle(keypad, 0);
    keypad.mouse_down(p.x, p.y);
    EXPECT_TRUE(keypad.key_pressed(0));
    // Moving 30 pixels down from the middle of key 0 leaves that key, so it pops up while the
    // button is still held.
    keypad.mouse_move(p.x, p.y + 30);
    EXPECT_FALSE(keypad.key_pressed(0));
    keypad.mouse_move(p.x, p.y + 31);
    // Releasing away from every key enters nothing, so the count stays at the 1 from the first
    // click.
    keypad.mouse_up(p.x, p.y + 31);
    EXPECT_EQ(keypad.digit_count(), 1);
    EXPECT_EQ(sounds, (std::vector<int>{59})) << "the click of the key popping up, once";

    keypad.mouse_down(keypad.x() + 1, keypad.y() + 1);  // outside every key
    keypad.mouse_up(keypad.x() + 1, keypad.y() + 1);
    EXPECT_EQ(keypad.digit_count(), 1);
}

TEST_F(KeypadGumpTest, DrawingShowsTheDigitsAndThePressedKeys) {
    KeypadGump keypad = open(0);
    type(keypad, "20");
    keypad.key(screen_key::right);  // key 1 highlighted
    const LayerPoint p = key_middle(keypad, 5);
    keypad.mouse_down(p.x, p.y);  // takes the highlight away, key 5 pressed
    keypad.key(screen_key::right);  // key 2 highlighted
    Surface8 layer(640, 480, 0);
    keypad.draw(layer);
    // game_screen_fill gives the colour the sample data fills a frame with, so one pixel two in
    // from a key's corner tells which frame was drawn there.
    const auto fill = [](int shape, int frame) { return static_cast<std::uint8_t>(sample::game_screen_fill(shape, frame)); };
    const auto key_pixel = [&](std::int32_t key) {
        const LayerRect r = keypad_key_rect(key);
        return pixel(layer, keypad.x() + r.x0 + 2, keypad.y() + r.y0 + 2);
    };
    EXPECT_EQ(pixel(layer, keypad.x() + 3, keypad.y() + 3), fill(gump::keypad, 0));
    // The digits: 2 is frame 1, 0 is frame 9; each 5 pixels wide and a pixel apart.
    EXPECT_EQ(pixel(layer, keypad.x() + 25 + 2, keypad.y() + 12 + 2), fill(gump::keypad_digits, 1));
    EXPECT_EQ(pixel(layer, keypad.x() + 31 + 2, keypad.y() + 12 + 2), fill(gump::keypad_digits, 9));
    EXPECT_EQ(key_pixel(0), fill(gump::keypad_keys, 0));
    EXPECT_EQ(key_pixel(1), fill(gump::keypad_keys, 1));
    // The highlighted key 2 and the pressed key 5 both show their normal frame number plus 12.
    EXPECT_EQ(key_pixel(2), fill(gump::keypad_keys, 14)) << "highlighted";
    EXPECT_EQ(key_pixel(5), fill(gump::keypad_keys, 17)) << "pressed";
    EXPECT_EQ(key_pixel(11), fill(gump::keypad_keys, 11));
}

}  // namespace
}  // namespace halvrost::testing
