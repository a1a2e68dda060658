#pragma once
// Mission levels that can be walked through: `build_mission` retried with derived seeds until the
// walk check passes, each failed attempt's offending room piece kept out of the later ones.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/mission_template.h"
#include "gen/records.h"
#include "gen/room_assignment.h"

namespace halvrost::editor::gen {

struct GameData;
class RoomPieceCache;

inline constexpr std::uint32_t attempt_seed_step = 7919;
inline constexpr std::string_view drawn_again_prefix = "  layout drawn again: ";
inline constexpr std::string_view tried_prefix = "  tried: ";

// The seed of attempt `attempt`: seed + 7919 x attempt, wrapping in 32 bits.
std::uint32_t attempt_seed(std::uint32_t seed, std::int32_t attempt);

// Up to options.budget.attempts (by default 40) attempts, each from attempt_seed (options.seed, i);
// an attempt without rooms is rerun once with every step's fallback parent as its parent. The first
// level that passes the walk check is returned, its report followed by one "  layout drawn again:
// <problem>" line per failed attempt. After that many failures: a result without rooms whose
// report reads "no layout of the mission can be walked through: <last problem>" and then one
// "  tried: <problem>" line per attempt. Room pieces and similar maps are worked out once for the
// whole call.
Result lay_out_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options);
// The same with the room pieces and similar maps taken from (and kept in) `cache`, and `occupancy`
// as build_mission's scratch grid, both of which a caller laying out many missions may keep.
Result lay_out_mission(RoomPieceCache& cache, const std::vector<MissionStep>& steps, const MissionOptions& options,
                       std::vector<std::uint8_t>& occupancy);

// The two stages of an attempt: building a level (build_mission) and checking it (check_walkable,
// which sets the room to avoid or leaves -1).
struct LayoutStages {
    std::function<Result(const std::vector<MissionStep>&, const MissionOptions&, const PieceExclusions&)> build;
    std::function<std::string(const Result&, std::int32_t* choice)> check;
};

// The same attempts over the given stages.
Result lay_out_mission(const std::vector<MissionStep>& steps, const MissionOptions& options,
                       const LayoutStages& stages);

}  // namespace halvrost::editor::gen
