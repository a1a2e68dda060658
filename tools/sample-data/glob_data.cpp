/*
 * Encodes GLOB.FLX entries and supplies the sample entries, malformed ones among them. glob_entry
 * writes the record count as a u16, then each record's six bytes in order; the count is cast, so
 * more than 65535 records would wrap.
 */
#include "sample-data/glob_data.h"

namespace halvrost::sample {

Bytes glob_entry(const std::vector<GlobRecord>& records) {
    Bytes entry;
    append_u16(entry, static_cast<std::uint16_t>(records.size()));
    for (const auto& record : records) {
        append_u8(entry, record.x);
        append_u8(entry, record.y);
        append_u8(entry, record.z);
        append_u16(entry, record.shape);
        append_u8(entry, record.frame);
    }
    return entry;
}

std::vector<GlobRecord> sample_glob_records() {
    return {{.x = 10, .y = 20, .z = 0, .shape = 1, .frame = 3}, {.x = 255, .y = 0, .z = 4, .shape = 2, .frame = 1}};
}

std::vector<std::optional<Bytes>> sample_glob_entries() {
    Bytes truncated = glob_entry(sample_glob_records());
    // Two records make 2 + 12 = 14 bytes; dropping 3 leaves 11, which ends inside the second
    // record while the count still says two.
    truncated.resize(truncated.size() - 3);
    return {std::nullopt, glob_entry(sample_glob_records()), Bytes{}, Bytes{2}, truncated};
}

}  // namespace halvrost::sample
