#pragma once
// USECODE/ of the synthetic data set: a script archive with one fixture class, the initial
// globals, and malformed archives for negative tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// Intrinsic number the fixture class calls; outside every family, so a test binds it.
inline constexpr std::uint16_t smoke_intrinsic = 400;

// Class "SMOKE": function 1 stores 7 + 5 in globals 0-1 and the item id in globals 2-3, calls
// `intrinsic` with that sum and stores its result in globals 4-5, calls function 2 (which returns
// 0x2A), yields, then sets global 6 to 1 and ends with 0x2A. Function 3 faults at code offset
// 0x3F with an invalid opcode; function 4 loops forever.
Bytes smoke_class(std::uint16_t intrinsic = smoke_intrinsic);
// EUSECODE.FLX holding SMOKE as class 0.
Bytes sample_usecode_archive();
// UNKDS.DAT: 300 bytes, byte i = i modulo 256.
Bytes sample_initial_globals();
// Named malformed archives: a class of 11 bytes, a class without code, a code start past the
// class, a 13-character name, a name table cut inside a name, an archive of 2 entries.
std::vector<std::pair<std::string, Bytes>> malformed_usecode_archives();

// USECODE/EUSECODE.FLX (the world archive), USECODE/UNKDS.DAT and USECODE/fixtures/<name>.FLX.
void write_usecode_data(const std::filesystem::path& out);

}  // namespace halvrost::sample
