/*
 * Builds the sample DTABLE.FLX. sample_npc_types makes 64 records whose fields follow simple
 * formulas of the type number. pack_npc_type lays one record out as 71 u16 words, filled first
 * with marker values and then overwritten at the fields' byte offsets. npc_type_table joins the
 * records in index order, so record n starts at byte 142 * n. dtable_file wraps that table as the
 * flex image's only entry.
 */
#include "sample-data/npc_types_data.h"

#include "sample-data/flex_image.h"

namespace halvrost::sample {

Bytes pack_npc_type(unsigned n, const NpcTypeRecord& record) {
    Bytes bytes;
    // Every word starts as a marker that names its record and word, so a reader at the wrong
    // offset gets a recognisable value: record 3, word 5 holds 0x0305.
    for (unsigned word = 0; word < 71; ++word) append_u16(bytes, static_cast<std::uint16_t>(n << 8 | word));
    // The offsets are in bytes, not words: byte 2 is word 1 and byte 62 is word 31, so each field
    // replaces exactly one marker.
    put_u16(bytes, 2, record.hit_points);
    put_u16(bytes, 24, record.weapon);
    put_u16(bytes, 26, record.alternate_weapon);
    put_u16(bytes, 30, record.npc_word6);
    put_u16(bytes, 62, record.shape);
    put_u16(bytes, 64, record.npc_word8);
    put_u16(bytes, 66, record.npc_word10);
    return bytes;
}

Bytes npc_type_table(const std::vector<NpcTypeRecord>& records, std::size_t trailing) {
    Bytes table;
    for (unsigned n = 0; n < records.size(); ++n) append_bytes(table, pack_npc_type(n, records[n]));
    // The extra bytes after the last record are 0xEE. With 64 records and trailing 10, the table
    // is 64 * 142 + 10 = 9098 bytes.
    table.resize(table.size() + trailing, 0xEE);
    return table;
}

Bytes dtable_file(const std::vector<NpcTypeRecord>& records) { return flex_image({npc_type_table(records)}); }

std::vector<NpcTypeRecord> sample_npc_types() {
    std::vector<NpcTypeRecord> records;
    for (unsigned n = 0; n < 64; ++n) {
        NpcTypeRecord r;
        // Type 18 gets 10 + 5 * 18 = 100 hit points, the value the header promises.
        r.hit_points = static_cast<std::uint16_t>(10 + 5 * n);
        r.weapon = static_cast<std::uint16_t>(n % 14);
        // Types that are multiples of 3 have no alternate weapon. Type 4 gets (4 + 5) % 14 = 9.
        r.alternate_weapon = static_cast<std::uint16_t>(n % 3 == 0 ? 0 : (n + 5) % 14);
        r.npc_word6 = static_cast<std::uint16_t>(n);
        // Type 40 is given 710, the shape of type 10, so two types share one shape.
        r.shape = static_cast<std::uint16_t>(n == 40 ? 710 : 700 + n);
        r.npc_word8 = static_cast<std::uint16_t>(2 * n);
        r.npc_word10 = static_cast<std::uint16_t>(3 * n);
        records.push_back(r);
    }
    return records;
}

}  // namespace halvrost::sample
