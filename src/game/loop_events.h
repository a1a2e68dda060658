#pragma once
// The event step of a pass of the interactive main loop: every pending SDL event goes, in a fixed
// order, to the loop's own keys (F11 overlay, F12 original display, Alt+Return fullscreen, none of
// which reach the game), the gamepad, the key capture of a binding screen, the keyboard bindings
// and the game's key and mouse entries. Defined in loop_events_sdl.cpp. Main thread only.

#include <cstdint>
#include <ostream>

#include "ui/key_stroke.h"
#include "ui/layer_geometry.h"

namespace halvrost {

class Display;
class GamepadInput;
class KeyboardInput;

// What the events reach of the game.
class LoopEventTarget {
public:
    virtual ~LoopEventTarget() = default;
    // No title menu, message box, modal screen or movie is up.
    virtual bool in_play() = 0;
    // A binding screen waits for a key or mouse button; key_capture then takes its binding code.
    virtual bool wants_key_capture() = 0;
    virtual void key_capture(std::uint16_t code) = 0;
    virtual void key_event(const KeyStroke& stroke) = 0;
    // Positions on the 640 x 480 layer.
    virtual void mouse_move(std::int32_t x, std::int32_t y) = 0;
    virtual void mouse_button(std::int32_t button, bool down, std::int32_t x, std::int32_t y) = 0;
    // Where the game draws its pointer on the layer, and where the layer lies in the frame.
    virtual LayerPoint pointer() = 0;
    virtual LayerPoint layer_origin() = 0;
    virtual void toggle_original_display() = 0;
    // The window is now fullscreen or not; the game keeps it in its settings.
    virtual void set_fullscreen(bool on) = 0;
};

// The flags a pass reads and changes.
struct LoopState {
    bool running = true;
    bool overlay = false;          // the performance overlay is shown
    bool relative_mouse = false;   // SDL's relative mouse mode is on
    bool pending_maximise = false; // started fullscreen: maximise the first time it turns windowed
    bool pad_trace = false;        // HALVROST_PAD_DEBUG: trace every delivered stroke
};

struct LoopDevices {
    Display& display;
    KeyboardInput& keyboard;
    GamepadInput& gamepad;
    std::ostream& trace;  // the pad trace's lines
};

// Polls and routes every pending event. A quit event (or the gamepad's Back + Start) clears
// `running` but the caller still completes the pass.
void pump_events(LoopState& state, const LoopDevices& devices, LoopEventTarget& game);

}  // namespace halvrost
