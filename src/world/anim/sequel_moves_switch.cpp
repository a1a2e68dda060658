// Switching the imported moves in and out as the options change.
#include "gamedata/weapon_overlays.h"
#include "world/anim/sequel_moves.h"

namespace halvrost {

void switch_imported_moves(ImportedMoves& moves, AnimDat& anim, WeaponOverlays& overlays, bool front_roll,
                           bool crouched_steps) {
    if (!moves.imported) return;
    const bool front_roll_same = moves.front_roll_known && bool(moves.last_front_roll) == front_roll;
    const bool crouched_same = moves.crouched_known && bool(moves.last_crouched) == crouched_steps;
    if (front_roll_same && crouched_same) return;

    for (const ImportedMove& move : moves.moves) {
        if (move.is_front_roll ? front_roll_same : crouched_same) continue;
        const bool wanted = move.is_front_roll ? front_roll : crouched_steps;
        // Copies, so that the next switch still has both forms.
        anim.set_action(1, move.action, wanted ? std::optional<AnimAction>(move.imported_action) : move.own_action);
        overlays.set_entry(move.action, wanted ? move.imported_overlay : move.own_overlay);
    }
    moves.last_front_roll = front_roll;
    moves.last_crouched = crouched_steps;
    moves.front_roll_known = 1;
    moves.crouched_known = 1;
}

}  // namespace halvrost
