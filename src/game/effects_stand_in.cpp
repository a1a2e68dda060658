// Minimal forms of the effects; see effects_stand_in.h.
#include "game/effects_stand_in.h"

namespace halvrost {

std::int32_t barrel_damage_scale(std::uint16_t, std::int32_t damage, std::int32_t) { return damage; }

}  // namespace halvrost
