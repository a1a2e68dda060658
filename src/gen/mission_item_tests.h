#pragma once
// Tests of a room piece's items as the mission copies them into a level: cameras, the special eggs
// a level cannot use, and whether an item stands where the level cuts a doorway through a wall or
// at one of the piece's openings. Items and openings are in the piece's source coordinates.

#include <string_view>

#include "gen/map_item.h"
#include "gen/room_assignment.h"
#include "gen/room_piece.h"

namespace halvrost::editor::gen {

struct GameData;

// The name begins with "CAMERANS", "CAMERAEW" or "CAMERACO".
bool is_camera_class(std::string_view class_name);

// Eggs that only make sense in their own map: teleport pads, triggers, plates, lifts, cameras and
// the like, named by the beginning of their class name.
bool is_special_egg(std::string_view class_name);

// Whether the item stands in a doorway the level cuts through a wall: an opening found across a
// wall that the placement uses, running the item's way, overlaps a wall piece's footprint (or,
// within 16 units, a thin item's). False for a shape without type flags.
bool cuts_wall(const GameData& data, const RoomPiece& piece, const Placement& placement, const MapItem& item);

// Whether the item's footprint centre lies at an opening that is no wall opening or is used:
// from 32 before its start to 32 past its end along, within 64 of its line across.
bool at_opening(const GameData& data, const RoomPiece& piece, const Placement& placement, const MapItem& item);

}  // namespace halvrost::editor::gen
