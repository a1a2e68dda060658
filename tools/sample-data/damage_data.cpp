/*
 * Packs DAMAGE.FLX entry bytes from DamageRecord lists. Each record is written as flags, sound,
 * the three middle bytes, then hit points.
 */
#include "sample-data/damage_data.h"

namespace halvrost::sample {

Bytes damage_table_entry(const std::vector<DamageRecord>& records) {
    Bytes entry;
    for (const auto& record : records) {
        append_u8(entry, record.flags);
        append_u8(entry, record.sound);
        for (const std::uint8_t byte : record.middle) append_u8(entry, byte);
        append_u8(entry, record.hit_points);
    }
    return entry;
}

Bytes sample_damage_table() {
    // The aggregate order is flags then hit_points, so {1, 40} is breakable with 40 hit points.
    // Six records give 36 bytes, and the 3 of shape 6 make 39.
    Bytes entry = damage_table_entry({{}, {1, 40}, {0, 99}, {}, {}, {1, 7}});
    const Bytes partial = damage_table_entry({{1, 90}});
    entry.insert(entry.end(), partial.begin(), partial.begin() + 3);
    return entry;
}

}  // namespace halvrost::sample
