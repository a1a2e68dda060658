#pragma once
// The 256 bytes of script global memory. A new game fills them from USECODE/UNKDS.DAT and a saved
// game from its entry 60; a save stores only the first 66 bytes.

#include <array>
#include <cstdint>

#include "gamedata/bytes.h"

namespace halvrost {

constexpr std::size_t global_size = 256;
constexpr std::size_t saved_global_size = 66;

using UCGlobals = std::array<std::uint8_t, global_size>;

// Zeroes all 256 bytes, then copies at most 256 bytes of the source.
void load_globals(UCGlobals& globals, ByteSpan source);
// The bytes a saved game keeps.
inline ByteSpan saved_globals(const UCGlobals& globals) { return ByteSpan(globals).first(saved_global_size); }

}  // namespace halvrost
