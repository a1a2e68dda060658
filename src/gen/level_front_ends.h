#pragma once
// The front ends between the multi-storey generator and a mod folder: a chain of new biome levels
// on the mod's free maps from one seed, and every level of a mod's VASTMARK.JSON rebuilt from its
// record (biome and mission levels alike). Both store into the ModData only (the caller saves it
// and merges the records with record_levels) and report failures as text with an empty list; only
// the file system, and cutting a recorded mission's maps into rooms (GlobsTooLarge, MapTooWide),
// can throw.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/biome.h"
#include "gen/biome_level.h"
#include "gen/level_records.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

struct GameData;
class ModData;

// The first key card of a mod's level after `earlier` others: each level takes three card numbers,
// 1, 4, ... 28 and then 1 again.
inline std::int32_t first_card_after(std::size_t earlier) { return static_cast<std::int32_t>(earlier * 3 % 30) + 1; }

// The description of the catalogue's biome `biome`; empty when the index lies outside it.
std::string biome_description(const std::vector<Biome>& catalogue, std::int32_t biome);

// The record of a biome level: the options as asked (a random choice stays recorded as such, so a
// rebuild draws it again), source map 0, the description of the biome the level used (empty when
// its index lies outside the catalogue) and its room count.
LevelRecord make_level_record(const BiomeOptions& options, const Result& level, const std::vector<Biome>& catalogue);

// `count` biome levels on the first free maps below the mod's FIXED.DAT entry count (and 256):
// level k has seed `seed` + k, map free[k], leads on to free[k + 1] (the last back to the first),
// and its first key card is 3k mod 30 + 1; rooms, locks, storeys and guards are drawn. Each level is
// stored as soon as it passes the room-graph check, so a later failure leaves the earlier ones in
// `mod`. Errors: "no level asked for" (a count below 1), "FIXED.DAT has only N free maps",
// "seed S: <room-graph problem>".
std::vector<GeneratedLevel> generate_levels(ModData& mod, const GameData& data, std::uint32_t seed, std::int32_t count,
                                            std::int32_t biome, std::string& error);

// The most records that regenerate_levels rebuilds: no file that the generators wrote holds more,
// and a file of more is refused before any level is laid out.
inline constexpr std::size_t most_regenerated_levels = most_recorded_levels;

// Every level of `records` rebuilt in record order: records of source map 0 or below as biome levels
// (with a fresh record), the others as mission levels (keeping the record as read). Stores into
// `mod` only when every record succeeded. Errors: "VASTMARK.JSON comes from generator version V,
// this is version 17: its seeds would give other levels", "VASTMARK.JSON records N levels, more
// than the 255 maps of a mod", "map M does not fit FIXED.DAT" (also past
// 255, which no map archive can hold), "seed S: <room-graph problem>", "seed S: <first report line
// of the failed mission>" or "seed S: no mission".
std::vector<GeneratedLevel> regenerate_levels(ModData& mod, const GameData& data, const LevelRecords& records,
                                              std::string& error);

}  // namespace halvrost::editor::gen
