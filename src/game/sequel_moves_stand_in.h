#pragma once
// Stand-in for the import of the sequel's character moves until the world's import lands: it
// imports nothing, so the moves stay unloaded. The import replaces this file pair whole.

#include <cstddef>

namespace halvrost {

class AnimDat;
class ShapeCache;
class WeaponOverlays;
struct DataSourceInfo;

// The imported frames and actions; `loaded` once an import succeeded.
struct ImportedMoves {
    bool loaded = false;
    std::size_t frames = 0;
};

// Reads the sequel's moves from the source into `moves`; false when nothing was imported.
bool import_sequel_moves(const DataSourceInfo& source, ShapeCache& shapes, AnimDat& anim,
                         WeaponOverlays& overlays, ImportedMoves& moves);

// Switches the imported front roll and crouched steps in or out of the animation tables as the
// settings ask, each tick; nothing to switch while no moves are imported.
void switch_imported_moves(const ImportedMoves& moves, AnimDat& anim, WeaponOverlays& overlays, bool front_roll,
                           bool crouched_steps);

}  // namespace halvrost
