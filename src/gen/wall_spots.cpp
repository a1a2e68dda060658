/*
 * Finds places on a room piece's walls for a panel or steam item. wall_spots keeps each tall wall
 * item near the floor that cuts_wall and at_opening do not reject, and takes the middle of its
 * cells. It checks the piece's room cells: the wall cell must lie outside the room, while the
 * cells in front and a run beside must lie inside. It then builds the spot with make_spot and
 * keeps it unless another item is in the way.
 */
#include "gen/wall_spots.h"

#include <algorithm>
#include <optional>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/mission_item_tests.h"
#include "gen/piece.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t z_step = 8;
constexpr std::int32_t tall_wall = 8;  // height steps a wall needs to carry a spot
constexpr std::int32_t wall_z_reach = 8;
constexpr std::int32_t free_run = 8;       // cells beside the spot that must be room
constexpr std::int32_t low_top_reach = 9;  // items topping out this near the floor are no obstacle
constexpr std::int32_t steam_headroom = 64;
constexpr std::int32_t steam_front = 112;
constexpr std::int32_t steam_front_rise = 16;

struct SpotShape {
    std::int32_t start, depth;
};

// A panel spans cells t - 1 to t and reaches 3 deep. A steam spot spans t - 2 to t + 1 and reaches
// 7 deep.
SpotShape spot_shape(WallSpotKind kind) { return kind == WallSpotKind::panel ? SpotShape{1, 3} : SpotShape{2, 7}; }

std::int32_t floor_div(std::int32_t value, std::int32_t by) {
    // Rounds toward minus infinity: -1 gives -1 and -17 gives -2, where plain division gives 0 and
    // -1.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

bool in_cells(const RoomPiece& piece, std::int32_t c, std::int32_t r) {
    return c >= 0 && r >= 0 && c < piece.width && r < piece.height &&
           piece.cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(piece.width) * r] != 0;
}

struct Footprint {
    std::int32_t fx, fy, fz;
};

std::optional<Footprint> footprint(const GameData& data, const MapItem& item) {
    const ShapeInfo* info = data.info(item.shape);
    if (!info) return std::nullopt;
    return Footprint{info->footprint_x, info->footprint_y, info->footprint_z};
}

// The spot item with its aim for a wall of orientation o whose cell across is `across_at` and
// whose spot begins at `along_at`, both in source units.
WallSpot make_spot(const RoomPiece& piece, WallSpotKind kind, int o, std::int32_t along_at, std::int32_t across_at) {
    WallSpot spot;
    const bool panel = kind == WallSpotKind::panel;
    const std::int32_t out = panel ? 31 : 79, aim_out = panel ? 95 : 127, aim_along = panel ? 7 : -9;
    spot.item.shape = panel ? (o == 0 ? 161 : 162) : 60;
    spot.item.frame = panel ? 0 : (o == 1 ? 1 : 2);
    spot.item.z = piece.z + (panel ? 40 : 0);
    if (o == 1) {
        spot.item.x = across_at + out;
        spot.item.y = along_at - 1;
        spot.aim = {across_at + aim_out, along_at + aim_along};
    } else {
        spot.item.x = along_at - 1;
        spot.item.y = across_at + out;
        spot.aim = {along_at + aim_along, across_at + aim_out};
    }
    return spot;
}

bool overlaps(std::int32_t far_a, std::int32_t cells_a, std::int32_t far_b, std::int32_t cells_b) {
    // An item's x or y is its footprint's far edge, reaching back cells * cell_size. With 16-unit
    // cells, far 100 over 2 cells (68 to 100) overlaps far 90 over 1 cell (74 to 90).
    return far_a - cell_size * cells_a < far_b && far_b - cell_size * cells_b < far_a;
}

// Whether another item of the piece stands in the spot's way.
bool blocked(const GameData& data, const RoomPiece& piece, const MapItem& wall, const WallSpot& spot,
             WallSpotKind kind) {
    const Footprint own = footprint(data, spot.item).value_or(Footprint{0, 0, 0});
    const std::int32_t spot_top = spot.item.z + z_step * own.fz;
    const bool steam = kind == WallSpotKind::steam;
    for (const MapItem& item : piece.items) {
        // The wall is skipped by address, so `wall` must be an element of piece.items.
        if (&item == &wall) continue;
        const auto f = footprint(data, item);
        if (!f) continue;
        const std::int32_t top = item.z + z_step * f->fz;
        if (top <= piece.z + low_top_reach) continue;
        const bool beside = overlaps(item.x, std::max(f->fx, 1), spot.item.x, std::max(own.fx, 1)) &&
                            overlaps(item.y, std::max(f->fy, 1), spot.item.y, std::max(own.fy, 1));
        const std::int32_t reach_top = item.z + z_step * std::max(f->fz, 1);
        // Footprints count as at least one cell each way, and a zero-height item as one step tall.
        // A steam spot's top is raised by 64.
        if (beside && item.z < spot_top + (steam ? steam_headroom : 0) && reach_top > spot.item.z) return true;
        // info is present here because footprint succeeded. A drawn item rising more than 16 above
        // a steam spot's top blocks it if it meets the box from the spot's footprint to 112 units
        // past its far edge.
        if (!steam || (data.info(item.shape)->flags & shape_flag::not_drawn) || top <= spot_top + steam_front_rise)
            continue;
        if (item.x - cell_size * f->fx < spot.item.x + steam_front && spot.item.x - cell_size * own.fx < item.x &&
            item.y - cell_size * f->fy < spot.item.y + steam_front && spot.item.y - cell_size * own.fy < item.y)
            return true;
    }
    return false;
}

}  // namespace

std::vector<WallSpot> wall_spots(const GameData& data, const RoomPiece& piece, const Placement& placement,
                                 WallSpotKind kind) {
    const auto [start, depth] = spot_shape(kind);
    std::vector<WallSpot> spots;
    for (const MapItem& item : piece.items) {
        const ShapeInfo* info = data.info(item.shape);
        const auto wall = info ? wall_kind(*info) : std::nullopt;
        if (!wall || info->footprint_z < tall_wall || item.z < piece.z - wall_z_reach ||
            item.z > piece.z + wall_z_reach || cuts_wall(data, piece, placement, item) ||
            at_opening(data, piece, placement, item))
            continue;
        const int o = wall->orientation;
        const std::int32_t c = floor_div(item.x - piece.x0, cell_size), r = floor_div(item.y - piece.y0, cell_size);
        const std::int32_t n = 1 << wall->size;
        const std::int32_t last = o == 1 ? r : c, first = last - n + 1;
        // t is the middle cell, the upper one for even n. For example, last 10 and n 4 give cells
        // 7 to 10 and t = 9.
        const std::int32_t t = (2 * last - n + 2) / 2;
        // Cell (along a, across offset d in front of the wall) as a column and a row.
        const auto cell = [&](std::int32_t a, std::int32_t d) {
            return o == 1 ? std::array{c + d, a} : std::array{a, r + d};
        };
        // With last 10 and n 2, a steam spot's t - 2 = 8 falls before first 9, so that wall is
        // skipped.
        if (start > 1 && (t - start < first || t + start - 1 > last)) continue;
        bool fits = true;
        for (std::int32_t a = t - start; a <= t + start - 1 && fits; ++a) {
            const auto [wc, wr] = cell(a, 0);
            fits = !in_cells(piece, wc, wr);
            for (std::int32_t d = 1; d <= depth && fits; ++d) {
                const auto [fc, fr] = cell(a, d);
                fits = in_cells(piece, fc, fr);
            }
        }
        for (std::int32_t a = t + start; a < t + start + free_run && fits; ++a) {
            const auto [fc, fr] = cell(a, 1);
            fits = in_cells(piece, fc, fr);
        }
        if (!fits) continue;
        // The far edge of the spot's last cell, while across_at is the wall cell's near edge.
        const std::int32_t along_at = (o == 1 ? piece.y0 : piece.x0) + cell_size * (t + start);
        const std::int32_t across_at = o == 1 ? cell_size * c + piece.x0 : cell_size * r + piece.y0;
        WallSpot spot = make_spot(piece, kind, o, along_at, across_at);
        if (!blocked(data, piece, item, spot, kind)) spots.push_back(std::move(spot));
    }
    return spots;
}

}  // namespace halvrost::editor::gen
