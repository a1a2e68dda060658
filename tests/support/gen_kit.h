#pragma once
// The generator kit of the sample data as an in-memory GameData, for the generator's tests,
// benchmarks and fuzz targets: the same tables the kit's writer stores, read by the generator's
// own readers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "gen/game_data.h"

namespace halvrost::editor::gen::testing {

// The kit's type flags, globs, maps, code bits and class names; no biomes or dark frames.
GameData kit_game_data();

// The same with the biome catalogue learnt from it, frame 1 of the kit's pieces being the dark one,
// and the dark frames that GameData::load finds in the kit's shapes.
GameData kit_game_data_with_biomes();

// Writes a data folder for a ModData whose maps go to memory only: STATIC/FIXED.DAT with `maps`
// empty entries and an empty STATIC/GLOB.FLX.
void write_empty_map_archives(const std::filesystem::path& folder, std::size_t maps);

// The same with `maps` entries of which 1 and up hold one item each, except those listed in `free`.
void write_map_archives(const std::filesystem::path& folder, std::size_t maps, const std::vector<std::int32_t>& free);

// A temporary folder written by write_map_archives that lasts until the program ends, for fuzz
// targets that make a ModData on every input.
std::filesystem::path lasting_map_archives(std::size_t maps, const std::vector<std::int32_t>& free);

}  // namespace halvrost::editor::gen::testing
