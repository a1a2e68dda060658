#pragma once
// MovementControl: the movement keys (the numeric keypad, the arrows, the six grey keys and the
// keypad slash, each with its modifiers) turned into actions of the NPC under the player's
// control: which action starts, in which of the 16 directions, and how a running one turns. The
// combat control hands it every key event first; a key it takes is consumed.

#include <cstdint>

#include "world/forward.h"
#include "world/player/game_key_event.h"

namespace halvrost {

class AnimDat;
class KeyInput;

class MovementControl {
public:
    // Keeps the references; the Game builds a new control whenever it rebuilds the world.
    MovementControl(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys);

    // True when the key was taken. Nothing is reported: an unusable key (no living controlled NPC,
    // a key that does not move, a rule that gives no action) returns false so that other
    // handlers may take it.
    bool key_event(const GameKeyEvent& event);

    // The option "directionalmove": the keypad's diagonals count as held movement keys.
    bool directional_move = false;

private:
    Kernel* kernel_;
    World* world_;
    const AnimDat* anim_;
    const KeyInput* keys_;
};

// True when the NPC's current action is none of 0, 1, 3, 11, 16, 34, 35, 38, 48, 49, 55, 58 (false
// without a record).
bool npc_outside_move_actions(const World& world, std::uint16_t npc);

}  // namespace halvrost
