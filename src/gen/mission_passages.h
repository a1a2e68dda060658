#pragma once
// The passages of a mission level: between each room and its parent's, a wall along the pair of
// openings with a 96-unit door gap and a door, opened either by a trigger egg or, behind a locked
// step, by a key card that lies in the key room and fits the card reader beside the door.

#include <cstdint>

#include "gen/mission_build.h"

namespace halvrost::editor::gen {

inline constexpr std::int32_t card_count = 31;

// The number of the card a counter value gives: 1 to 31, wrapping, for any counter.
std::uint8_t card_number(std::int64_t counter);

// Appends the wall, the door and its trigger egg or card reader, the lock and the passage of every
// connection, that is of every step after the first, in step order.
void build_passages(MissionBuild& build);

// Lays each lock's key card in its key room, as far as it can be from the room's entry; a lock
// without a key room gets none.
void place_keys(MissionBuild& build);

}  // namespace halvrost::editor::gen
