/*
 * Checks an SDL event filter set up by install_shift_fix. The filter sets the shift bits of
 * keyboard events from the left and right shift keys it has seen held, not from the mod SDL
 * reported. The ShiftFix fixture installs the filter after SdlVideoTest's own set-up. Each test
 * then pushes synthetic events through SDL_PushEvent, which runs the installed filter, and polls
 * them back to compare order, type and mod. The install test shows that the filter is not
 * installed when another filter already holds SDL's single filter slot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdl_events.h"
#include "ui/shift_fix.h"

namespace halvrost::testing {
namespace {

// Keeps every event; the install test sets it so that SDL's filter slot is already taken when
// install_shift_fix runs.
int keep_everything(void*, SDL_Event*) { return 1; }

class ShiftFix : public SdlVideoTest {
protected:
    void SetUp() override {
        SdlVideoTest::SetUp();
        // ASSERT stops the test here, because every test of this fixture reads events that only
        // the filter shapes.
        ASSERT_TRUE(install_shift_fix());
    }
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    // Pushes the mod as 0, so any shift bit seen after polling was put there by the filter.
    static void shift(SDL_Scancode side, bool down, Uint8 repeat = 0) {
        push(key_event(side, side == SDL_SCANCODE_LSHIFT ? SDLK_LSHIFT : SDLK_RSHIFT, 0, down, repeat));
    }
    // Drains the whole queue but keeps only key and window events, so events SDL queues on its own
    // do not shift the indices the tests check.
    static std::vector<SDL_Event> poll_all() {
        std::vector<SDL_Event> events;
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_WINDOWEVENT) {
                events.push_back(event);
            }
        }
        return events;
    }
};

// Left and right are held and then left is released: the release carries only KMOD_RSHIFT. The A
// press, pushed as LSHIFT|CAPS, comes out as RSHIFT|CAPS, so non-shift bits pass through while the
// shift bits are replaced.
TEST_F(ShiftFix, ReleasingOneShiftKeepsTheOther) {
    shift(SDL_SCANCODE_LSHIFT, true);
    shift(SDL_SCANCODE_RSHIFT, true);
    shift(SDL_SCANCODE_LSHIFT, false);
    push(key_event(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CAPS, true));
    const auto events = poll_all();
    // Four pushed and four polled: the three shift events and the A press, none added or dropped.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].type, SDL_KEYUP);
    EXPECT_EQ(events[2].key.keysym.scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(events[2].key.keysym.mod, KMOD_RSHIFT);
    EXPECT_EQ(events[3].key.keysym.scancode, SDL_SCANCODE_A);
    EXPECT_EQ(events[3].key.keysym.mod, KMOD_RSHIFT | KMOD_CAPS);
}

// SDL reported no modifier for B, yet the held left shift is added.
TEST_F(ShiftFix, OtherKeysCarryTheHeldShiftWhateverSdlSaid) {
    shift(SDL_SCANCODE_LSHIFT, true);
    push(key_event(SDL_SCANCODE_B, SDLK_b, KMOD_NONE, true));
    const auto events = poll_all();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].key.keysym.mod, KMOD_LSHIFT);
}

// The expected queue is: the two presses, then a made-up LSHIFT release and then RSHIFT (left
// first although right was pressed first), then the focus event. The late LSHIFT release is
// dropped. The C press, pushed with LSHIFT, has no shift bits. That gives 2 + 2 + 1 + 1 = 6
// events.
TEST_F(ShiftFix, FocusLossReleasesHeldShiftsLeftFirst) {
    shift(SDL_SCANCODE_RSHIFT, true);
    shift(SDL_SCANCODE_LSHIFT, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    // Let go elsewhere: SDL's own late release is dropped, it went out already.
    shift(SDL_SCANCODE_LSHIFT, false);
    push(key_event(SDL_SCANCODE_C, SDLK_c, KMOD_LSHIFT, true));
    const auto events = poll_all();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[2].type, SDL_KEYUP);
    EXPECT_EQ(events[2].key.keysym.scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(events[2].key.keysym.sym, SDLK_LSHIFT);
    EXPECT_EQ(events[2].key.repeat, 0);
    EXPECT_EQ(events[3].type, SDL_KEYUP);
    EXPECT_EQ(events[3].key.keysym.scancode, SDL_SCANCODE_RSHIFT);
    EXPECT_EQ(events[3].key.keysym.mod & KMOD_SHIFT, 0);
    EXPECT_EQ(events[4].type, SDL_WINDOWEVENT);
    EXPECT_EQ(events[5].key.keysym.scancode, SDL_SCANCODE_C);
    EXPECT_EQ(events[5].key.keysym.mod & KMOD_SHIFT, 0);
}

// A repeated press of the held right shift (repeat 1) is passed on as a keydown with its repeat
// flag, not dropped as a duplicate, and still carries only KMOD_RSHIFT.
TEST_F(ShiftFix, AutoRepeatOfAHeldShiftPassesAsARepeatedPress) {
    shift(SDL_SCANCODE_RSHIFT, true);
    shift(SDL_SCANCODE_RSHIFT, true, 1);
    const auto events = poll_all();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, SDL_KEYDOWN);
    EXPECT_EQ(events[1].key.repeat, 1);
    EXPECT_EQ(events[1].key.keysym.mod, KMOD_RSHIFT);
}

using ShiftFixInstall = SdlVideoTest;

// With keep_everything already set, install returns false and SDL_GetEventFilter still reports
// keep_everything.
TEST_F(ShiftFixInstall, NothingWhenAnotherFilterIsSet) {
    SDL_SetEventFilter(keep_everything, nullptr);
    EXPECT_FALSE(install_shift_fix());
    SDL_Event event = key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, false);
    SDL_PushEvent(&event);
    SDL_Event polled;
    ASSERT_EQ(SDL_PollEvent(&polled), 1);
    EXPECT_EQ(polled.key.keysym.scancode, SDL_SCANCODE_LSHIFT);  // a stray release passes unchanged
    SDL_EventFilter filter = nullptr;
    void* userdata = nullptr;
    ASSERT_EQ(SDL_GetEventFilter(&filter, &userdata), SDL_TRUE);
    EXPECT_EQ(filter, keep_everything);
}

}  // namespace
}  // namespace halvrost::testing
