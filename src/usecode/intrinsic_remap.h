#pragma once
// Editions that number their intrinsics differently from the engine: a table translates the
// data's numbers into the engine's before the lookup.

#include <cstdint>
#include <span>

#include "gamedata/game_data_version.h"

namespace halvrost {

// An entry that has no engine intrinsic: the call counts as missing.
inline constexpr std::uint16_t no_intrinsic = 0xFFFF;

// The table for US 1.01 ("US" and "1.01", compared exactly), the table for the other US
// editions, or an empty view (the data's numbers are the engine's). The tables are static and
// live for the whole program, so machines may keep the view.
std::span<const std::uint16_t> select_intrinsic_remap(const GameDataVersion& edition);

// The two tables themselves.
std::span<const std::uint16_t> intrinsic_remap_us_101();
std::span<const std::uint16_t> intrinsic_remap_us();

}  // namespace halvrost
