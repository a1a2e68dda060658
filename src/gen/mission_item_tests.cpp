/*
 * Tests a room piece's items against the piece's openings in its source coordinates, where an
 * item's x and y mark the far end of its footprint. cuts_wall and at_opening each walk the
 * openings and honour a wall opening only when the placement marks it used. The class-name tests
 * match by prefix only.
 */
#include "gen/mission_item_tests.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/piece.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t thin_margin = 16;
constexpr std::int32_t opening_reach_along = 32;
constexpr std::int32_t opening_reach_across = 64;

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
}

bool used(const Placement& placement, std::size_t opening) {
    // Openings past the end of used_openings count as unused.
    return opening < placement.used_openings.size() && placement.used_openings[opening] != 0;
}

// Whether [far - 16 cells + 1, far] meets [low, high] (both ends included).
bool reaches(std::int32_t far, std::int32_t cells, std::int32_t low, std::int32_t high) {
    // The span holds `cells` cells ending at far. Two inclusive ranges meet when each starts no
    // later than the other ends.
    return far >= low && far - cell_size * cells + 1 <= high;
}

}  // namespace

bool is_camera_class(std::string_view class_name) {
    return starts_with_any(class_name, {"CAMERANS", "CAMERAEW", "CAMERACO"});
}

bool is_special_egg(std::string_view class_name) {
    return starts_with_any(
        class_name,
        {"TELEPAD", "RTELEPAD", "MTELEPAD", "STELEPAD", "GTELEPAD", "SPIDPAD", "NPC_ONLY", "EVENT",    "TIMER",
         "TRIGPAD", "HALVTRIG", "PPLATE",   "UPPLATE",  "LWPLATE",  "SFXTRIG", "MUSIC",    "SECRTEGG", "ONCEEGG",
         "TRIGEGG", "ELEVPLAT", "ELEVATOR", "ELEVAT",   "LIFT",     "MISS",    "CAMERA",   "ALRMTRIG"});
}

bool cuts_wall(const GameData& data, const RoomPiece& piece, const Placement& placement, const MapItem& item) {
    const ShapeInfo* info = data.info(item.shape);
    if (!info) return false;
    const auto wall = wall_kind(*info);
    const bool thin = info->footprint_x < 2 || info->footprint_y < 2;
    // Only wall pieces and thin, raised, non-floor items go on; thin means under two cells along
    // either side.
    if (!wall && !(thin && !is_floor_piece(*info) && info->footprint_z != 0)) return false;
    const std::int32_t margin = wall ? 0 : thin_margin;
    // A zero footprint still spans one cell.
    const std::int32_t fx = std::max<std::int32_t>(info->footprint_x, 1),
                       fy = std::max<std::int32_t>(info->footprint_y, 1);
    for (std::size_t i = 0; i < piece.openings.size(); ++i) {
        const Opening& o = piece.openings[i];
        if (!o.from_wall || !used(placement, i)) continue;
        // A wall piece counts only when it runs the opening's way: orientation 0 with openings
        // along x.
        if (wall && (wall->orientation == 0) != runs_along_x(o.side)) continue;
        const bool x_along = runs_along_x(o.side);
        const std::int32_t along = x_along ? item.x : item.y, along_cells = x_along ? fx : fy;
        const std::int32_t across = x_along ? item.y : item.x, across_cells = x_along ? fy : fx;
        if (!reaches(along, along_cells, o.from, o.to - 1)) continue;
        const bool far_side = o.side == opening_side::high_x || o.side == opening_side::high_y;
        const std::int32_t low = far_side ? o.line - margin : o.line - cell_size;
        const std::int32_t high = far_side ? o.line + cell_size - 1 : o.line - 1 + margin;
        if (reaches(across, across_cells, low, high)) return true;
    }
    return false;
}

bool at_opening(const GameData& data, const RoomPiece& piece, const Placement& placement, const MapItem& item) {
    const ShapeInfo* info = data.info(item.shape);
    // Steps back 8 per footprint cell from the far corner to the centre. Without shape info the
    // item's own point is used.
    const std::int32_t cx = item.x - (info ? 8 * info->footprint_x : 0);
    const std::int32_t cy = item.y - (info ? 8 * info->footprint_y : 0);
    for (std::size_t i = 0; i < piece.openings.size(); ++i) {
        const Opening& o = piece.openings[i];
        // Openings found across a wall count only once used; all others always count.
        if (o.from_wall && !used(placement, i)) continue;
        const std::int32_t along = runs_along_x(o.side) ? cx : cy, across = runs_along_x(o.side) ? cy : cx;
        if (along >= o.from - opening_reach_along && along < o.to + opening_reach_along &&
            std::abs(across - o.line) <= opening_reach_across)
            return true;
    }
    return false;
}

}  // namespace halvrost::editor::gen
