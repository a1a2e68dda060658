#pragma once
// One room of a mission level and its contents: the room record, then the room piece's items
// copied into the level, moved by the placement, keeping only what works in the new level and
// renumbering every link so that links of different rooms never meet. Also chooses the room's
// alarm link, its gun panel and the places its back walls offer for steam pipes.

#include <cstdint>

#include "gen/map_item.h"
#include "gen/mission_build.h"

namespace halvrost::editor::gen {

struct GameData;
struct RoomPiece;

// Appends step `step`'s room, the piece's items that the level keeps, its gun panel and its steam
// spots. Draws one shuffle of the piece's NPC place eggs and one choice of panel spot.
void build_room_contents(MissionBuild& build, std::int32_t step);

// The `npc` byte of a kept gun: the most common quality high byte (not 6, not 90 to 99; the lowest
// on ties) of the controls of its link in the piece's source map, whose packed shape is the gun's
// and whose map byte's low five bits are 6; else the gun's own byte, with 6 turned into 2.
std::uint8_t gun_mode(const GameData& data, const RoomPiece& piece, const MapItem& gun);

}  // namespace halvrost::editor::gen
