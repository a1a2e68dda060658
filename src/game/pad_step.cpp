// The gamepad's part of a main loop pass.
#include "game/pad_step.h"

#include "game/game.h"
#include "game/game_loop_target.h"
#include "ui/gamepad_input.h"
#include "ui/pad_debug.h"
#include "ui/pad_map.h"

namespace halvrost {

void pad_step(GamepadInput& pad, GameLoopTarget& target, Game& game, PadFrame frame, std::ostream* trace) {
    const Config& settings = game.settings();
    // The map and settings are pushed into the layer on every pass, so a changed setting reaches
    // the controller by the next pass.
    pad.set_pad_map(pad_map_from_config(settings));
    pad.set_time(frame.now_ms);
    pad.set_menu_mode(!target.in_play());
    pad.set_capture(target.wants_pad_capture());
    pad.set_directional_move(settings.directionalmove);
    pad.set_directional_aim(settings.directionalaim);
    pad.set_aim_mode(target.wants_aim());
    double angle = 0;
    // The aim direction is asked for only after this pass's aim mode is set.
    const bool aiming = pad.aim_direction(angle);
    game.set_pad_aim(aiming, angle);
    // Captured pad codes reach the target before any key stroke of the same pass.
    for (int input : pad.take_captured()) target.pad_code(input);
    for (const KeyStroke& stroke : pad.take_keys()) {
        if (trace) *trace << pad_key_trace(stroke);
        target.key_event(stroke);
    }
    std::int32_t dx = 0, dy = 0;
    pad.pointer_motion(frame.seconds, dx, dy);
    // Zero motion leaves the pointer alone; otherwise it moves by dx, dy from where the target
    // reports it.
    if (dx == 0 && dy == 0) return;
    const LayerPoint pointer = target.pointer();
    target.mouse_move(pointer.x + dx, pointer.y + dy);
}

}  // namespace halvrost
