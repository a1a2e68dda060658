#pragma once
// The outline of a room piece: its border counts, its fringe and its squared floor.

#include <cstdint>
#include <vector>

#include "gen/room_regions.h"

namespace halvrost::editor::gen {

// Counts the piece's border, open border and railings, and sets its `floor` and `squared`.
// Returns the room cells (box-sized): the region's cells and the unlabelled floor next to them.
std::vector<std::uint8_t> outline_piece(RoomPiece& piece, std::int32_t label, const RoomRegions& regions,
                                        const GameData& data);

}  // namespace halvrost::editor::gen
