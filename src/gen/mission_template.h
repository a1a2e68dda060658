#pragma once
// Missions as short chains of rooms with a purpose each: the options a front end fixes for a whole
// mission level, its steps, and the three templates a seed chooses from.

#include <cstdint>
#include <string>
#include <vector>

namespace halvrost::editor::gen {

inline constexpr std::int32_t layout_attempts = 40;
inline constexpr std::int32_t assignment_call_budget = 20000;
// The calls alone do not bound a room search: one call tries every pair of facing openings, so a
// map with rooms of hundreds of openings could keep the search busy for minutes. Past this many
// tested cells the search fails as it does past the call budget; real maps stay far below it (a
// search that lays out a level tests well under a million).
inline constexpr std::uint64_t assignment_cell_budget = 4'000'000;

// What laying out one mission may spend before it fails: its attempts, and in each attempt's room
// search the calls of its step function and the cells tested for room. The defaults are the
// generator's own; a caller that needs each layout tried rather than found, such as a fuzzer, may
// lower them.
struct LayoutBudget {
    std::int32_t attempts = layout_attempts;
    std::int32_t search_calls = assignment_call_budget;
    std::uint64_t search_cells = assignment_cell_budget;
};

struct MissionOptions {
    std::uint32_t seed = 0;
    std::int32_t source_map = 0;  // the map whose similar maps give the rooms
    std::int32_t map = 0;         // where the level is stored
    std::int32_t next_map = 0;    // where the exit's teleporter leads; 0 or below for none
    std::uint8_t arrival_egg = 0;
    std::int32_t first_card = 0;
    std::string name{};  // the template's, set by mission_template
    LayoutBudget budget{};
};

namespace step_role {
inline constexpr std::int32_t arrival = 0;
inline constexpr std::int32_t contact = 1;
inline constexpr std::int32_t key_room = 2;
inline constexpr std::int32_t behind_locked_door = 3;
inline constexpr std::int32_t transit = 4;
inline constexpr std::int32_t climax = 5;
inline constexpr std::int32_t extraction = 6;
}  // namespace step_role

struct MissionStep {
    std::int32_t role = 0;             // step_role
    std::int32_t parent = -1;          // the earlier step whose room this one opens from; -1 for the first
    bool locked = false;               // a card door stands between the parent's room and this one
    std::int32_t npcs = 0;             // at most this many of the piece's own NPCs stay
    std::int32_t fallback_parent = -1;  // the parent on the fallback pass; -1 for none
    std::int32_t guards = 0;           // guards the room ends with at least
    std::int32_t key_step = -1;        // the step holding the card; -1: the first key room
    bool operator==(const MissionStep&) const = default;
};

// The steps of the template the seed chooses ("two cards", "crossing" or "demo", the last for
// half of all seeds); sets `name`, when given, to the template's name.
std::vector<MissionStep> mission_template(std::uint32_t seed, std::string* name = nullptr);

// "arrival", "contact", "key room", "behind the locked door", "transit", "climax", "extraction";
// "?" for any other role.
const char* step_role_name(std::int32_t role);

}  // namespace halvrost::editor::gen
