#pragma once
// Synthetic SDL events for the input tests, and a fixture that starts SDL's video subsystem on
// the dummy driver (no window, no display).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/sdl_pad_events.h"

namespace halvrost::testing {

inline SDL_Event key_event(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mods, bool down, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mods;
    return event;
}

inline SDL_Event mouse_button_event(Uint8 button, bool down, Sint32 x = 10, Sint32 y = 20) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL's video subsystem on the dummy driver: events, the keyboard layout and event filters.
class SdlVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_Quit();
    }
};

}  // namespace halvrost::testing
