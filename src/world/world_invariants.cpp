// The invariants every World operation keeps, checked from outside in: fuzz targets and tests call
// this after each step, so a broken one shows at the step that broke it.
#include <algorithm>
#include <bitset>
#include <memory>
#include <string>

#include "world/internal/npc_slot_rule.h"
#include "world/world.h"

namespace halvrost {

namespace {

std::string item_text(std::uint16_t id) { return "item " + std::to_string(id); }

// One bit per id, on the heap: the checks run in fuzz targets with small stacks. The checks that
// mark ids share one set, cleared by each before use: one allocation per call instead of one per
// check (fresh pages under AddressSanitizer, where fuzz targets call this after every step).
using IdSet = std::bitset<std::size_t{item_id::last} + 1>;

std::string check_contents(const World& world, const Item& item) {
    for (std::uint16_t inner : item.contents) {
        const Item* content = world.find_item(inner);
        if (!content || content->parent != item.id)
            return item_text(item.id) + " lists " + item_text(inner) + " whose parent is another";
    }
    return {};
}

std::string check_items_and_containers(const World& world, IdSet&) {
    for (const auto& [id, item] : world.items) {
        if (item.id != id) return item_text(id) + " is stored under another id";
        if (std::string broken = check_contents(world, item); !broken.empty()) return broken;
        if (item.parent == 0) continue;
        const Item* parent = world.find_item(item.parent);
        if (!parent || std::count(parent->contents.begin(), parent->contents.end(), id) != 1)
            return item_text(id) + " is not held exactly once by its parent";
        if (world.would_contain_itself(id, item.parent)) return item_text(id) + " lies inside itself";
    }
    return {};
}

// Loose at a position without bit 15, not parked: what link_cell links.
bool lies_loose(const Item& item) {
    constexpr std::int32_t off_grid = 0x8000;
    return item.parent == 0 && !item.has(item_flag::contained) && !item.has(item_flag::held) && item.parked == 0 &&
           (item.x & off_grid) == 0 && (item.y & off_grid) == 0;
}

// Only loose items lie in cells. A loose item may lie in none: a saved game's cell chains can leave
// one out, and the load keeps it so, since saving it again must give the same chains back.
std::string check_loose_linked(const World& world, const Item& item) {
    if (world.cell_grid().linked(item.id) && !lies_loose(item)) return item_text(item.id) + " is in a cell but not loose";
    return {};
}

std::string check_cells(const World& world, IdSet& listed) {
    const CellGrid& grid = world.cell_grid();
    listed.reset();
    for (std::size_t cell = 0; cell < cell_count; ++cell) {
        for (std::uint16_t id : grid.items(cell)) {
            if (!world.find_item(id)) return "cell " + std::to_string(cell) + " names missing " + item_text(id);
            if (grid.item_cell(id) != static_cast<std::int32_t>(cell) || listed.test(id))
                return item_text(id) + " is not linked into exactly one cell";
            listed.set(id);
        }
    }
    for (const auto& [id, item] : world.items) {
        if (grid.linked(id) && !listed.test(id)) return item_text(id) + " is missing from its cell";
        if (std::string broken = check_loose_linked(world, item); !broken.empty()) return broken;
    }
    return {};
}

std::string check_held_stack(const World& world, IdSet& on_stack) {
    on_stack.reset();
    for (std::uint16_t id : world.held) {
        const Item* item = world.find_item(id);
        if (!item || !item->has(item_flag::held) || on_stack.test(id))
            return item_text(id) + " is on the held stack but not held once";
        if (world.cell_grid().linked(id)) return item_text(id) + " is held and linked into a cell";
        on_stack.set(id);
    }
    // The bare flag proves nothing more: a map record may carry it on an item that was never taken.
    return {};
}

std::string check_free_ids(const World& world, IdSet& queued) {
    const IdAllocator& ids = world.ids();
    queued.reset();
    const auto check_queue = [&](const auto& queue) -> std::string {
        for (std::uint16_t id : queue) {
            if (!ids.is_free(id) || queued.test(id))
                return "free id " + std::to_string(id) + " is not on its queue exactly once";
            if (world.find_item(id)) return "free id " + std::to_string(id) + " names a stored item";
            queued.set(id);
        }
        return {};
    };
    if (auto fault = check_queue(ids.free_item_ids()); !fault.empty()) return fault;
    if (auto fault = check_queue(ids.free_npc_ids()); !fault.empty()) return fault;
    if (ids.free_count() != ids.free_item_ids().size() + ids.free_npc_ids().size())
        return "free-id bits do not match the queues";
    return {};
}

// Every used inventory slot of an NPC that exists names an item that belongs there.
std::string check_npc_inventories(const World& world, IdSet&) {
    for (std::uint32_t npc = item_id::player; npc <= item_id::last_npc; ++npc) {
        if (!world.find_item(static_cast<std::uint16_t>(npc))) continue;
        for (std::uint32_t slot = npc_slots::first_used; slot <= npc_slots::last_used; ++slot) {
            const std::uint16_t id = world.npc_slot_item(npc, slot);
            if (id != 0 && !slot_item_belongs(world, npc, slot, id))
                return "slot " + std::to_string(slot) + " of NPC " + std::to_string(npc) + " names " + item_text(id) +
                       ", which is not its own";
        }
    }
    return {};
}

}  // namespace

std::string World::check_invariants() const {
    const auto scratch = std::make_unique<IdSet>();
    for (auto check :
         {check_items_and_containers, check_cells, check_held_stack, check_free_ids, check_npc_inventories})
        if (std::string broken = check(*this, *scratch); !broken.empty()) return broken;
    return {};
}

}  // namespace halvrost
