#pragma once
// Cutting a shipped map into room pieces at one floor height.

#include <cstdint>
#include <vector>

#include "gen/room_piece.h"

namespace halvrost::editor::gen {

struct GameData;
struct RoomRegions;

// The room pieces of the map at height z, in region order: stretches of open floor around a core
// of cells whose 9 x 9 square is all walkable, kept when both sides measure from `smallest` to
// `largest` units. Empty for a map outside the map list or without items. A map whose globs expand
// to too many items fails with GlobsTooLarge, one spread wider than the world with MapTooWide
// (naming the map and its item past the game's grid).
std::vector<RoomPiece> extract_rooms(const GameData& data, std::int32_t map, std::int32_t z, std::int32_t smallest,
                                     std::int32_t largest);
// The same, working in `scratch`, whose grids' memory a caller cutting many maps keeps between calls.
std::vector<RoomPiece> extract_rooms(const GameData& data, std::int32_t map, std::int32_t z, std::int32_t smallest,
                                     std::int32_t largest, RoomRegions& scratch);

}  // namespace halvrost::editor::gen
