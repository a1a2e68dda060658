#pragma once
// SDL on the dummy video and audio drivers with the software renderer, for the tests of the
// window and the main loop: no display server, no sound card.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace halvrost::testing {

class SdlDummyTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_Quit();
    }
};

inline SDL_Event key_event(SDL_Scancode scancode, bool down, Uint16 mods = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mods;
    return event;
}

inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

}  // namespace halvrost::testing
