#pragma once
// The controlled NPC's aim while the player aims with the pointer: the per-tick update that turns
// the NPC toward the pointer and keeps the aim point 200 units out, and the Left and Right turn
// keys while aiming. start_aiming and stop_aiming are in world/aiming.h.

#include <cstdint>

#include "world/forward.h"

namespace halvrost {

class AnimDat;

// Per tick while aim mode is on: `screen_degrees` is the pointer's angle on screen (0 right, 90
// up); a value that is not finite is no update. `draw_on_aim` readies the weapon when the NPC
// stands idle.
void update_aim(Kernel& kernel, World& world, const AnimDat& anim, double screen_degrees, bool draw_on_aim);

// The Left (0x4B) or Right (0x4D) turn of the movement keys: while aiming it moves aim_angle by a
// step (smaller when walking, the mouse's own amount for mouse turns) and may set `target` to the
// direction of the new aim point and `action` to a stance turn; `action` stays as it was when no
// turn is needed.
void aim_turn_key(Kernel& kernel, World& world, const AnimDat& anim, std::uint8_t scan, bool walking,
                  std::int32_t& target, std::uint16_t& action);

}  // namespace halvrost
