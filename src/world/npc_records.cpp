// Access to the 121-byte NPC records, and their repair after a load.
#include <utility>

#include "world/internal/npc_slot_rule.h"
#include "world/world.h"

namespace halvrost {

namespace {

using npc_slots::first_used;
using npc_slots::last_used;

// Slot n lives at byte 27 + 2n. For example, slot 3 is at byte 33.
std::size_t slot_offset(std::uint32_t slot) { return npc_field::inventory + 2 * std::size_t{slot}; }

// Matches only the first byte of a slot, one of 27, 29 and so on up to 85. Writes at mid-slot
// offsets are not noted.
bool is_slot_offset(std::size_t offset) {
    return offset >= npc_field::inventory && offset < slot_offset(inventory_slot_count) &&
           (offset - npc_field::inventory) % 2 == 0;
}

// An equipped item lying in the world: it has no parent and is not contained.
bool equipped_loose(const Item& item) {
    return item.parent == 0 && item.has(item_flag::equipped) && !item.has(item_flag::contained);
}

// A loose equipped item keeps the slot it was equipped in as the low byte of its z.
constexpr std::uint32_t loose_slot_bits = 0xFF;
std::uint32_t loose_slot(const Item& item) { return static_cast<std::uint32_t>(item.z) & loose_slot_bits; }

bool equipped_loose_in(const Item& item, std::uint32_t slot) {
    return equipped_loose(item) && loose_slot(item) == slot;
}

}  // namespace

// An item fits a slot when that NPC is its parent, or when it lies loose and equipped with this
// slot in the low byte of its z.
bool slot_item_belongs(const World& world, std::uint32_t npc, std::uint32_t slot, std::uint16_t id) {
    const Item* item = world.find_item(id);
    return item && (item->parent == npc || equipped_loose_in(*item, slot));
}

// Ids of 256 or more get an empty span, so npc_u16 reads 0 and set_npc_u16 writes nothing.
std::span<std::uint8_t> World::npc_record(std::uint32_t id) {
    if (id >= npc_record_count) return {};
    return npcs[id];
}

std::span<const std::uint8_t> World::npc_record(std::uint32_t id) const {
    if (id >= npc_record_count) return {};
    return npcs[id];
}

std::uint16_t World::npc_u16(std::uint32_t id, std::size_t offset) const {
    const auto record = npc_record(id);
    if (offset + 2 > record.size()) return 0;
    // Little-endian: the low byte comes first.
    return static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
}

void World::set_npc_u16(std::uint32_t id, std::size_t offset, std::uint16_t value) {
    const auto record = npc_record(id);
    if (offset + 2 > record.size()) return;
    record[offset] = static_cast<std::uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    // Every slot write is noted, zeros included, so that release_from_slots can find the NPCs
    // whose slots name an item. The id fits in a byte because the record lookup succeeded.
    if (is_slot_offset(offset)) slot_namers_.note(value, static_cast<std::uint8_t>(id));
}

std::uint16_t World::npc_slot_item(std::uint32_t id, std::uint32_t slot) const {
    if (slot >= inventory_slot_count) return 0;
    return npc_u16(id, slot_offset(slot));
}

std::uint16_t World::npc_active_item(std::uint32_t id) const {
    const std::uint16_t slot = npc_u16(id, npc_field::active_slot);
    // An active slot outside the used range means no active item.
    if (slot < first_used || slot > last_used) return 0;
    return npc_slot_item(id, slot);
}

bool World::npc_dead(std::uint32_t id) const {
    // Ids that are not NPCs count as dead.
    if (!is_npc_id(id)) return true;
    return (npcs[id][npc_field::flags] & npc_flag::dead) != 0;
}

std::uint8_t World::npc_direction(std::uint32_t id) const {
    if (id >= npc_record_count) return 0;
    return npcs[id][npc_field::direction];
}

// Clears every slot that names the item, not just the first.
void World::clear_inventory_slots(std::uint32_t npc, std::uint16_t item) {
    if (npc >= npc_record_count) return;
    for (std::uint32_t slot = 0; slot < inventory_slot_count; ++slot)
        if (npc_slot_item(npc, slot) == item) set_npc_u16(npc, slot_offset(slot), 0);
}

void World::release_from_slots(Item& item) {
    // Clears the parent's slots and those of each NPC noted as naming the item, then drops the
    // equipped flag.
    if (item.parent != 0) clear_inventory_slots(item.parent, item.id);
    for (const std::uint8_t npc : slot_namers_.take(item.id)) clear_inventory_slots(npc, item.id);
    item.flags &= ~item_flag::equipped;
}

void World::clear_item_flags(Item& item, std::uint16_t bits) {
    // Slots are released only when the equipped bit is among the bits cleared and was set.
    if ((item.flags & bits & item_flag::equipped) != 0) release_from_slots(item);
    item.flags = static_cast<std::uint16_t>(item.flags & ~bits);
}

void World::release_loose_equipment(std::uint16_t npc) {
    for (std::uint32_t slot = first_used; slot <= last_used; ++slot) {
        Item* item = find_item(npc_slot_item(npc, slot));
        // Releases only an item that lies loose in the same slot that names it.
        if (item && equipped_loose_in(*item, slot)) release_from_slots(*item);
    }
}

// The first pass clears slot entries whose item neither has that NPC as parent nor lies loose in
// that slot, and counts them. The second pass puts loose equipped items back into the slot
// recorded in their z.
unsigned World::repair_npc_inventories() {
    unsigned cleared = 0;
    for (std::uint32_t npc = 1; npc <= item_id::last_npc; ++npc) {
        if (!find_item(static_cast<std::uint16_t>(npc))) continue;
        for (std::uint32_t slot = first_used; slot <= last_used; ++slot) {
            const std::uint16_t id = npc_slot_item(npc, slot);
            if (id == 0 || slot_item_belongs(*this, npc, slot, id)) continue;
            set_npc_u16(npc, slot_offset(slot), 0);
            ++cleared;
        }
    }

    // Candidates are collected before any slot is written.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> dropped;  // (item, slot in its z)
    for (std::uint32_t id = 1; id < ids_.id_scan_limit(); ++id) {
        const Item* item = find_item(static_cast<std::uint16_t>(id));
        if (!item || is_npc_id(id)) continue;
        const std::uint32_t slot = loose_slot(*item);
        if (slot < first_used || slot > last_used) continue;
        // Items with the held flag are not put back.
        if (!equipped_loose(*item) || item->has(item_flag::held)) continue;
        dropped.emplace_back(static_cast<std::uint16_t>(id), slot);
    }
    for (const auto& [id, slot] : dropped) {
        const Item* item = find_item(id);
        if (!item) continue;
        // NPC 1 is never given an item back. An owner must stand at the item's exact x and y, have
        // that slot empty, and have it as its active slot. The first such owner wins.
        for (std::uint32_t npc = 2; npc <= item_id::last_npc; ++npc) {
            const Item* owner = find_item(static_cast<std::uint16_t>(npc));
            if (!owner || owner->x != item->x || owner->y != item->y) continue;
            if (npc_slot_item(npc, slot) != 0 || npc_u16(npc, npc_field::active_slot) != slot) continue;
            set_npc_u16(npc, slot_offset(slot), id);
            break;
        }
    }
    // Only cleared entries are counted. Reattached items are not.
    return cleared;
}

}  // namespace halvrost
