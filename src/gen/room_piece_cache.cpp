/*
 * Memoises similar-map lists, room cuttings, gatherings and their runs in std::map tables keyed by
 * the call's arguments, each filled by a find-then-emplace on first request. std::map nodes stay
 * put on insert, so returned references hold until forget erases their entries.
 */
#include "gen/room_piece_cache.h"

#include "gen/room_assignment.h"
#include "gen/room_extract.h"
#include "gen/similar_maps.h"

namespace halvrost::editor::gen {

const std::vector<std::int32_t>& RoomPieceCache::similar(std::int32_t source) {
    auto found = similar_.find(source);
    if (found == similar_.end()) found = similar_.emplace(source, similar_maps(data_, source, histograms_)).first;
    return found->second;
}

const std::vector<RoomPiece>& RoomPieceCache::rooms(std::int32_t map, std::int32_t z, std::int32_t smallest,
                                                    std::int32_t largest) {
    // The map number leads the key so forget can drop every height and size range of one map.
    const std::array<std::int32_t, 4> key{map, z, smallest, largest};
    auto found = rooms_.find(key);
    if (found == rooms_.end())
        found = rooms_.emplace(key, extract_rooms(data_, map, z, smallest, largest, scratch_)).first;
    return found->second;
}

const std::vector<RoomPiece>& RoomPieceCache::gathered(std::int32_t source) {
    auto found = gathered_.find(source);
    if (found == gathered_.end()) found = gathered_.emplace(source, gather_room_pieces(*this, source)).first;
    return found->second;
}

PieceRuns& RoomPieceCache::gathered_runs(std::int32_t source) {
    auto found = gathered_runs_.find(source);
    if (found == gathered_runs_.end()) found = gathered_runs_.emplace(source, PieceRuns(gathered(source))).first;
    return found->second;
}

void RoomPieceCache::forget(std::int32_t map) {
    std::erase_if(rooms_, [&](const auto& entry) { return entry.first[0] == map; });
    // histograms_ is sized only by similar_maps, so a map past its end has no histogram to reset.
    if (map >= 0 && static_cast<std::size_t>(map) < histograms_.size())
        histograms_[static_cast<std::size_t>(map)].reset();
    similar_.clear();
    // Runs go before gathered_, whose vectors they are built over.
    gathered_runs_.clear();
    gathered_.clear();
}

}  // namespace halvrost::editor::gen
