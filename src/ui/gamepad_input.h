#pragma once
// One game controller as the game's keys: its 24 inputs (buttons, triggers, stick and d-pad
// directions) are mapped to controller actions and emitted as the key strokes of the actions' PC
// keys; in menus they give arrows, Enter and Esc; while the controller screen captures an input
// they queue raw input numbers instead. Three stick modes ride on top: the left stick as a
// directional move, the right stick as an aim angle, or the right stick as a mouse pointer.
//
// The main loop gives it every event, then each frame its settings and the time in that order,
// and collects its strokes, captured inputs, aim and pointer motion. The SDL side (opening a
// controller, reading its events, the HALVROST_PAD_DEBUG trace) lives in gamepad_input_sdl.cpp.
// Without a controller the layer stays idle. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/directional_move.h"
#include "ui/key_stroke.h"
#include "ui/pad_keys.h"
#include "ui/pad_map.h"

union SDL_Event;

namespace halvrost {

struct PadController;  // the open SDL controller, known to the SDL side only

class GamepadInput {
public:
    // Built-in controller mapping added by `open`, in SDL's mapping format.
    static const char* const builtin_mapping;

    // Idle, with the default map, trace on when HALVROST_PAD_DEBUG is set.
    GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;
    // Closes the controller.
    ~GamepadInput();

    // Starts SDL's game-controller subsystem (nothing more when that fails), adds the built-in
    // mapping and opens the first joystick that is a game controller.
    void open();
    // True for controller axis, button, device-added and device-removed events (even of another
    // controller, which are otherwise ignored); false for every other event. Traces every event
    // while the trace is on.
    bool handle_event(const SDL_Event& event);
    // Writes the "[pad] ..." lines of each event and opened controller to standard output.
    void set_trace(bool on) { trace_ = on; }

    // Copies the map in use (normally `pad_map_from_config`), sanitized; the main loop passes it
    // every frame so that the controller screen's changes take effect.
    void set_pad_map(const PadMap& map);

    // Per-frame settings; each acts only when its value changes (set_time always stores it).
    void set_time(std::uint32_t ms);
    void set_menu_mode(bool on);
    void set_capture(bool on);
    void set_directional_move(bool on);
    void set_directional_aim(bool on);
    void set_aim_mode(bool can_aim);

    // True with the aim angle (degrees, 0 right, 90 up) while directional aim is on, neither menu
    // nor capture mode is set and the right stick aims.
    bool aim_direction(double& angle) const;
    // Hand over and empty the queues.
    std::vector<int> take_captured();
    std::vector<KeyStroke> take_keys();
    // Whole pixels the right stick moves the pointer in a frame of `seconds`; the fractions carry
    // over to the next frame.
    void pointer_motion(double seconds, std::int32_t& dx, std::int32_t& dy);
    // True while the controller's Back and Start buttons are both held.
    bool quit_combo() const;
    // Runs the open controller's motors (low- and high-frequency strength) for `milliseconds`;
    // nothing without a controller.
    void rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds);

private:
    enum class Stick { left, right };
    enum class Axis { left_x, left_y, right_x, right_y, left_trigger, right_trigger };
    static constexpr std::size_t button_count = 32;

    // The SDL side: opening device `index`, and whether an event of joystick `instance` counts.
    void open_device(int index);
    bool takes_events_of(std::int32_t instance) const;
    // What the SDL side feeds in, decoded: a button by SDL number with its input (-1 for none),
    // an axis, and the removal of the open controller (everything it held is released).
    void controller_button(int sdl_button, int input, bool down);
    void controller_axis(Axis axis, std::int32_t value);
    void release_everything();

    // Menu or capture mode changed: the arrows and both sticks are looked at again.
    void set_mode(bool& mode, bool on);
    bool modes_off() const { return !menu_mode_ && !capture_mode_; }
    bool move_mode() const { return directional_move_ && modes_off(); }
    bool aim_mode() const { return directional_aim_ && modes_off(); }
    void set_input(int input, bool down);
    void change_input(int input, bool down);
    int action_for(int input) const;
    void update_arrows();
    void evaluate_axis(int negative, int positive, std::int32_t value);
    void stick_moved(Stick stick);
    // The stick is the directional move (left) or the directional aim (right) now.
    bool stick_mode(Stick stick) const;
    void evaluate_stick(Stick stick);
    void refresh_stick(Stick stick);
    void update_aim();
    void update_directional_move();
    void run_pending_updates();
    void drop_pointer_directions(double& vx, double& vy) const;

    std::unique_ptr<PadController, void (*)(PadController*)> controller_;
    std::int32_t instance_ = -1;
    bool trace_;
    PadMap map_;
    bool menu_mode_ = false, capture_mode_ = false;
    std::vector<int> captured_;
    std::array<bool, pad_input_count> input_down_{};
    std::array<bool, 4> arrow_down_{};
    std::array<bool, button_count> button_down_{};  // by SDL controller button
    std::array<int, pad_input_count> pressed_action_;  // -1 for none
    std::array<bool, 2> trigger_down_{};
    std::int32_t rx_ = 0, ry_ = 0, lx_ = 0, ly_ = 0;
    bool left_changed_ = false, right_changed_ = false;
    bool directional_move_ = false, directional_aim_ = false, can_aim_ = false, aiming_ = false;
    double aim_angle_ = 0;
    std::uint32_t now_ = 0;
    DirectionalMove move_;
    double remainder_x_ = 0, remainder_y_ = 0;
    PadKeys keys_;
};

}  // namespace halvrost
