#pragma once
// Reading an intrinsic's argument block: little-endian slots of 2 or 4 bytes, counted from the
// start of the block; a slot that does not lie wholly inside the block reads as 0, so no
// intrinsic fails for a short block.

#include <cstdint>

#include "gamedata/bytes.h"
#include "usecode/uc_pointer.h"
#include "world/world_position.h"

namespace halvrost {

class UCMachine;

inline std::uint16_t arg_u16(ByteSpan args, std::size_t offset) {
    return args.size() >= offset + 2 ? static_cast<std::uint16_t>(args[offset] | args[offset + 1] << 8) : 0;
}
// A byte argument: the low half of its 2-byte slot.
inline std::uint8_t arg_u8(ByteSpan args, std::size_t offset) { return static_cast<std::uint8_t>(arg_u16(args, offset)); }
inline UCPointer arg_pointer(ByteSpan args, std::size_t offset) {
    return args.size() >= offset + 4 ? read_u32(args, offset) : 0;
}

// The 2-byte id behind the pointer argument at `offset`; false (and id 0) when the pointer cannot
// be read. Unlike the instructions that read through pointers, an argument never faults the
// script: a range outside a script's stack also reads as unreadable.
bool read_id_arg(const UCMachine& machine, ByteSpan args, std::size_t offset, std::uint16_t& id);
// The id behind the pointer argument at `offset`, 0 when it cannot be read.
std::uint16_t id_arg(const UCMachine& machine, ByteSpan args, std::size_t offset);

// The 5-byte position record (u16 x, u16 y, z byte) behind the pointer argument at `offset`;
// 0, 0, 0 when it cannot be read.
WorldPosition position_arg(const UCMachine& machine, ByteSpan args, std::size_t offset);

// Writes through the pointer argument at `offset`; false, without faulting the script, when it
// cannot be written.
bool write_arg(UCMachine& machine, ByteSpan args, std::size_t offset, ByteSpan bytes);
bool write_id_arg(UCMachine& machine, ByteSpan args, std::size_t offset, std::uint16_t id);
// The low 16 bits of x and y and the low byte of z, as a position record.
bool write_position_arg(UCMachine& machine, ByteSpan args, std::size_t offset, WorldPosition position);

}  // namespace halvrost
