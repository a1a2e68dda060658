/*
 * Three fixed mission templates, each a table of steps whose rows fill MissionStep's fields in
 * declaration order, with a seed-driven choice between them and display names for the step roles.
 */
#include "gen/mission_template.h"

namespace halvrost::editor::gen {

namespace {

using namespace step_role;

// Columns: role, parent, locked, npcs, fallback parent, guards, key step.
const std::vector<MissionStep> two_cards = {
    {arrival, -1, false, 0, -1, 0, -1},           {contact, 0, false, 2, -1, 1, -1},
    {key_room, 1, false, 1, -1, 1, -1},           {transit, 1, false, 2, -1, 1, -1},
    {behind_locked_door, 3, true, 3, -1, 2, 2},   {key_room, 4, false, 2, -1, 1, -1},
    {climax, 4, true, 6, -1, 4, 5},               {extraction, 6, false, 0, -1, 0, -1},
};

const std::vector<MissionStep> crossing = {
    {arrival, -1, false, 0, -1, 0, -1},           {transit, 0, false, 1, -1, 0, -1},
    {contact, 1, false, 2, -1, 1, -1},            {key_room, 2, false, 1, -1, 1, -1},
    {contact, 2, false, 3, -1, 2, -1},            {behind_locked_door, 4, true, 3, -1, 2, 3},
    {climax, 5, false, 6, -1, 4, -1},             {extraction, 6, false, 0, -1, 0, -1},
};

// Step 2 may fall back to step 1 as its parent, and step 3 gives no key step, so its card is in
// the first key room, step 2.
const std::vector<MissionStep> demo = {
    {arrival, -1, false, 0, -1, 0, -1},           {contact, 0, false, 2, -1, 1, -1},
    {key_room, 0, false, 1, 1, 1, -1},            {behind_locked_door, 1, true, 3, -1, 2, -1},
    {transit, 3, false, 2, -1, 1, -1},            {climax, 4, false, 6, -1, 4, -1},
    {extraction, 5, false, 0, -1, 0, -1},
};

}  // namespace

std::vector<MissionStep> mission_template(std::uint32_t seed, std::string* name) {
    // Multiplying by an odd constant and keeping the top two bits gives 0 to 3; 1 picks "two
    // cards", 2 "crossing", and 0 and 3 both fall through to "demo", which is why demo gets half
    // the seeds.
    const std::uint32_t choice = (seed * 0x9E3779B1u) >> 30;
    const char* chosen = choice == 1 ? "two cards" : choice == 2 ? "crossing" : "demo";
    if (name) *name = chosen;
    return choice == 1 ? two_cards : choice == 2 ? crossing : demo;
}

const char* step_role_name(std::int32_t role) {
    static constexpr const char* names[] = {"arrival", "contact", "key room", "behind the locked door",
                                            "transit", "climax",  "extraction"};
    // Only the seven role values index the table; anything else, negative included, gets "?".
    return role >= 0 && role < 7 ? names[role] : "?";
}

}  // namespace halvrost::editor::gen
