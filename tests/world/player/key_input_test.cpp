/*
 * Tests of KeyInput, which turns raw key reports into GameKeyEvents for its hook. A press sends
 * repeat 1, and auto_repeat sends rising repeat counts once the repeat delay has passed since the
 * press. A release sends down 0 with repeat 0. The state keeps a held count that stops at zero, a
 * per-key down state in two banks chosen by the extended flag's low bit, scan codes masked to
 * seven bits, and a modifier word and repeat delay that survive clear().
 */
#include "world/player/key_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/player/key_modifiers.h"

namespace halvrost {
namespace {

constexpr std::uint8_t scan_a = 0x1E, scan_b = 0x30;

class KeyInputTest : public ::testing::Test {
protected:
    KeyInputTest() {
        input.hook = [this](const GameKeyEvent& e) { sent.push_back(e); };
    }
    // Presses always carry left shift and character 'a', so the modifier word can be checked on
    // the events later.
    void press(std::uint8_t scan, std::uint32_t frame, std::uint8_t extended = 0) {
        input.key(scan, extended, true, key_mod::left_shift, 'a', frame);
    }
    void release(std::uint8_t scan, std::uint32_t frame, std::uint8_t extended = 0) {
        input.key(scan, extended, false, 0, 'a', frame);
    }

    KeyInput input;
    std::vector<GameKeyEvent> sent;
};

TEST_F(KeyInputTest, PressSendsRepeatOneAndASecondPressOfAHeldKeyNothing) {
    press(scan_a, 100);
    // A second press of a key already down sends nothing.
    press(scan_a, 101);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (GameKeyEvent{.character = 'a', .scan = scan_a, .modifiers = key_mod::left_shift,
                                     .frame = 100, .down = 1, .extended = 0, .repeat = 1}));
    EXPECT_EQ(input.is_down(scan_a, 0), 1);
    EXPECT_EQ(input.is_down(scan_a, 1), 0);  // the extended bank is apart
    EXPECT_EQ(input.held(), 1);
}

// The press is at frame 100, and with the default play delay repeats begin at 110: frames 105 and
// 109 send nothing. From then on each auto_repeat call sends the next count, whatever the gap: 110
// gives 2, 111 gives 3, 113 gives 4. Repeats carry character 0 and keep the press's modifiers.
TEST_F(KeyInputTest, RepeatsStartAtTheDelayThenComeEveryRunAndTheReleaseSendsZero) {
    press(scan_a, 100);
    struct Run {
        std::uint32_t now;
        std::uint16_t repeat;  // 0: nothing sent
    };
    for (const Run& run : {Run{105, 0}, Run{109, 0}, Run{110, 2}, Run{111, 3}, Run{113, 4}}) {
        sent.clear();
        input.auto_repeat(run.now);
        if (run.repeat == 0) {
            EXPECT_TRUE(sent.empty()) << run.now;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << run.now;
        EXPECT_EQ(sent[0], (GameKeyEvent{.character = 0, .scan = scan_a, .modifiers = key_mod::left_shift,
                                         .frame = run.now, .down = 1, .extended = 0, .repeat = run.repeat}));
    }
    sent.clear();
    release(scan_a, 120);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].down, 0);
    EXPECT_EQ(sent[0].repeat, 0);
    // After the release, auto_repeat sends nothing more.
    input.auto_repeat(130);
    EXPECT_EQ(sent.size(), 1u);
}

// With the menu delay, a press at frame 0 first repeats at 20, not 19. Bank 3 has low bit 1, so
// that press counts as a second press of the bank-1 key, while bank 2 maps to bank 0, where the
// key is not down.
TEST_F(KeyInputTest, MenuDelayAndBanksAreKeptApart) {
    input.set_repeat_delay(KeyInput::menu_repeat_delay);
    press(0x48, 0, 1);  // an extended key
    press(0x48, 0, 3);  // only the bank's low bit counts: already held
    EXPECT_EQ(input.is_down(0x48, 2), 0);
    sent.clear();
    input.auto_repeat(19);
    EXPECT_TRUE(sent.empty());
    input.auto_repeat(20);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extended, 1);
    EXPECT_EQ(sent[0].repeat, 2);
}

// Releasing a key that is not down still lowers the held count, which stops at 0 instead of going
// negative.
TEST_F(KeyInputTest, HeldCountsKeysAndNeverGoesBelowZero) {
    press(scan_a, 1);
    press(scan_b, 2);
    EXPECT_EQ(input.held(), 2);
    release(scan_b, 3);
    release(scan_b, 4);  // not held: still lowers the count
    EXPECT_EQ(input.held(), 0);
    release(scan_a, 5);
    EXPECT_EQ(input.held(), 0);
    EXPECT_EQ(input.is_down(scan_a, 0), 0);
}

// Bit 7 is dropped both from the scan code sent and from the is_down lookup.
TEST_F(KeyInputTest, ScanCodesAreMaskedToSevenBits) {
    press(0x80 | scan_a, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].scan, scan_a);
    EXPECT_EQ(input.is_down(0x80 | scan_a, 0), 1);
    EXPECT_EQ(input.is_down(scan_a, 0), 1);
}

// clear() sends no release events. It resets held keys but keeps the modifier word and the repeat
// delay.
TEST_F(KeyInputTest, ClearLetsGoOfEverythingButKeepsTheSettings) {
    input.set_repeat_delay(KeyInput::menu_repeat_delay);
    press(scan_a, 1);
    sent.clear();
    input.clear();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(input.held(), 0);
    EXPECT_EQ(input.is_down(scan_a, 0), 0);
    EXPECT_EQ(input.modifiers(), key_mod::left_shift);
    EXPECT_EQ(input.repeat_delay(), KeyInput::menu_repeat_delay);
    press(scan_a, 2);  // a press after clearing counts again
    EXPECT_EQ(sent.size(), 1u);
}

// Without a hook the state still updates: is_down reads back the key's latest repeat count, 2
// after the one repeat.
TEST(KeyInputWithoutHook, RecordsEventsThatGoNowhere) {
    KeyInput input;
    EXPECT_EQ(input.repeat_delay(), KeyInput::play_repeat_delay);
    input.key(scan_a, 0, true, 0, 'a', 1);
    input.auto_repeat(50);
    EXPECT_EQ(input.is_down(scan_a, 0), 2);
}

}  // namespace
}  // namespace halvrost
