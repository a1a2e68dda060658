// The list of active items: a fixed array of slots, searched linearly; slot order means nothing.
#include <algorithm>

#include "world/world.h"

namespace halvrost {

void World::add_active(std::uint16_t id) {
    auto slot = std::find(active.begin(), active.end(), std::uint16_t{0});
    if (slot == active.end()) return;
    *slot = id;
    ++active_count;
}

void World::remove_active(std::uint16_t id) {
    auto slot = std::find(active.begin(), active.end(), id);
    if (id == 0 || slot == active.end()) return;
    *slot = 0;
    --active_count;
}

void World::clear_active_list() {
    active.fill(0);
    active_count = 0;
}

void World::reactivate(Item& item) {
    if (!item.has(item_flag::not_active)) return;
    add_active(item.id);
    item.flags &= ~item_flag::not_active;
}

void World::unmark_active(Item& item) {
    if (item.has(item_flag::not_active)) return;
    remove_active(item.id);
    item.flags |= item_flag::not_active;
}

}  // namespace halvrost
