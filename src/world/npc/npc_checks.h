#pragma once
// Small questions about an NPC that its behaviour asks again at every step, since scripts may have
// moved, removed or killed it in between.

#include <cstdint>

#include "gamedata/anim_dat.h"
#include "world/world.h"

namespace halvrost {

// The item exists, is not removed (z 254) and its NPC is not dead.
inline bool npc_acting(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    return found && found->z != removed_z && !world.npc_dead(item);
}

// The item exists and its shape has the action.
inline bool shape_has_action(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action) {
    const Item* found = world.find_item(item);
    return found && anim.action(found->shape, action) != nullptr;
}

// The item exists and is on screen in the current view rectangle.
inline bool npc_on_screen(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    return found && world.item_on_screen(*found, world.view_rect());
}

// The larger of |dx| and |dy|, each difference taken in 16 bits.
inline std::int32_t distance_xy16(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const std::int32_t dx = static_cast<std::int16_t>(x1 - x0), dy = static_cast<std::int16_t>(y1 - y0);
    return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

}  // namespace halvrost
