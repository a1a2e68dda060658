#pragma once
// Which NPCs have had each item put into one of their inventory slots: the world notes every slot
// write, so that an item that leaves its place clears the slots of just those NPCs, rather than of
// all 255. An item equipped loose at the feet of an NPC whose shape holds nothing has no parent to
// name its owner; this is what names it.
// An entry may outlive its slot (overwritten since): the clearing looks at the slots themselves, so
// such an entry costs one look at a record and nothing else.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "world/npc_record.h"

namespace halvrost {

class SlotNamers {
public:
    // Slot writes of 0 are not noted.
    void note(std::uint16_t item, std::uint8_t npc);
    // The NPCs noted for the item, each once, oldest first; the item is forgotten.
    std::vector<std::uint8_t> take(std::uint16_t item);
    // Starts over from the slots of the records (after a load replaced them all).
    void rebuild(std::span<const NpcRecord> records);

private:
    std::unordered_map<std::uint16_t, std::vector<std::uint8_t>> namers_;
};

}  // namespace halvrost
