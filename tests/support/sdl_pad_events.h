#pragma once
// Synthetic SDL game-controller events, which GamepadInput takes while no controller is open.

#include <SDL.h>

namespace halvrost::testing {

// Button and axis numbers are ints so that tests can send numbers SDL does not define.
inline SDL_Event pad_button_event(int button, bool down, SDL_JoystickID which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = which;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

inline SDL_Event pad_axis_event(int axis, Sint16 value, SDL_JoystickID which = 0) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

}  // namespace halvrost::testing
