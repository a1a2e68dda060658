#pragma once
// How well a room piece suits a step of a mission, by its size, openings, edges and contents.

#include <cstdint>

#include "gen/room_piece.h"

namespace halvrost::editor::gen {

// At least 96 units wide and, unless found across a wall, at most 224.
bool is_usable_opening(const Opening& opening);

// The piece's score for a step of the role that needs `links` usable openings; below 0 when it
// does not suit (too few openings, too small for the role, too open or railed, badly squared,
// floor missing, too sparsely furnished, or a negative role bonus).
std::int32_t score_room(const RoomPiece& piece, std::int32_t role, std::int32_t links);

}  // namespace halvrost::editor::gen
