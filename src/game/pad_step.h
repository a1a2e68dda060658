#pragma once
// The gamepad's part of a pass of the main loop: the settings and the game's state go into the
// controller layer, then its captured inputs, key strokes, aim and pointer motion go to the game.
// Plain C++ (the controller's events reach the layer before, through its SDL side), so headless
// runs drive the game's controller input the same way. Main thread only.

#include <cstdint>
#include <ostream>

namespace halvrost {

class Game;
class GameLoopTarget;
class GamepadInput;

struct PadFrame {
    std::uint32_t now_ms = 0;  // the clock the layer times its repeats by
    double seconds = 0;        // the length of the frame, for the stick's pointer motion
};

// `trace` (may be null) takes one line per delivered stroke.
void pad_step(GamepadInput& pad, GameLoopTarget& target, Game& game, PadFrame frame, std::ostream* trace);

}  // namespace halvrost
