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

// Intrinsic number that no family binds: calls to it count as missing.
inline constexpr std::uint16_t unbound_intrinsic = 500;
// Script classes that go wrong when map 1 loads, for the exit code of a capture run: class 4 (the
// chest, whose shape has the view-events flag 0x80) runs class 5's function 1 on event 4, which
// calls unbound_intrinsic, and then faults on an invalid opcode.
Bytes script_faults_archive();

// The global word that the counting script of endless_loops_archive raises.
inline constexpr std::uint16_t loops_counter_global = 8;
// Hostile scripts that pile up endless loops when map 1 loads: class 4 (the chest) on event 4
// starts a script that adds 1 to the global word at loops_counter_global and yields, over and
// over, then starts scripts that loop for ever without yielding, in a loop of its own that never
// yields either.
Bytes endless_loops_archive();
// Scripts that fault in every frame once map 1 is loaded: class 4 (the chest) on event 4 starts,
// in a loop that yields after each start, a script that faults on an invalid opcode.
Bytes repeated_faults_archive();

// USECODE/EUSECODE.FLX (the world archive), USECODE/UNKDS.DAT, USECODE/fixtures/<name>.FLX
// for the malformed archives, USECODE/fixtures/FAULTS.FLX for script_faults_archive,
// USECODE/fixtures/LOOPS.FLX for endless_loops_archive and USECODE/fixtures/REFAULTS.FLX for
// repeated_faults_archive.
void write_usecode_data(const std::filesystem::path& out);

}  // namespace halvrost::sample
