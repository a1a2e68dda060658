#pragma once
// STATIC/DTABLE.FLX: entry 0 holds 64 NPC type records of 71 u16 words.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct NpcTypeRecord {
    // Every word starts as (record number << 8 | word number); the ones the engine reads are set
    // from the fields below.
    std::uint16_t hit_points = 0;        // byte 2
    std::uint16_t weapon = 0;            // byte 24
    std::uint16_t alternate_weapon = 0;  // byte 26
    std::uint16_t npc_word6 = 0;         // byte 30
    std::uint16_t shape = 0;             // byte 62
    std::uint16_t npc_word8 = 0;         // byte 64
    std::uint16_t npc_word10 = 0;        // byte 66
};

// The 142-byte record n.
Bytes pack_npc_type(unsigned n, const NpcTypeRecord& record);
// Entry 0 from the records, followed by `trailing` extra bytes.
Bytes npc_type_table(const std::vector<NpcTypeRecord>& records, std::size_t trailing = 0);
Bytes dtable_file(const std::vector<NpcTypeRecord>& records);

// 64 types with shapes 700 + n, except type 40 which shares type 10's shape.
// Type 18 (shape 718) has 100 full hit points: the heads-up display tests use it for the avatar.
std::vector<NpcTypeRecord> sample_npc_types();

}  // namespace halvrost::sample
