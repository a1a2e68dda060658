/*
 * Decodes entry n of a map archive into item records: the entry's byte count divided by 16 gives
 * how many, and each record is read in order as 2+2+1+2+1+2+2+1+1+2 bytes, exactly 16, so the
 * reader never runs past the entry.
 */
#include "world/map_records.h"

namespace halvrost {

std::vector<MapRecord> read_map_records(const FlexArchive& archive, std::uint64_t n) {
    const ByteSpan entry = archive.entry(n);
    const std::size_t count = entry.size() / map_record_size;
    std::vector<MapRecord> records;
    records.reserve(count);
    ByteReader reader(entry);
    for (std::size_t i = 0; i < count; ++i) {
        MapRecord record;
        record.x = reader.u16();
        record.y = reader.u16();
        record.z = reader.u8();
        record.shape = reader.u16();
        record.frame = reader.u8();
        record.flags = reader.u16();
        record.quality = reader.u16();
        record.npc = reader.u8();
        record.map = reader.u8();
        record.next = reader.u16();
        records.push_back(record);
    }
    return records;
}

}  // namespace halvrost
