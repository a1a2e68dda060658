#pragma once
// Mod folders for the generator's front ends, beside the kit (`generator/mods/...`): FIXED.DAT
// archives with few and with many free maps, and VASTMARK.JSON records to rebuild, of the current
// generator version, of an older one, with map numbers that do not fit, and damaged ones.

#include <cstdint>
#include <filesystem>

namespace halvrost::sample {

namespace generator_mods {
// The kit's maps 0-10: exactly maps 9 and 10 are free.
inline constexpr const char* two_free = "two-free";
// The kit's maps 0-8 followed by empty maps up to 63: maps 9-63 are free.
inline constexpr const char* many_free = "many-free";
inline constexpr std::int32_t many_free_maps = 64;
// Version 17: a biome level on map 9 (seed 7, biome -1, next map 10) and a mission level on map 10
// cut from map 1 (seed 5); no map archive of its own, so it rebuilds onto the kit's free maps.
inline constexpr const char* regenerate = "regenerate";
// The same levels recorded by generator version 16.
inline constexpr const char* old_version = "version-16";
// Version 17: a record of map 0 (which the reader drops) and one of map 40, past the kit's FIXED.DAT.
inline constexpr const char* map_out_of_range = "map-out-of-range";
// Version 17 with an empty list of levels.
inline constexpr const char* no_level = "no-level";
// A VASTMARK.JSON whose top level is a list, not an object.
inline constexpr const char* not_an_object = "not-an-object";
// A VASTMARK.JSON on one line with a comma before the closing brace of its record.
inline constexpr const char* bad_json = "bad-json";
}  // namespace generator_mods

// Writes the mod folders above into `mods`.
void write_generator_mods(const std::filesystem::path& mods);

}  // namespace halvrost::sample
