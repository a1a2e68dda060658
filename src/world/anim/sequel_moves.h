#pragma once
// The sequel's moves: the front roll (action 5) and the crouched steps (52, 51, 53, 27) of the
// avatar, imported once from the sequel's data and switched in or out of the animation and overlay
// tables as the options ask.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/bytes.h"
#include "gamedata/shape.h"

namespace halvrost {

class WeaponOverlays;
struct DataSourceInfo;

// One move, in its imported form and the game's own.
struct ImportedMove {
    std::uint16_t action = 0;
    bool is_front_roll = false;
    AnimAction imported_action;              // frame numbers remapped onto the avatar's shape
    std::optional<AnimAction> own_action;    // absent when the game has no such action
    Bytes imported_overlay;
    Bytes own_overlay;                       // empty when the game's overlay table is shorter
};

struct ImportedMoves {
    Bytes shape_bytes;  // the sequel's shape; appended frames read their runs from it
    std::vector<ImportedMove> moves;
    bool imported = false;
    std::uint64_t frame_count = 0;  // frames appended to the avatar's shape
    std::uint8_t last_front_roll = 0;
    std::uint8_t front_roll_known = 0;
    std::uint8_t last_crouched = 0;
    std::uint8_t crouched_known = 0;
};

// The avatar's cached shape as the import needs it: the decoded shape (null when it has none) and
// a way to append frames to it, returning the first new frame's number or -1 with no change.
struct AvatarShapeFrames {
    std::function<const Shape*()> get;
    std::function<int(std::span<const ShapeFrame>)> append;
};

// The moves, in import order.
inline constexpr std::uint16_t sequel_move_actions[] = {5, 52, 51, 53, 27};

// Imports the moves once; true when they are (or already were) imported. Takes the bytes out of
// `info`. Any fault in the sequel's data (a parse failure, a missing or frameless action, too few
// overlay entries, a frame past the sequel shape, more than 65535 frames in all) returns false
// and changes nothing: not `moves`, the animation table, the overlays nor the avatar's shape.
bool import_sequel_moves(ImportedMoves& moves, DataSourceInfo&& info, const AvatarShapeFrames& avatar, const AnimDat& anim,
                         const WeaponOverlays& overlays);

// Installs each move's imported form when its option is on, the game's own when off (clearing
// the action where the game has none); a move whose option is unchanged since the last call is
// left alone. Nothing while no moves are imported.
void switch_imported_moves(ImportedMoves& moves, AnimDat& anim, WeaponOverlays& overlays, bool front_roll,
                           bool crouched_steps);

}  // namespace halvrost
