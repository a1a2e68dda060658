#pragma once
// Entry 0 of STATIC/DTABLE.FLX: 64 NPC type records of 142 bytes (71 u16 words): full hit points,
// weapons, shape and a few defaults of a new NPC's record.

#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/flex_archive.h"

namespace halvrost::dtable {

class NpcTypes {
public:
    static constexpr std::uint32_t record_count = 64;
    static constexpr std::uint32_t record_size = 142;
    static constexpr std::uint32_t table_size = record_count * record_size;

    // Byte offsets of the words the engine reads.
    static constexpr std::uint32_t hit_points_offset = 2;
    static constexpr std::uint32_t weapon_offset = 24;
    static constexpr std::uint32_t alternate_weapon_offset = 26;
    static constexpr std::uint32_t shape_offset = 62;
    // Copied into a new NPC record's words at bytes 6, 8 and 10.
    static constexpr std::uint32_t npc_word6_offset = 30;
    static constexpr std::uint32_t npc_word8_offset = 64;
    static constexpr std::uint32_t npc_word10_offset = 66;

    // A table with every word 0.
    NpcTypes() : bytes_(table_size, 0) {}

    // The word at byte b of record n; 0 when n is above 63 or the word does not fit in the record.
    std::uint16_t field(std::uint32_t n, std::uint32_t b) const;
    // The first record of that shape, or -1.
    int find_by_shape(std::uint16_t shape) const;
    std::uint16_t max_hit_points(std::uint32_t n) const { return field(n, hit_points_offset); }

    const Bytes& bytes() const { return bytes_; }

private:
    friend NpcTypes npc_types_from_archive(const FlexArchive& archive);
    Bytes bytes_;
};

// Takes the first 9088 bytes of entry 0; a shorter or absent entry fails with
// "DTABLE.FLX entry 0 too short".
NpcTypes npc_types_from_archive(const FlexArchive& archive);

}  // namespace halvrost::dtable
