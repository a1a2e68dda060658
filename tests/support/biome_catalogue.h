#pragma once
// A small biome catalogue built in memory for the multi-storey generator's tests, benchmark and
// fuzz target: biome 0 has one floor piece and wall pieces of every size, biome 1 four floor pieces
// and no 2- or 8-cell walls along x.

#include <vector>

#include "gen/biome.h"

namespace halvrost::editor::gen::testing {

std::vector<Biome> biome_catalogue();

}  // namespace halvrost::editor::gen::testing
