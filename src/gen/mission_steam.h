#pragma once
// The steam hazard of a mission level: at most one cloud of steam just behind an unlocked door,
// with its damage egg, and a valve (with its handle) on a steam pipe in the room before it or the
// room before that, which the player turns to stop it. Pipes already standing in the level are
// preferred over new ones hung on a back wall.

#include <cstdint>
#include <vector>

#include "gen/map_grids.h"
#include "gen/mission_build.h"

namespace halvrost::editor::gen {

inline constexpr std::uint16_t steam_shape = 1297;
inline constexpr std::uint16_t damage_egg_shape = 1280;
inline constexpr std::uint16_t valve_shape = 48;
inline constexpr std::uint16_t valve_handle_shape = 1201;
inline constexpr std::uint16_t steam_pipe_shape = 60;

// Whether a top-level item other than `skip` stands in the box [x0, x1) x [y0, y1) between base z b
// and b + h: a drawn item whose top is above b + 9, or an NPC egg within 48 units of the box.
bool something_in_box(const std::vector<MapItem>& items, const GameData& data, const MapItem* skip, std::int32_t x0,
                      std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t b, std::int32_t h);
// Whether a drawn item other than `skip`, with its top above e, stands in front of the box (up to
// 112 units past its high sides), where it would hide it.
bool something_in_front(const std::vector<MapItem>& items, const GameData& data, const MapItem* skip, std::int32_t x0,
                        std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t e);
// Whether the walker stands at the point: its 4 x 4 cells around ((x - 24) / 16, (y - 24) / 16)
// are all walkable and its row is above 0.
bool standing_room(const MapGrids& grids, std::int32_t x, std::int32_t y);

// Gathers at most one candidate per unlocked step, keeps those on existing pipes when there are
// any, draws one and places it: the pipe when new, the steam, the damage egg, the valve and its
// handle, and a `steam_valves` record. Nothing happens without a candidate or a link below 250.
void place_steam_valve(MissionBuild& build);

}  // namespace halvrost::editor::gen
