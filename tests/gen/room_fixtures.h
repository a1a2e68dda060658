#pragma once
// Small maps drawn cell by cell for the room extraction tests: floor, posts and furniture placed
// by cell, in a GameData whose map 1 is the drawing.

#include <cstdint>

#include "gen/game_data.h"

namespace halvrost::editor::gen::testing {

namespace room_shape {
inline constexpr std::uint16_t cell_tile = 1;   // 1 x 1 x 0 solid floor
inline constexpr std::uint16_t quarter = 22;    // 8 x 8 x 0 solid
inline constexpr std::uint16_t passage = 70;    // 1 x 6 x 12, a passage shape
inline constexpr std::uint16_t floor_piece = 20;  // 16 x 16 x 0 floor piece
inline constexpr std::uint16_t post = 30;       // 1 x 1 x 12 wall piece
inline constexpr std::uint16_t wall_x16 = 31;   // 16 x 1 x 12 wall piece along x
inline constexpr std::uint16_t desk = 40;       // 3 x 2 x 4 "DESK"
inline constexpr std::uint16_t picture = 41;    // 1 x 2 x 4 "PICTURE"
inline constexpr std::uint16_t alarm = 42;      // 1 x 1 x 2 "ALARMBOX2", code
inline constexpr std::uint16_t switch_box = 43;  // 1 x 1 x 2 "SWITCH", code
inline constexpr std::uint16_t crate = 44;      // 2 x 2 x 4 "CRATE"
}  // namespace room_shape

class CellMap {
public:
    CellMap();
    // Floor on the cells of columns c0..c1 and rows r0..r1.
    CellMap& floor(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1);
    // Posts on the cells of the rectangle.
    CellMap& posts(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1);
    // An item whose far corner lies in cell (c, r).
    CellMap& item(std::uint16_t shape, std::int32_t c, std::int32_t r, std::int32_t z = 0,
                  std::uint16_t quality = 0);
    const GameData& data() const { return data_; }

private:
    GameData data_;
};

}  // namespace halvrost::editor::gen::testing
