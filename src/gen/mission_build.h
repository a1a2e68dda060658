#pragma once
// The working state of one mission build after its rooms are laid out: the assignment, the level
// being filled, the biome its walls come from and the counters that every later stage shares.
// Coordinates are level coordinates (a piece's source coordinates plus its placement's offset,
// z minus the piece's z) unless a name says otherwise.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gen/biome.h"
#include "gen/map_item.h"
#include "gen/mission_template.h"
#include "gen/records.h"
#include "gen/room_assignment.h"

namespace halvrost::editor::gen {

struct GameData;

inline constexpr std::int32_t first_free_link = 32;
inline constexpr std::int32_t bounded_link_limit = 250;  // bounded takes stop here

// A steam pipe that a room's back wall could carry, with the point to stand on to turn its valve.
struct SteamSpot {
    MapItem pipe;
    Point3 aim{};
};

struct MissionBuild {
    const GameData& data;
    const std::vector<MissionStep>& steps;
    const MissionOptions& options;
    const RoomAssignment& assignment;
    std::uint64_t& random;
    Result result{};
    Biome biome{};
    std::int32_t next_link = first_free_link;
    std::vector<std::uint8_t> alarm_links{};            // per step; 0 for none
    std::int64_t card_counter = 0;                      // wide: it starts from any first card
    std::vector<std::vector<SteamSpot>> steam_spots{};  // per step

    MissionBuild(const GameData& game_data, const std::vector<MissionStep>& mission_steps,
                 const MissionOptions& mission_options, const RoomAssignment& laid_out, std::uint64_t& stream);

    const Placement& placement(std::int32_t step) const {
        return assignment.placements[static_cast<std::size_t>(step)];
    }
    const RoomPiece& piece(std::int32_t step) const { return assignment.pieces[placement(step).piece]; }

    // The next link number, taken; its low 8 bits.
    std::uint8_t take_link();
    // The next link number, taken, while it is below 250; none from then on.
    std::optional<std::uint8_t> take_bounded_link();
};

// An item moved from a piece's source coordinates into the level by the step's placement, with a
// fresh id and `next` 0. Below the floor it is none, unless its shape is flat (height 0) and at most
// 9 units under, when it lands on the floor.
std::optional<MapItem> placed_item(const MissionBuild& build, std::int32_t step, const MapItem& item);

// The point of a placed room where a spot search looks: nearest to or farthest from the aim among
// the cells whose (2 margin + 1) square lies wholly in the piece's cells, first in row order on
// ties; the room's centre when there is none. z is 0.
Point3 nearest_spot(const MissionBuild& build, std::int32_t step, std::int32_t margin, const Point3& aim);
Point3 farthest_spot(const MissionBuild& build, std::int32_t step, std::int32_t margin, const Point3& aim);

// Opening `index` of the step's piece with its extent and line moved into the level.
Opening level_opening(const MissionBuild& build, std::int32_t step, std::size_t index);

// A new item (fresh id, every other field 0) of the shape and frame at the point.
MapItem new_level_item(std::uint16_t shape, std::uint8_t frame, const Point3& at);

// Squared distance in the plane, wide.
std::int64_t squared_distance(const Point3& a, const Point3& b);

}  // namespace halvrost::editor::gen
