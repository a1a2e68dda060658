#pragma once
// Places on a room piece's back walls where a mission hangs a gun's control panel or a steam pipe:
// the middle of a tall wall piece that the level keeps, with the piece's cells in front of it and
// nothing standing in the way. In the piece's source coordinates.

#include <array>
#include <cstdint>
#include <vector>

#include "gen/map_item.h"
#include "gen/records.h"
#include "gen/room_assignment.h"
#include "gen/room_piece.h"

namespace halvrost::editor::gen {

struct GameData;

enum class WallSpotKind { panel, steam };

struct WallSpot {
    MapItem item;  // the panel (161 along x, 162 along y) or the steam pipe (60), not yet in any level
    std::array<std::int32_t, 2> aim{};  // where to stand in front of it
    std::int32_t extra = 0;
};

// The spots of the piece's wall pieces, in item order.
std::vector<WallSpot> wall_spots(const GameData& data, const RoomPiece& piece, const Placement& placement,
                                 WallSpotKind kind);

}  // namespace halvrost::editor::gen
