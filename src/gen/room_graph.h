#pragma once
// The room-graph check every generated level passes before it is stored: starting in the start
// room, can the player open the locks in some order and reach the exit room and every other room?
// Only the rooms' count, the passages (rooms and lock), the locks (kind, passage, room, key room)
// and the start and exit rooms of a Result are read. Indices that name no room, passage or lock
// count as unreached or closed; nothing is raised.
//
// Problem texts: "no room", "the exit room cannot be reached", "room N cannot be reached".

#include <cstdint>
#include <string>
#include <vector>

#include "gen/records.h"

namespace halvrost::editor::gen {

using BitSet = std::vector<bool>;  // one bit per room, or per passage for the closed ones

// Rooms reached from the start room by a breadth-first search over the passages that are not
// closed, sized to the room count; a start room that is no room reaches nothing.
BitSet reachable_rooms(const Result& level, std::int32_t start_room, const BitSet& closed_passages);

// Empty when the level can be finished, else the problem text. Locks open in rounds: each round
// searches once, then every closed lock whose key room was reached opens (a card or keypad door
// also needs its approach side reached). When `order` is given, the indices of the locks are
// appended in the order they open.
std::string check_room_graph(const Result& level, std::vector<std::int32_t>* order = nullptr);

}  // namespace halvrost::editor::gen
