/*
 * Holds a copy of the NPC type table and reads its 16-bit words by record and byte offset, with 0
 * for anything outside the table.
 */
#include "gamedata/npc_types.h"

#include <stdexcept>

namespace halvrost::dtable {

std::uint16_t NpcTypes::field(std::uint32_t n, std::uint32_t b) const {
    // A word starting at b must fit in the record: b = 140 reads the last word, while b = 141
    // gives 0.
    if (n >= record_count || b > record_size - 2) return 0;
    return read_u16(bytes_, std::uint64_t{n} * record_size + b);
}

int NpcTypes::find_by_shape(std::uint16_t shape) const {
    for (std::uint32_t n = 0; n < record_count; ++n)
        if (field(n, shape_offset) == shape) return static_cast<int>(n);
    return -1;
}

NpcTypes npc_types_from_archive(const FlexArchive& archive) {
    const ByteSpan entry = archive.entry(0);
    if (entry.size() < NpcTypes::table_size) throw std::runtime_error("DTABLE.FLX entry 0 too short");
    NpcTypes types;
    // Bytes past the table are ignored.
    types.bytes_.assign(entry.begin(), entry.begin() + NpcTypes::table_size);
    return types;
}

}  // namespace halvrost::dtable
