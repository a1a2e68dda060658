// The SDL side of the controller layer: opening a game controller, decoding its events and the
// HALVROST_PAD_DEBUG trace of every event it is given.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "ui/gamepad_input.h"

namespace halvrost {

// Holds the SDL handle. The header only declares this type, so close_controller, the deleter given
// to controller_, is what closes the handle and frees the wrapper.
struct PadController {
    SDL_GameController* handle;
};

namespace {

// Axis motions whose absolute value is at or below this are left out of the trace, so it keeps to
// clear pushes: 3500 prints nothing, while -4200 prints.
constexpr std::int32_t trace_axis_threshold = 4000;

// Deleter of controller_. It closes the SDL handle first, then frees the wrapper that holds it.
void close_controller(PadController* controller) {
    SDL_GameControllerClose(controller->handle);
    delete controller;
}

// Turns an SDL controller button into the layer's input number. A result of -1 tells
// controller_button that the button has no input of its own.
int input_of_button(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return pad_input::a;
    case SDL_CONTROLLER_BUTTON_B: return pad_input::b;
    case SDL_CONTROLLER_BUTTON_X: return pad_input::x;
    case SDL_CONTROLLER_BUTTON_Y: return pad_input::y;
    case SDL_CONTROLLER_BUTTON_BACK: return pad_input::select;
    case SDL_CONTROLLER_BUTTON_START: return pad_input::start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return pad_input::left_stick_click;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return pad_input::right_stick_click;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad_input::lb;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad_input::rb;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad_input::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad_input::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad_input::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad_input::dpad_right;
    default: return -1;  // Guide and the buttons after the d-pad
    }
}

// Gives SDL's own name for an axis in range. It falls back to "?" both out of range and when SDL
// returns null, so printf never gets a null pointer.
const char* axis_name(int axis) {
    const char* name = axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX
                           ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis))
                           : nullptr;
    return name != nullptr ? name : "?";
}

const char* button_name(int button) {
    const char* name = button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX
                           ? SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button))
                           : nullptr;
    return name != nullptr ? name : "?";
}

const char* down_text(bool down) { return down ? "down" : "up"; }

// Prints SDL's raw joystick events next to its mapped controller events, so the trace shows how
// the mapping turns one into the other.
void trace_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        if (std::abs(event.jaxis.value) > trace_axis_threshold) {
            std::printf("[pad] raw axis %d = %d\n", event.jaxis.axis, event.jaxis.value);
        }
        break;
    case SDL_JOYHATMOTION: std::printf("[pad] raw hat %d = %d\n", event.jhat.hat, event.jhat.value); break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        std::printf("[pad] raw button %d %s\n", event.jbutton.button, down_text(event.type == SDL_JOYBUTTONDOWN));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (std::abs(event.caxis.value) > trace_axis_threshold) {
            std::printf("[pad] mapped %s = %d\n", axis_name(event.caxis.axis), event.caxis.value);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        std::printf("[pad] mapped %s %s\n", button_name(event.cbutton.button),
                    down_text(event.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    default: break;
    }
    // Flushed after every event, printed or not, so the lines appear at once even when standard
    // output goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

// Added by open before any device is opened, so a device whose GUID matches gets this button and
// axis layout even when SDL has no mapping of its own for it.
const char* const GamepadInput::builtin_mapping =
    "05000000c82d00001260000001000000,8BitDo Ultimate 2 Wireless,a:b0,b:b1,x:b3,y:b4,back:b10,guide:b12,"
    "start:b11,leftstick:b13,rightstick:b14,leftshoulder:b6,rightshoulder:b7,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,"
    "dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:b8,righttrigger:b9,platform:Linux";

void GamepadInput::open() {
    // When the subsystem does not start, no mapping is added and no device is opened, so
    // controller_ stays empty and the layer idles.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_GameControllerAddMapping(builtin_mapping);
    // The loop ends at the first device that opens: once controller_ is set, both open_device and
    // the loop condition stop.
    for (int index = 0; index < SDL_NumJoysticks() && !controller_; ++index) open_device(index);
}

bool GamepadInput::handle_event(const SDL_Event& event) {
    // The trace runs before the type switch, so events this returns false for are traced too.
    if (trace_) trace_event(event);
    switch (event.type) {
    case SDL_CONTROLLERAXISMOTION:
        if (takes_events_of(event.caxis.which)) {
            switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: controller_axis(Axis::left_x, event.caxis.value); break;
            case SDL_CONTROLLER_AXIS_LEFTY: controller_axis(Axis::left_y, event.caxis.value); break;
            case SDL_CONTROLLER_AXIS_RIGHTX: controller_axis(Axis::right_x, event.caxis.value); break;
            case SDL_CONTROLLER_AXIS_RIGHTY: controller_axis(Axis::right_y, event.caxis.value); break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: controller_axis(Axis::left_trigger, event.caxis.value); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: controller_axis(Axis::right_trigger, event.caxis.value); break;
            default: break;
            }
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (takes_events_of(event.cbutton.which)) {
            controller_button(event.cbutton.button, input_of_button(event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    // For a device-added event `which` is a device index, not an instance id. open_device ignores
    // it while a controller is open, so plugging in a second controller changes nothing.
    case SDL_CONTROLLERDEVICEADDED: open_device(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal `which` is an instance id. release_everything runs while controller_ is
        // still set, and instance_ goes back to -1, the same idle value it starts with.
        if (controller_ && event.cdevice.which == instance_) {
            release_everything();
            controller_.reset();
            instance_ = -1;
        }
        return true;
    default: return false;
    }
}

bool GamepadInput::quit_combo() const {
    // The array is indexed by SDL button number rather than by input, so this follows the physical
    // Back and Start buttons whatever the map binds to them.
    return button_down_[SDL_CONTROLLER_BUTTON_BACK] && button_down_[SDL_CONTROLLER_BUTTON_START];
}

// With no controller open, events of any instance are taken; with one open, only events of its own
// instance are.
bool GamepadInput::takes_events_of(std::int32_t instance) const { return !controller_ || instance == instance_; }

void GamepadInput::open_device(int index) {
    // Only one controller is open at a time, and only a device SDL recognises as a game controller
    // (possibly through builtin_mapping) is opened.
    if (controller_ || !SDL_IsGameController(index)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(index);
    if (handle == nullptr) return;
    controller_ = decltype(controller_)(new PadController{handle}, close_controller);
    // Later events carry the joystick instance id, not the device index, so that id is stored to
    // match them against.
    instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (!trace_) return;
    // 32 hex digits of the GUID string plus the terminating null.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const char* name = SDL_GameControllerName(handle);
    char* mapping = SDL_GameControllerMapping(handle);
    std::printf("[pad] opened #%d \"%s\" guid=%s\n[pad] mapping: %s\n", index, name != nullptr ? name : "",
                guid, mapping != nullptr ? mapping : "(none)");
    std::fflush(stdout);
    // SDL_GameControllerMapping returns a string the caller must free; it may be null, which
    // SDL_free accepts.
    SDL_free(mapping);
}

void GamepadInput::rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds) {
    // SDL's return value is ignored, so a controller that cannot rumble is simply left as it is.
    if (controller_) SDL_GameControllerRumble(controller_->handle, low, high, milliseconds);
}

}  // namespace halvrost
