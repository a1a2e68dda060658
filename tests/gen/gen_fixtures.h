#pragma once
// Fixtures of the generator's catalogue tests: type-flag records of the piece kinds and map items,
// beside the generator kit as an in-memory GameData.

#include <cstdint>

#include "gamedata/type_flags.h"
#include "gen/game_data.h"
#include "support/gen_kit.h"

namespace halvrost::editor::gen::testing {

// A type-flag record of the given footprint (cells, cells, 8-unit steps), flags and family.
ShapeInfo shape_info(std::uint8_t x, std::uint8_t y, std::uint8_t z, std::uint32_t flags = shape_flag::solid,
                     std::uint8_t shape_family = family::scenery);
ShapeInfo floor_info();  // 16 x 16 x 0, solid floor tile

// A top-level map item; its other fields 0.
MapItem map_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0, std::uint16_t quality = 0);

}  // namespace halvrost::editor::gen::testing
