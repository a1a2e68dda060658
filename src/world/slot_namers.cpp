// The note of which NPCs have had an item in their slots.
#include "world/slot_namers.h"

#include <algorithm>

namespace halvrost {

void SlotNamers::note(std::uint16_t item, std::uint8_t npc) {
    if (item == 0) return;
    std::vector<std::uint8_t>& npcs = namers_[item];
    // The linear search keeps each NPC once, in first-noted order.
    if (std::ranges::find(npcs, npc) == npcs.end()) npcs.push_back(npc);
}

std::vector<std::uint8_t> SlotNamers::take(std::uint16_t item) {
    auto node = namers_.extract(item);
    // extract moves the list out and drops the entry; an unknown item gives an empty list.
    return node ? std::move(node.mapped()) : std::vector<std::uint8_t>{};
}

void SlotNamers::rebuild(std::span<const NpcRecord> records) {
    namers_.clear();
    // Stops at the shorter of the span and npc_record_count.
    for (std::size_t npc = 0; npc < records.size() && npc < npc_record_count; ++npc)
        for (std::size_t slot = 0; slot < inventory_slot_count; ++slot) {
            const std::size_t at = npc_field::inventory + 2 * slot;
            // Each slot is two bytes, low first: 0x34 then 0x12 gives item 0x1234; empty slots are
            // dropped by note.
            note(static_cast<std::uint16_t>(records[npc][at] | (records[npc][at + 1] << 8)),
                 static_cast<std::uint8_t>(npc));
        }
}

}  // namespace halvrost
