/*
 * Scans the whole shot table first, so a blast entry for a kind outranks the fixed list of
 * piercing kinds below.
 */
#include "render/effects/shot_impact_class.h"

#include "gamedata/weapon_tables.h"

namespace halvrost {

std::int32_t shot_impact_class(std::int32_t shot_kind) {
    for (const ShotKind& entry : shot_kind_table()) {
        if (entry.kind == shot_kind && entry.blast_radius > 0) return 2;
    }
    switch (shot_kind) {
        case 1:
        case 2:
        case 11:
        case 13: return 0;
        default: return 1;
    }
}

}  // namespace halvrost
