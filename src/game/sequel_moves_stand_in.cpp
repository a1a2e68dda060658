// Stand-in for the sequel's moves import; see sequel_moves_stand_in.h.
#include "game/sequel_moves_stand_in.h"

namespace halvrost {

bool import_sequel_moves(const DataSourceInfo&, ShapeCache&, AnimDat&, WeaponOverlays&, ImportedMoves&) {
    return false;
}

void switch_imported_moves(const ImportedMoves&, AnimDat&, WeaponOverlays&, bool, bool) {}

}  // namespace halvrost
