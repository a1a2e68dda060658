/*
 * Tests of MouseInput. Presses are held back for twelve steps so a second press can turn into a
 * double click, while releases and motion go straight out. Button events share a queue limited to
 * queue_limit. Motion is coalesced into one event that pops after the queue. reset() drops held
 * presses, queued events and motion. MouseEvent::control_kind maps a code by its low seven bits.
 */
#include "world/player/mouse_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvrost {
namespace {

constexpr std::uint8_t left = 0, right = 1;

// Pops until pop_event returns an empty result.
std::vector<MouseEvent> drain(MouseInput& input) {
    std::vector<MouseEvent> out;
    while (const auto event = input.pop_event()) out.push_back(*event);
    return out;
}

void steps(MouseInput& input, int n) {
    for (int i = 0; i < n; ++i) input.step();
}

// After 12 steps the held press has not come out. The 13th step delivers it as type 1 code 2,
// followed by the release (type 3 code 4), each at its own position.
TEST(MouseInput, ASingleClickIsDeliveredOnTheThirteenthStepAsPressThenRelease) {
    MouseInput input;
    input.button_down(left, 10, 20, 1);
    input.button_up(left, 11, 21, 0);
    steps(input, 12);
    EXPECT_TRUE(drain(input).empty());
    input.step();
    EXPECT_EQ(drain(input), (std::vector<MouseEvent>{{.type = 1, .code = 2, .buttons = 1, .x = 10, .y = 20},
                                                     {.type = 3, .code = 4, .buttons = 0, .x = 11, .y = 21}}));
}

// A second press inside the twelve-step window replaces both: one type 2 event at the second
// press's position, then its release.
TEST(MouseInput, TwoPressesWithinTwelveStepsGiveOneDoubleClick) {
    MouseInput input;
    input.button_down(left, 1, 1, 1);
    input.button_up(left, 1, 1, 0);
    steps(input, 12);
    input.button_down(left, 2, 2, 1);
    input.button_up(left, 3, 3, 0);
    steps(input, 20);
    EXPECT_EQ(drain(input), (std::vector<MouseEvent>{{.type = 2, .code = 2, .buttons = 1, .x = 2, .y = 2},
                                                     {.type = 3, .code = 4, .buttons = 0, .x = 3, .y = 3}}));
}

// A right press while the left is still held back yields one press with code 42 and both buttons
// in the mask, at the right press's position.
TEST(MouseInput, RightWhileLeftIsHeldBackGivesBothPressed) {
    MouseInput input;
    input.button_down(left, 1, 1, 1);
    input.button_down(right, 5, 6, 3);
    steps(input, 20);
    EXPECT_EQ(drain(input), (std::vector<MouseEvent>{{.type = 1, .code = 42, .buttons = 3, .x = 5, .y = 6}}));
}

// The queue keeps the first ten releases (x 0 to 9) and loses the one with x 10. Once read out, it
// accepts one again.
TEST(MouseInput, TheEleventhQueuedEventIsLost) {
    MouseInput input;
    for (int i = 0; i < 11; ++i) input.button_up(right, i, 0, 0);
    const std::vector<MouseEvent> got = drain(input);
    ASSERT_EQ(got.size(), MouseInput::queue_limit);
    EXPECT_EQ(got.back().x, 9);
    input.button_up(right, 99, 0, 0);  // read out: room again
    EXPECT_EQ(drain(input).size(), 1u);
}

// Both motions become one event carrying the last position and buttons, popped after the queued
// release. The queue is empty afterwards.
TEST(MouseInput, MotionIsCoalescedAndComesOnlyAfterTheQueue) {
    MouseInput input;
    input.moved(1, 1, 0);
    input.button_up(left, 7, 7, 0);
    input.moved(2, 3, 2);
    EXPECT_EQ(drain(input), (std::vector<MouseEvent>{{.type = 3, .code = 4, .buttons = 0, .x = 7, .y = 7},
                                                     {.type = 4, .code = 1, .buttons = 2, .x = 2, .y = 3}}));
    EXPECT_FALSE(input.pop_event());
}

TEST(MouseInput, ResetDropsHeldPressesQueueAndMotion) {
    MouseInput input;
    input.button_down(left, 1, 1, 1);
    input.button_up(right, 1, 1, 0);
    input.moved(1, 1, 0);
    input.reset();
    steps(input, 20);
    EXPECT_FALSE(input.pop_event());
}

// Only the low seven bits count, so 0x82 acts as 2 and 0x81 as 1. In this table 1 gives 8, 2 and 4
// give 2, 8 and 16 give 4, and 0, 3 and 42 give 256.
TEST(MouseEvent, ControlKindUsesTheLowSevenBitsOfTheCode) {
    struct Case {
        std::uint8_t code;
        std::uint16_t kind;
    };
    for (const Case& c : {Case{1, 8}, Case{2, 2}, Case{4, 2}, Case{8, 4}, Case{16, 4}, Case{42, 256}, Case{0, 256},
                          Case{0x80 | 2, 2}, Case{0x81, 8}, Case{3, 256}}) {
        EXPECT_EQ(MouseEvent{.code = c.code}.control_kind(), c.kind) << int{c.code};
    }
}

}  // namespace
}  // namespace halvrost
