#pragma once
// Class names in entry 1 of USECODE/EUSECODE.FLX: a 4-byte header, then one 13-byte slot per
// class, each name ending at its first NUL or at the slot's end; and how classes are numbered.

#include <cstdint>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost {

// The name in slot `index` of the name table; empty when the slot lies past the table's end.
std::string usecode_class_name(ByteSpan table, std::uint64_t index);

// The width of one name slot.
inline constexpr std::uint64_t usecode_name_width = 13;

// Class numbers: shapes run the class of their own number, NPC n runs 2048 + n, and a trigger egg
// of type t (its quality low byte) runs 0x900 + t.
inline constexpr std::uint16_t npc_class_base = 2048;
inline constexpr std::uint16_t egg_class_base = 0x900;

}  // namespace halvrost
