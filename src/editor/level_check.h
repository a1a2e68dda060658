#pragma once
// The level check: what in the open map would not work in the game, as a list of problems
// (errors, warnings, notes) with their item and text in the interface language. The rules are a
// pure function of the open map's items and a LevelInfo, the questions they may ask about the
// world beyond those items; the link and NPC-pair queries here use the same LevelInfo. Nothing
// fails on odd data; a LevelInfo member left empty answers 0, false or nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::editor {

using gen::MapItem;

namespace problem_level {
inline constexpr std::int32_t error = 0;
inline constexpr std::int32_t warning = 1;
inline constexpr std::int32_t note = 2;
}  // namespace problem_level

struct LevelProblem {
    std::int32_t level = problem_level::error;
    std::int32_t item_id = 0;  // 0 for the map as a whole
    std::string text;
};

// Arrival egg id -> how many arrivals of the map carry it.
using ArrivalCounts = std::map<std::uint8_t, std::int32_t>;

struct LevelInfo {
    std::function<std::uint8_t(std::uint16_t shape)> family;  // 0 past the type-flag table
    std::function<bool(std::uint16_t usecode_class)> has_script;
    std::int32_t map = 0;  // the open map
    std::function<std::uint64_t(std::uint16_t glob)> glob_item_count;
    std::function<bool(std::int32_t map)> map_exists;
    std::function<ArrivalCounts(std::int32_t map)> arrivals;
    std::uint64_t busiest_records = 8000;  // records of the busiest shipped map

    // The family of a shape, 0 without a family lookup.
    std::uint8_t family_of(std::uint16_t shape) const { return family ? family(shape) : 0; }
};

// The item ids 256-10239 that a saved game can hold.
inline constexpr std::uint64_t saved_game_item_capacity = 9984;

void add_problem(std::vector<LevelProblem>& problems, std::int32_t level, std::int32_t item_id, std::string text);

// The rules, sorted stably by level: errors, then warnings, then notes, each in the order found.
std::vector<LevelProblem> level_check_rules(const std::vector<MapItem>& items, const LevelInfo& info);

// Arrival eggs (family 8, frame 1) among the top-level items, counted by id (quality low).
ArrivalCounts arrival_eggs(const std::vector<MapItem>& items, const LevelInfo& info);

// A non-egg item with a link (quality low) that a marker or a script class gives meaning.
bool is_scripted_link(const MapItem& item, const LevelInfo& info);

// For a scripted link: the item's id, then in list order each other top-level scripted item of
// the same link within `range` in x and in y. Empty otherwise.
std::vector<std::int32_t> linked_items(const std::vector<MapItem>& items, const MapItem& item, const LevelInfo& info,
                                       std::int32_t range);

// The other half of an NPC pair (shape 1232, frames 0 and 1, same link) nearest in Chebyshev
// distance, at most 64 units, the first found on a tie; none unless class 1232 has a script.
const MapItem* npc_pair_partner(const std::vector<MapItem>& items, const MapItem& item, const LevelInfo& info);

}  // namespace halvrost::editor
