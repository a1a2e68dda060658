/*
 * Moves a room piece's content into the level through each step's placement. placed_item,
 * level_opening and new_level_item produce level items and openings, each item with a fresh id.
 * spot_search scans a placed piece's cell grid for a standing point. MissionBuild hands out link
 * numbers from one shared counter, so every stage must take its links from the same build for the
 * numbers to stay distinct.
 */
#include "gen/mission_build.h"

#include "gen/game_data.h"
#include "gen/item_ids.h"
#include "gen/map_grids.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t deepest_landing = -9;  // flat items this far under the floor land on it

enum class Spot { nearest, farthest };

Point3 spot_search(const MissionBuild& build, std::int32_t step, std::int32_t margin, const Point3& aim, Spot which) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    // piece.cells is stored row by row, with piece.width cells in each row.
    const auto set = [&](std::int32_t c, std::int32_t r) {
        return piece.cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(piece.width) * r] != 0;
    };
    std::optional<Point3> best;
    std::int64_t best_distance = 0;
    // Only a cell at least margin cells from every edge can be the centre of a whole square. With
    // margin 1 on a 5 x 5 piece, rows and columns 1 to 3 are tried.
    for (std::int32_t i = margin; i < piece.height - margin; ++i)
        for (std::int32_t j = margin; j < piece.width - margin; ++j) {
            bool whole = true;
            for (std::int32_t r = i - margin; r <= i + margin && whole; ++r)
                for (std::int32_t c = j - margin; c <= j + margin && whole; ++c) whole = set(c, r);
            if (!whole) continue;
            // Adding 8, half a cell, puts the point at the cell's centre: with x0 100, dx 0 and j
            // 2, x is 140.
            const Point3 point{piece.x0 + at.dx + cell_size * j + 8, piece.y0 + at.dy + cell_size * i + 8, 0};
            const std::int64_t distance = squared_distance(point, aim);
            // The comparison is strict, so on a tie the earlier cell in row order keeps its place.
            // best_distance only counts once best has been set.
            const bool better = which == Spot::nearest ? distance < best_distance : distance > best_distance;
            if (!best || better) {
                best = point;
                best_distance = distance;
            }
        }
    if (best) return *best;
    // If no cell qualifies, the point is the integer midpoint of the piece's bounds, moved into
    // the level.
    return {(piece.x0 + piece.x1) / 2 + at.dx, (piece.y0 + piece.y1) / 2 + at.dy, 0};
}

}  // namespace

MissionBuild::MissionBuild(const GameData& game_data, const std::vector<MissionStep>& mission_steps,
                           const MissionOptions& mission_options, const RoomAssignment& laid_out, std::uint64_t& stream)
    : data(game_data),
      steps(mission_steps),
      options(mission_options),
      assignment(laid_out),
      random(stream),
      alarm_links(mission_steps.size(), 0),
      card_counter(mission_options.first_card),
      steam_spots(mission_steps.size()) {}

// next_link keeps counting past 255 while the returned byte wraps: 256 gives 0 and 288 gives 32.
std::uint8_t MissionBuild::take_link() { return static_cast<std::uint8_t>(next_link++ & 0xFF); }

std::optional<std::uint8_t> MissionBuild::take_bounded_link() {
    if (next_link >= bounded_link_limit) return std::nullopt;
    return take_link();
}

std::optional<MapItem> placed_item(const MissionBuild& build, std::int32_t step, const MapItem& item) {
    const RoomPiece& piece = build.piece(step);
    const Placement& at = build.placement(step);
    MapItem placed = item;
    placed.id = next_item_id();
    placed.x += at.dx;
    placed.y += at.dy;
    // Level z is measured from the piece's floor.
    placed.z -= piece.z;
    placed.next = 0;
    if (placed.z < 0) {
        const ShapeInfo* info = build.data.info(placed.shape);
        // An item below the floor is dropped if its shape has no info, has any height, or lies
        // more than 9 units down. A flat item at z -5 lands at 0, while one at z -10 is dropped.
        if (!info || info->footprint_z != 0 || placed.z < deepest_landing) return std::nullopt;
        placed.z = 0;
    }
    return placed;
}

Point3 nearest_spot(const MissionBuild& build, std::int32_t step, std::int32_t margin, const Point3& aim) {
    return spot_search(build, step, margin, aim, Spot::nearest);
}

Point3 farthest_spot(const MissionBuild& build, std::int32_t step, std::int32_t margin, const Point3& aim) {
    return spot_search(build, step, margin, aim, Spot::farthest);
}

Opening level_opening(const MissionBuild& build, std::int32_t step, std::size_t index) {
    const Placement& at = build.placement(step);
    Opening opening = build.piece(step).openings[index];
    const bool along_x = runs_along_x(opening.side);
    // For an opening on a side that runs along x, its extent moves by dx and its line by dy; for
    // the other sides the two offsets swap.
    opening.from += along_x ? at.dx : at.dy;
    opening.to += along_x ? at.dx : at.dy;
    opening.line += along_x ? at.dy : at.dx;
    return opening;
}

MapItem new_level_item(std::uint16_t shape, std::uint8_t frame, const Point3& at) {
    MapItem item;
    item.id = next_item_id();
    item.shape = shape;
    item.frame = frame;
    item.x = at[0];
    item.y = at[1];
    item.z = at[2];
    return item;
}

std::int64_t squared_distance(const Point3& a, const Point3& b) {
    // The coordinates are widened before subtracting, so neither the difference nor its square can
    // overflow 32 bits.
    const std::int64_t dx = std::int64_t{a[0]} - b[0], dy = std::int64_t{a[1]} - b[1];
    return dx * dx + dy * dy;
}

}  // namespace halvrost::editor::gen
