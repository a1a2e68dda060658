#pragma once
// STATIC/GLOB.FLX: entry n is glob n, a u16 count and then count records of 6 bytes
// (u8 x, u8 y, u8 z, u16 shape, u8 frame).

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct GlobRecord {
    std::uint8_t x = 0, y = 0, z = 0;
    std::uint16_t shape = 0;
    std::uint8_t frame = 0;
};

Bytes glob_entry(const std::vector<GlobRecord>& records);

// The records of the sample's normal glob (number 1).
std::vector<GlobRecord> sample_glob_records();

// Entries of the sample GLOB.FLX: 0 absent, 1 the normal glob, 2 empty, 3 a single byte,
// 4 claiming two records but ending inside the second.
std::vector<std::optional<Bytes>> sample_glob_entries();

}  // namespace halvrost::sample
