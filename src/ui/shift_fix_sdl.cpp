// The Shift-key layer on SDL. SDL_PushEvent runs the filter too, so the layer's own pushes are
// marked and pass untouched.
#include <SDL.h>

#include <array>

#include "ui/shift_fix.h"

namespace halvrost {
namespace {

enum Side { left = 0, right = 1 };

// The filter and push_release share this: held is the layer's own record of each side, and
// own_event marks the layer's own push while it is under way.
struct ShiftState {
    std::array<bool, 2> held{};
    bool own_event = false;
};
ShiftState state;

constexpr std::array<SDL_Scancode, 2> side_scancodes = {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
constexpr std::array<SDL_Keycode, 2> side_keycodes = {SDLK_LSHIFT, SDLK_RSHIFT};
constexpr std::array<Uint16, 2> side_mods = {KMOD_LSHIFT, KMOD_RSHIFT};

int side_of(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_LSHIFT) return left;
    if (scancode == SDL_SCANCODE_RSHIFT) return right;
    return -1;
}

// The Shift bits are rebuilt only from held, whatever SDL reported. Example: if SDL reports left
// Shift but only the right side is held, the result carries the right-Shift bit alone.
Uint16 with_own_shift_bits(Uint16 mods) {
    mods &= static_cast<Uint16>(~KMOD_SHIFT);
    for (std::size_t side = 0; side < state.held.size(); ++side) {
        if (state.held[side]) mods |= side_mods[side];
    }
    return mods;
}

void push_release(std::size_t side) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.timestamp = SDL_GetTicks();
    SDL_Window* focus = SDL_GetKeyboardFocus();
    event.key.windowID = focus != nullptr ? SDL_GetWindowID(focus) : 0;
    event.key.state = SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.scancode = side_scancodes[side];
    event.key.keysym.sym = side_keycodes[side];
    // The filter clears held for this side before it calls this, so the pushed release already
    // shows its own side as up.
    event.key.keysym.mod = with_own_shift_bits(static_cast<Uint16>(SDL_GetModState()));
    state.own_event = true;
    SDL_PushEvent(&event);
    // The flag is reset right after the push, so any later event is filtered again.
    state.own_event = false;
}

// 1 keeps the event, 0 drops it.
int filter(void*, SDL_Event* event) {
    if (state.own_event) return 1;
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        const int side = side_of(event->key.keysym.scancode);
        if (side >= 0) {
            const bool down = event->type == SDL_KEYDOWN;
            bool& held = state.held[static_cast<std::size_t>(side)];
            // Its release went out already, when the focus was lost.
            if (!down && !held) return 0;
            // A repeated down event keeps held true. A down from either side is always kept.
            held = down;
        }
        // Every key event, Shift or not, gets its Shift bits from the layer's state.
        event->key.keysym.mod = with_own_shift_bits(event->key.keysym.mod);
        return 1;
    }
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Index 0 is the left side, so its release is pushed first.
        for (std::size_t side = 0; side < state.held.size(); ++side) {
            if (!state.held[side]) continue;
            // The side is cleared before its release is pushed, so the mod bits of that release no
            // longer include it. A later real release of the same key is then dropped.
            state.held[side] = false;
            push_release(side);
        }
    }
    return 1;
}

}  // namespace

bool install_shift_fix() {
    SDL_EventFilter current = nullptr;
    void* userdata = nullptr;
    // When an event filter already exists, the layer leaves it and its own state untouched.
    if (SDL_GetEventFilter(&current, &userdata) == SDL_TRUE) return false;
    state = {};
    SDL_SetEventFilter(filter, nullptr);
    return true;
}

}  // namespace halvrost
