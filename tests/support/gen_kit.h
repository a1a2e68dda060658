#pragma once
// The generator kit of the sample data as an in-memory GameData, for the generator's tests,
// benchmarks and fuzz targets: the same tables the kit's writer stores, read by the generator's
// own readers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gen/game_data.h"

namespace halvrost::editor::gen::testing {

// The kit's type flags, globs, maps, code bits and class names; no biomes or dark frames.
GameData kit_game_data();

// The same with the biome catalogue learnt from it, frame 1 of the kit's pieces being the dark one,
// and the dark frames that GameData::load finds in the kit's shapes.
GameData kit_game_data_with_biomes();

// The most items a glob entry of 64 KB holds: a count and 10,921 records of 6 bytes.
inline constexpr std::size_t glob_items_in_64_kb = 10921;

// A glob of 64 KB: glob_items_in_64_kb floor tiles of kit A, row after row over its chunk.
std::vector<GlobItem> tile_glob_of_64_kb();

// `eggs` glob eggs (at most 4096) of glob `glob`, one a chunk of 512 units, row after row over the
// 64 x 64 chunks of the world.
std::vector<MapItem> glob_eggs_over_the_world(std::uint16_t glob, std::size_t eggs);

// The number of the kit's glob that holds the most items.
std::uint16_t kit_largest_glob(const GameData& kit);

// A VASTMARK.JSON text of `records` mission records from source map 1, for maps 9 to 15 in turn,
// seeds 0 on: 170,000 of them make a file of 10 MB.
std::string mission_records_json(std::size_t records);

// A VASTMARK.JSON text of `records` biome records for maps 10 on, as a person may keep it: indented
// by four blanks a level, each key on a line of its own. 246 of them are larger than the largest
// record the generators write.
std::string records_indented_by_hand(std::size_t records);

// A VASTMARK.JSON text of `size` bytes (at least 100): one record of map 200 whose biome name fills
// it.
std::string record_with_long_name(std::size_t size);

// Writes a data folder for a ModData whose maps go to memory only: STATIC/FIXED.DAT with `maps`
// empty entries and an empty STATIC/GLOB.FLX.
void write_empty_map_archives(const std::filesystem::path& folder, std::size_t maps);

// The same with `maps` entries of which 1 and up hold one item each, except those listed in `free`.
void write_map_archives(const std::filesystem::path& folder, std::size_t maps, const std::vector<std::int32_t>& free);

// A temporary folder written by write_map_archives that lasts until the program ends, for fuzz
// targets that make a ModData on every input.
std::filesystem::path lasting_map_archives(std::size_t maps, const std::vector<std::int32_t>& free);

}  // namespace halvrost::editor::gen::testing
