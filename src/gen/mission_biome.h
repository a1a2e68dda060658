#pragma once
// The biome a mission level is walled with: the one whose floor and wall pieces the chosen room
// pieces use most.

#include <cstdint>
#include <vector>

#include "gen/biome.h"
#include "gen/room_piece.h"

namespace halvrost::editor::gen {

// The index of the first biome with the highest count of the pieces' top-level items whose shapes
// it lists among its floors, walls and far walls (a shape listed twice counts twice); 0 when all
// count nothing or the list is empty.
std::int32_t choose_biome(const std::vector<Biome>& biomes, const std::vector<const RoomPiece*>& pieces);

}  // namespace halvrost::editor::gen
