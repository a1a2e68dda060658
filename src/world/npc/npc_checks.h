#pragma once
// Small questions about an NPC that its behaviour asks again at every step, since scripts may have
// moved, removed or killed it in between.

#include <algorithm>
#include <cstdint>

#include "world/forward.h"

namespace halvrost {

class AnimDat;

// The item exists, is not removed (z 254) and its NPC is not dead.
bool npc_acting(const World& world, std::uint16_t item);

// The item exists and its shape has the action.
bool shape_has_action(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action);

// The item exists and is on screen in the current view rectangle.
bool npc_on_screen(const World& world, std::uint16_t item);

// The larger of |dx| and |dy|, each difference taken in 16 bits.
inline std::int32_t distance_xy16(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const std::int32_t dx = static_cast<std::int16_t>(x1 - x0), dy = static_cast<std::int16_t>(y1 - y0);
    return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

}  // namespace halvrost
