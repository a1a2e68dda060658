/*
 * Answers read-only questions about a World. npc_energy reads one word of an NPC record.
 * contents_weight sums the ShapeInfo weights below a container. It walks the contents lists
 * depth-first with an explicit stack and a visited set.
 */
#include "world/inventory/inventory_queries.h"

#include <unordered_set>
#include <vector>

#include "gamedata/type_flags.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The test is whether the item's shape family holds contents.
bool holds_weight(const World& world, const Item& item) { return holds_contents(world.shape_family(item.shape)); }

}  // namespace

std::uint16_t npc_energy(const World& world, std::uint32_t id) { return world.npc_u16(id, npc_field::energy); }

// Walks the containers with an explicit stack, so that deep nesting cannot overflow the call stack.
std::int32_t contents_weight(const World& world, std::uint16_t item) {
    const Item* outer = world.find_item(item);
    if (!outer || !holds_weight(world, *outer)) return 0;
    std::int32_t total = 0;
    std::vector<std::uint16_t> pending{item};
    // The outer item is marked visited from the start, so a cycle leading back to it is not walked
    // again.
    std::unordered_set<std::uint16_t> visited{item};
    while (!pending.empty()) {
        const Item* container = world.find_item(pending.back());
        pending.pop_back();
        for (const std::uint16_t id : container->contents) {
            const Item* content = world.find_item(id);
            if (!content) continue;
            if (const ShapeInfo* info = world.shape_info(content->shape)) total += info->weight;
            // A container listed in two places adds its weight each time, but its contents are
            // walked only once.
            if (holds_weight(world, *content) && visited.insert(id).second) pending.push_back(id);
        }
    }
    return total;
}

}  // namespace halvrost
