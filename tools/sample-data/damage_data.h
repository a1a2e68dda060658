#pragma once
// STATIC/DAMAGE.FLX: entry 0 holds 6 bytes per shape number; bit 0 of byte 0 marks a breakable
// shape and byte 5 the hit points a new item of it starts with.

#include <array>
#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct DamageRecord {
    std::uint8_t flags = 0;
    std::uint8_t hit_points = 0;
    std::uint8_t sound = 0;
    std::array<std::uint8_t, 3> middle{};  // bytes 2 to 4: frame choices or replacement shape and frame
};

// One 6-byte record per shape, in shape order.
Bytes damage_table_entry(const std::vector<DamageRecord>& records);

// Shape 1 breakable with 40 hit points, shape 2 not breakable though its byte 5 holds 99, shape 5
// breakable with 7; then only the first 3 bytes of a breakable record for shape 6, which therefore
// lies past the table's end.
Bytes sample_damage_table();

}  // namespace halvrost::sample
