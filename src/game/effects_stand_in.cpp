// Minimal forms of the effects; see effects_stand_in.h.
#include "game/effects_stand_in.h"

namespace halvrost {

std::int32_t casing_kind(std::int32_t shot_kind) { return shot_kind; }

}  // namespace halvrost
