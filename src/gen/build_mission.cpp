#include "gen/build_mission.h"

#include "gen/random_stream.h"

namespace halvrost::editor::gen {

Result build_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy) {
    std::uint64_t random = seed_random(options.seed);
    const RoomAssignment assignment =
        assign_rooms(gather_room_pieces(data, options.source_map), steps, options, exclusions, random, occupancy);
    Result result;
    if (!assignment.laid_out) {
        result.report.push_back(assignment.problem);
        return result;
    }
    for (const Placement& placement : assignment.placements) {
        const RoomPiece& piece = assignment.pieces[placement.piece];
        result.rooms.push_back({.x0 = piece.x0 + placement.dx,
                                .y0 = piece.y0 + placement.dy,
                                .x1 = piece.x1 + placement.dx,
                                .y1 = piece.y1 + placement.dy,
                                .source = {piece.x0, piece.y0, piece.z}});
    }
    return result;
}

}  // namespace halvrost::editor::gen
