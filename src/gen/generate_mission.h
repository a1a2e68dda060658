#pragma once
// The front end of mission levels, as the game's procedural run and the editor's generator command
// line call it: a new level from a seed and a source map, stored as the first free map of a mod.

#include <cstdint>
#include <string>
#include <vector>

#include "gen/mission_template.h"
#include "gen/records.h"

namespace halvrost::editor::gen {

struct GameData;
class ModData;
class RoomPieceCache;

inline constexpr const char* no_free_map_problem = "FIXED.DAT has no free map";
inline constexpr std::uint8_t mission_arrival_egg = 30;

// Lays out the mission that the seed's template describes from the rooms of `source_map`'s similar
// maps, as map ModData::first_free_map, leading on to itself. On success the level's items are
// stored in `mod` (not saved) and the list holds the one level with its record; `error` is left as
// it was. On failure the list is empty and `error` reads "FIXED.DAT has no free map", the failed
// layout's report lines joined by newlines (or "no mission"), or, for a level whose locks cannot
// be opened in order, "seed S: <problem> [a-b lock L]... {room R key K link P}..." over its
// passages and locks. Only cutting a map into rooms (GlobsTooLarge, MapTooWide, each before the
// map's grids are made) and ModData::set_map can throw.
std::vector<GeneratedLevel> generate_mission_level(ModData& mod, const GameData& data, std::uint32_t seed,
                                                   std::int32_t source_map, std::string& error);
// The same with the room pieces and similar maps taken from (and kept in) `cache`, over its game
// data, and `occupancy` as the layout's scratch grid: for a caller generating many levels. The
// layout spends at most `budget`.
std::vector<GeneratedLevel> generate_mission_level(ModData& mod, RoomPieceCache& cache,
                                                   std::vector<std::uint8_t>& occupancy, std::uint32_t seed,
                                                   std::int32_t source_map, std::string& error,
                                                   const LayoutBudget& budget = {});

// The mission the seed's template describes, laid out from the rooms of `source_map`'s similar maps
// (taken from and kept in `cache`) as map `map` leading on to `next_map`, arriving at egg 30, its
// first key card 1.
Result lay_out_mission_level(RoomPieceCache& cache, std::vector<std::uint8_t>& occupancy, std::uint32_t seed,
                             std::int32_t source_map, std::int32_t map, std::int32_t next_map,
                             const LayoutBudget& budget = {});

// "seed S: <problem>", then " [a-b lock L]" for each passage and " {room R key K link P}" for each
// lock of the level, in order: what a level whose locks cannot be opened in order reports.
std::string room_graph_failure(std::uint32_t seed, const std::string& problem, const Result& level);

}  // namespace halvrost::editor::gen
