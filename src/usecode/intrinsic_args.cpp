/*
 * Moves fixed-size records through an intrinsic's pointer arguments without ever faulting the
 * script. read_arg and write_arg call the machine's read_pointer and write_pointer and turn a
 * ScriptError into false. The id and position helpers pack and unpack little-endian records on top
 * of them: 2 bytes for an id, and 5 bytes (x, y, z) for a position.
 */
#include "usecode/intrinsic_args.h"

#include <algorithm>
#include <array>

#include "usecode/uc_error.h"
#include "usecode/uc_machine.h"

namespace halvrost {

namespace {

// Reads through the pointer argument; a range outside a script's stack counts as unreadable.
bool read_arg(const UCMachine& machine, ByteSpan args, std::size_t offset, std::span<std::uint8_t> bytes) {
    try {
        return machine.read_pointer(arg_pointer(args, offset), bytes);
    } catch (const ScriptError&) {
        // A throwing read may already have filled part of the buffer, so zeroing it leaves no
        // partial value behind.
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        return false;
    }
}

}  // namespace

bool read_id_arg(const UCMachine& machine, ByteSpan args, std::size_t offset, std::uint16_t& id) {
    std::array<std::uint8_t, 2> bytes{};
    const bool readable = read_arg(machine, args, offset, bytes);
    // Little-endian: bytes 0x34, 0x12 give 0x1234, and failure gives 0.
    id = readable ? static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8) : 0;
    return readable;
}

std::uint16_t id_arg(const UCMachine& machine, ByteSpan args, std::size_t offset) {
    std::uint16_t id = 0;
    read_id_arg(machine, args, offset, id);
    return id;
}

WorldPosition position_arg(const UCMachine& machine, ByteSpan args, std::size_t offset) {
    std::array<std::uint8_t, 5> bytes{};
    if (!read_arg(machine, args, offset, bytes)) return {};
    // Bytes 0x10 0x02 0x80 0x00 0x07 give x 528, y 128, z 7, so z ranges 0 to 255.
    return {bytes[0] | bytes[1] << 8, bytes[2] | bytes[3] << 8, bytes[4]};
}

bool write_arg(UCMachine& machine, ByteSpan args, std::size_t offset, ByteSpan bytes) {
    try {
        return machine.write_pointer(arg_pointer(args, offset), bytes);
    } catch (const ScriptError&) {
        return false;
    }
}

bool write_id_arg(UCMachine& machine, ByteSpan args, std::size_t offset, std::uint16_t id) {
    // Low byte first, matching read_id_arg, so a round trip keeps the id.
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
    return write_arg(machine, args, offset, bytes);
}

bool write_position_arg(UCMachine& machine, ByteSpan args, std::size_t offset, WorldPosition position) {
    // High bits are dropped: x 0x12345 is written as 0x45 0x23, and a negative z keeps only its
    // low byte.
    const std::array<std::uint8_t, 5> bytes{static_cast<std::uint8_t>(position.x), static_cast<std::uint8_t>(position.x >> 8),
                                            static_cast<std::uint8_t>(position.y), static_cast<std::uint8_t>(position.y >> 8),
                                            static_cast<std::uint8_t>(position.z)};
    return write_arg(machine, args, offset, bytes);
}

}  // namespace halvrost
