#pragma once
// The targeting reticle: a marker sprite (shape 1434) on the item that the controlled NPC's weapon
// would hit, chosen again when the facing changes, when items move and once a second.
// set_reticle_target itself is declared in world/aiming.h, as lower parts of the world call it.

#include <cstdint>

#include "world/forward.h"

namespace halvrost {

class AnimDat;

// The auto-aim choice for the controlled NPC facing `direction`; 0 without one.
std::uint16_t controlled_target_in(const World& world, const AnimDat& anim, std::uint32_t direction);

// Ends the reticle sprite, frees its slot and clears the reticle target.
void stop_reticle(Kernel& kernel, World& world);

// Clears the reticle target and, while aiming, picks the choice in the facing when targetable.
// Nothing without reticle_on.
void update_reticle_target(Kernel& kernel, World& world, const AnimDat& anim);

// The reticle follows the choice in `direction` (none when it is not targetable); nothing when that
// choice already is the target.
void reticle_toward(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t direction);

// An item moved to (x, y, z): when it is the choice in the facing and the reticle holds a slot the
// marker follows it; otherwise the reticle takes the choice. Nothing without a living controlled
// NPC.
void aim_at_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t x,
                 std::int32_t y, std::int32_t z);

}  // namespace halvrost
