#pragma once
// Checks shared by the world's fuzz targets: each stored item sits under its own id, and each
// contained item is held exactly once by a parent that exists and does not lie inside it.

#include <algorithm>
#include <cstdlib>

#include "world/world.h"

namespace halvrost::fuzz {

inline void check_containers(const World& world) {
    for (const auto& [id, item] : world.items) {
        if (item.id != id) std::abort();
        if (item.parent == 0) continue;
        const Item* parent = world.find_item(item.parent);
        if (!parent || std::count(parent->contents.begin(), parent->contents.end(), id) != 1) std::abort();
        if (world.would_contain_itself(id, item.parent)) std::abort();
    }
}

}  // namespace halvrost::fuzz
