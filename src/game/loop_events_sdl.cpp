// The event step of the main loop, one event at a time in the fixed order.
#include <SDL.h>

#include <vector>

#include "game/display.h"
#include "game/loop_events.h"
#include "ui/gamepad_input.h"
#include "ui/key_translation.h"
#include "ui/keyboard_input.h"
#include "ui/pad_debug.h"

namespace halvrost {

namespace {

bool is_key(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }
// SDL gives auto-repeated key downs a nonzero repeat count, so holding a loop key acts once.
bool first_press(const SDL_Event& event) { return event.type == SDL_KEYDOWN && event.key.repeat == 0; }

// F11, F12 and Alt+Return belong to the loop: they never reach the game, even while a binding
// screen waits for a key.
bool loop_key(const SDL_Event& event, LoopState& state, const LoopDevices& devices, LoopEventTarget& game) {
    if (!is_key(event)) return false;
    const SDL_Scancode scancode = event.key.keysym.scancode;
    if (scancode == SDL_SCANCODE_F11) {
        // Releases and repeats of F11 are still consumed, so no part of the key reaches the game.
        if (first_press(event)) state.overlay = !state.overlay;
        return true;
    }
    if (scancode == SDL_SCANCODE_F12) {
        if (first_press(event)) game.toggle_original_display();
        return true;
    }
    // Return without Alt, and every other key, falls through to the rest of the routing.
    if (scancode != SDL_SCANCODE_RETURN || (event.key.keysym.mod & KMOD_ALT) == 0) return false;
    if (!first_press(event)) return true;
    const bool fullscreen = devices.display.toggle_fullscreen();
    game.set_fullscreen(fullscreen);
    // A window started fullscreen is maximised the first time it leaves fullscreen, then never
    // again by this path.
    if (!fullscreen && state.pending_maximise) {
        devices.display.maximize();
        state.pending_maximise = false;
    }
    return true;
}

// A binding screen takes the next key press (not Escape, not a repeat) or mouse button.
bool captured(const SDL_Event& event, LoopEventTarget& game) {
    if (!game.wants_key_capture()) return false;
    // Escape, repeats and releases are not captured and go on to the normal routing, as does a key
    // that translates to nothing or to scan code 0.
    if (first_press(event) && event.key.keysym.scancode != SDL_SCANCODE_ESCAPE) {
        const auto stroke = translate_key_event(event);
        if (!stroke || stroke->scan == 0) return false;
        game.key_capture(binding::key_code(*stroke));
        return true;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN) return false;
    const auto pointer = translate_mouse_event(event);
    if (!pointer || pointer->button == 0) return false;
    // Mouse buttons become codes above binding::mouse_base: button 1 gives mouse_base + 1.
    game.key_capture(static_cast<std::uint16_t>(binding::mouse_base + pointer->button));
    return true;
}

void deliver(const std::vector<KeyStroke>& strokes, LoopEventTarget& game) {
    for (const KeyStroke& stroke : strokes) game.key_event(stroke);
}

void pointer_event(const PointerEvent& pointer, const LoopState& state, const LoopDevices& devices,
                   LoopEventTarget& game) {
    // Presses and releases are first offered to the keyboard bindings; a bound button sends its
    // strokes and never reaches the game as a mouse button.
    if (pointer.kind != PointerEvent::motion) {
        std::vector<KeyStroke> strokes;
        if (devices.keyboard.mouse_button(pointer.button, pointer.kind == PointerEvent::press, strokes)) {
            deliver(strokes, game);
            return;
        }
    }
    LayerPoint at;
    // In relative mode positions come from the game's own pointer, moved by the motion's deltas;
    // buttons land where that pointer already is.
    if (state.relative_mouse) {
        at = game.pointer();
        if (pointer.kind == PointerEvent::motion) at = {at.x + pointer.xrel, at.y + pointer.yrel};
    } else {
        // With the layer origin at x 80, an event at x 400 reaches the game at x 320.
        const LayerPoint origin = game.layer_origin();
        at = {pointer.x - origin.x, pointer.y - origin.y};
    }
    if (pointer.kind == PointerEvent::motion) game.mouse_move(at.x, at.y);
    else game.mouse_button(pointer.button, pointer.kind == PointerEvent::press, at.x, at.y);
}

void route_event(const SDL_Event& event, LoopState& state, const LoopDevices& devices, LoopEventTarget& game) {
    // Set before every event, since an earlier event of the same pump can change whether the game
    // is in play.
    devices.keyboard.set_remap(game.in_play());
    // No return here: the quit event still goes through the routing below, and the pass completes.
    if (event.type == SDL_QUIT) state.running = false;
    if (devices.gamepad.handle_event(event)) {
        if (devices.gamepad.quit_combo()) state.running = false;
        return;
    }
    // Loop keys are tested before capture, so F11, F12 and Alt+Return can never be bound.
    if (loop_key(event, state, devices, game) || captured(event, game)) return;
    if (const auto stroke = translate_key_event(event)) {
        if (state.pad_trace) devices.trace << keyboard_key_trace(*stroke);
        deliver(devices.keyboard.key_event(*stroke), game);
        return;
    }
    if (const auto pointer = translate_mouse_event(event)) pointer_event(*pointer, state, devices, game);
}

}  // namespace

void pump_events(LoopState& state, const LoopDevices& devices, LoopEventTarget& game) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) route_event(event, state, devices, game);
}

}  // namespace halvrost
