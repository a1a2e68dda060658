// Whether an item can be used, and its use through the item's script.
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::uint16_t use_event = 1;
}  // namespace

bool World::is_available(std::uint16_t id) const {
    if (!find_item(id)) return false;
    if (!is_npc_id(id)) return true;
    return !npc_dead(id) && (id == item_id::player || !npc_in_combat(id));
}

std::uint16_t World::use_item(std::uint16_t id) {
    if (!is_available(id)) return 0;
    return raise(hooks.script_event, id, use_event);
}

}  // namespace halvrost
