#pragma once
// A room piece: a rectangle of open floor cut out of a shipped map at one height, with the openings
// through which it joined the rest of the map, the items standing in it and the counts that tell
// how well it serves as a mission room. World coordinates are those of the source map.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::editor::gen {

namespace opening_side {
inline constexpr std::int32_t low_y = 0;
inline constexpr std::int32_t high_x = 1;
inline constexpr std::int32_t high_y = 2;
inline constexpr std::int32_t low_x = 3;
}  // namespace opening_side

// Sides 0 and 2 run along x with their line in y; sides 1 and 3 along y with their line in x.
inline bool runs_along_x(std::int32_t side) { return side == opening_side::low_y || side == opening_side::high_y; }

struct Opening {
    std::int32_t side = 0;  // opening_side
    std::int32_t from = 0;  // extent along the side
    std::int32_t to = 0;
    std::int32_t line = 0;  // the side's edge across it
    std::uint8_t through_passage = 0;
    std::uint8_t from_wall = 0;  // found across a wall piece, not at the region's edge
    bool operator==(const Opening&) const = default;
};

struct RoomPiece {
    std::int32_t map = 0;
    std::int32_t z = 0;
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int32_t width = 0, height = 0;  // cells
    std::vector<std::uint8_t> cells{};   // width x height: 1 on the region's cells
    std::vector<std::uint8_t> floor{};   // width x height: the squared floor
    std::vector<MapItem> items{};
    std::vector<Opening> openings{};
    std::array<std::int32_t, 4> categories{};  // storage, office, machines, security
    std::vector<std::uint8_t> links{};         // links whose coded items all lie in the piece
    std::int32_t npcs = 0;
    std::int32_t furniture = 0;
    std::int32_t border = 0;
    std::int32_t open_border = 0;
    std::int32_t railings = 0;
    std::int32_t area = 0;
    std::int32_t floor_past_walls = 0;
    std::int32_t no_floor = 0;
    std::int32_t squared = 0;  // percent of the squared area that was no floor
    std::int32_t cameras = 0;
    std::int32_t alarm_boxes = 0;
    std::int32_t guns = 0;
    std::int32_t lasers = 0;

    // Whether the world point lies on a cell of the region.
    bool covers(std::int32_t x, std::int32_t y) const;
    // One report line: "map M (x0..x1, y0..y1, z Z) W x H, N openings, ..." with the counts that
    // are not zero.
    std::string describe() const;
};

}  // namespace halvrost::editor::gen
