#pragma once
// The room pieces and similar maps of the game data, each worked out once and kept: one layout
// search retries its mission many times over the same maps, and cutting a map into rooms is the
// dearest part of an attempt. Not shared between threads.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "gen/piece_runs.h"
#include "gen/room_piece.h"
#include "gen/room_regions.h"
#include "gen/similar_maps.h"

namespace halvrost::editor::gen {

struct GameData;

class RoomPieceCache {
public:
    explicit RoomPieceCache(const GameData& data) : data_(data) {}

    const GameData& data() const { return data_; }
    // similar_maps (data, source), remembered, from map histograms worked out once each.
    const std::vector<std::int32_t>& similar(std::int32_t source);
    // extract_rooms (data, map, z, smallest, largest), remembered per set of arguments.
    const std::vector<RoomPiece>& rooms(std::int32_t map, std::int32_t z, std::int32_t smallest, std::int32_t largest);
    // gather_room_pieces (this cache, source), remembered.
    const std::vector<RoomPiece>& gathered(std::int32_t source);
    // The cell runs of gathered (source), each worked out when a search first needs it.
    PieceRuns& gathered_runs(std::int32_t source);
    // Drops what was worked out from `map`'s items, for a caller that changed them: its pieces and
    // histogram, and every similar-map list and gathering, any of which may have weighed that map.
    void forget(std::int32_t map);

private:
    const GameData& data_;
    std::vector<std::optional<MapHistogram>> histograms_;  // by map number
    std::map<std::int32_t, std::vector<std::int32_t>> similar_;
    std::map<std::array<std::int32_t, 4>, std::vector<RoomPiece>> rooms_;
    std::map<std::int32_t, std::vector<RoomPiece>> gathered_;
    std::map<std::int32_t, PieceRuns> gathered_runs_;  // each over its entry of gathered_
    RoomRegions scratch_;  // extract_rooms' working grids, whose memory serves every map cut
};

}  // namespace halvrost::editor::gen
