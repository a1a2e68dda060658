#pragma once
// The 256-step circle of the world: sines and cosines scaled by 65536, and degree conversion.

#include <array>
#include <cstdint>
#include <filesystem>

#include "gamedata/bytes.h"

namespace halvrost {

// Entry i is the sine (cosine) of i * 2 pi / 256, times 65536. Laid out as the 2048 bytes of
// STATIC/TRIG.DAT: 256 sines, then 256 cosines.
struct TrigTable {
    std::array<std::int32_t, 256> sine{};
    std::array<std::int32_t, 256> cosine{};
};
static_assert(sizeof(TrigTable) == 2048);

// The table from the first 2048 bytes; "TRIG.DAT too short" when there are fewer.
TrigTable parse_trig(ByteSpan bytes);
// The file read and parsed; or "cannot open " + path.
TrigTable read_trig(const std::filesystem::path& path);

// The same table computed, rounding halves away from zero.
TrigTable make_trig();

// make_trig's table, computed on first use and kept for the rest of the run: what the world
// uses when the game data gave it no TRIG.DAT.
const TrigTable& built_in_trig();

// 0-255 round the circle; any degree value, negative ones counted backwards from 360.
std::int32_t degrees_to_direction256(std::int32_t degrees);

}  // namespace halvrost
