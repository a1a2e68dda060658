/*
 * Builds a puddle's burn grid and answers how strongly it burns at a point and tick.
 * build_burn_grid snaps a 4-unit cell frame over the puddle's bounds. It then writes each wet
 * cell's oil depth (-1 where dry) tile by tile, records each wet 8×8 tile with a rectangle trimmed
 * back from walls, and stores noisy ignition distances at every cell corner. fire_front subtracts
 * that distance, interpolated from the corners, from how far the fire has run since burn_start.
 * flame_strength combines the front, the cell depth, a rising burn-away threshold and
 * burn_intensity. heat_at adds the wet-cell checks in front of it.
 */
#include "render/effects/leak_fire.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/effects/leak_hash.h"
#include "render/effects/leak_puddle.h"
#include "render/effects/solid_index.h"

namespace halvrost::leak {

namespace {

constexpr double cell = 4.0;
constexpr std::int32_t tile_cells = 8;
constexpr double max_wall_trim = 32;

// The noisy distance of a point from the ignition point.
double ignition_distance(const Puddle& p, double x, double y) {
    // The noise lies in 0..1, so the straight distance is scaled by 0.75 to 1.25. For example, 40
    // units becomes 30 to 50, which makes the front ragged.
    const double noise = leak_noise(static_cast<float>(x) / 22, static_cast<float>(y) / 22, p.seed ^ 0x77);
    return std::hypot(x - p.ignition_x, y - p.ignition_y) * (0.5 * noise + 0.75);
}

bool overlaps_strictly(const BurnGrid::Rect& r, const Solid& s) {
    // Rectangles that only touch a wall's edge do not count as overlapping.
    return r.x_min < s.x_max && r.x_max > s.x_min && r.y_min < s.y_max && r.y_max > s.y_min;
}

// Cuts the rectangle back to the side of the wall that costs it least, when that is under 32.
void trim_by_wall(BurnGrid::Rect& r, const Solid& s) {
    // Each cut keeps the part of the rectangle on one side of the wall, and costs the width or
    // height removed. A cut applies only if the rectangle sticks out past that side.
    struct Cut {
        double amount;
        double* side;
        double value;
    };
    const Cut cuts[] = {
        {r.x_min < s.x_min ? r.x_max - s.x_min : -1, &r.x_max, static_cast<double>(s.x_min)},
        {r.x_max > s.x_max ? s.x_max - r.x_min : -1, &r.x_min, static_cast<double>(s.x_max)},
        {r.y_min < s.y_min ? r.y_max - s.y_min : -1, &r.y_max, static_cast<double>(s.y_min)},
        {r.y_max > s.y_max ? s.y_max - r.y_min : -1, &r.y_min, static_cast<double>(s.y_max)},
    };
    // The cheapest cut wins. For example, with the rectangle at x 0..32 and the wall at x 28..60,
    // the left cut costs 4 and sets x_max to 28. A wall covering the whole rectangle offers no cut
    // and leaves it unchanged.
    const Cut* best = nullptr;
    for (const Cut& c : cuts)
        if (c.amount >= 0 && (!best || c.amount < best->amount)) best = &c;
    if (best && best->amount < max_wall_trim) *best->side = best->value;
}

// The wet cells of one tile get their depth; a tile with any is appended with its rectangle.
void wet_tile(const Solids& solids, const SolidIndex& floors, Puddle& p, std::int32_t c0, std::int32_t r0) {
    BurnGrid& g = p.burn;
    // The bounds start inverted, so a max_col still at -1 after the loop means the tile has no wet
    // cell.
    std::int32_t min_col = c0 + tile_cells, min_row = r0 + tile_cells, max_col = -1, max_row = -1;
    // The loops clip to the grid edge, so the last tiles in a row or column may be partial.
    for (std::int32_t row = r0; row < std::min(r0 + tile_cells, g.frame.height); ++row) {
        for (std::int32_t col = c0; col < std::min(c0 + tile_cells, g.frame.width); ++col) {
            const double x = g.frame.x + cell * (col + 0.5);
            const double y = g.frame.y + cell * (row + 0.5);
            // Cells are sampled at their centres. A leak value below 1, or no floor on the
            // puddle's level, leaves the cell dry (-1). Otherwise the depth is (j − 1)/2 clamped
            // to 0..1, so j = 2 gives 0.5 and j ≥ 3 gives 1.
            const double j = sample(p, x, y);
            if (j < 1 || !floors.floor_at(x, y, p.level)) continue;
            g.depths[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.frame.width) + col] =
                static_cast<float>(std::clamp((j - 1) / 2, 0.0, 1.0));
            min_col = std::min(min_col, col);
            max_col = std::max(max_col, col);
            min_row = std::min(min_row, row);
            max_row = std::max(max_row, row);
        }
    }
    if (max_col < 0) return;
    // The rectangle spans from the left edge of the first wet cell to the right edge of the last
    // one. For example, columns 2 to 5 give frame.x+8 to frame.x+24.
    BurnGrid::Rect rect{g.frame.x + cell * min_col, g.frame.y + cell * min_row, g.frame.x + cell * max_col + cell,
                        g.frame.y + cell * max_row + cell};
    for (const Solid& s : solids)
        if (is_wall(s, p.level) && overlaps_strictly(rect, s)) trim_by_wall(rect, s);
    // tiles and rects are pushed together, so the same index refers to the same tile in both.
    g.tiles.push_back({c0, r0});
    g.rects.push_back(rect);
}

// The cell of the burn grid under the point, or -1 outside it.
std::int64_t burn_cell(const Puddle& p, double x, double y) {
    const GridFrame& f = p.burn.frame;
    const double col = std::floor((x - f.x) / cell);
    const double row = std::floor((y - f.y) / cell);
    // The negated test also rejects NaN coordinates.
    if (!(col >= 0 && row >= 0 && col < f.width && row < f.height)) return -1;
    return static_cast<std::int64_t>(row) * f.width + static_cast<std::int64_t>(col);
}

double fuel_factor(const Puddle& p) {
    std::size_t counted = 0, trail = 0;
    for (const PuddleNode& n : p.nodes) {
        if (!(n.radius > 0)) continue;
        ++counted;
        trail += n.trail != 0;
    }
    // Nodes with no positive radius are skipped. For example, 4 counted nodes with 2 on the trail
    // give 1 − 0.55·0.5 = 0.725. With no counted nodes, the factor is 1.
    return counted == 0 ? 1.0 : 1 - 0.55 * static_cast<double>(trail) / static_cast<double>(counted);
}

}  // namespace

double largest_radius(const Puddle& p) {
    double r = 0;
    for (const PuddleNode& n : p.nodes) r = std::max(r, n.radius);
    return r;
}

void build_burn_grid(const World& world, Puddle& p) {
    p.fuel_factor = static_cast<float>(fuel_factor(p));
    BurnGrid& g = p.burn;
    // Bounds come from the nodes only while the leak field is empty.
    const Bounds b = p.field.empty() ? node_bounds(p) : p.bounds;
    g.tiles.clear();
    g.rects.clear();
    // For empty bounds, the depths, tiles and rectangles end up empty. The distances are left as
    // they were.
    if (b.empty()) {
        g.depths.clear();
        return;
    }
    // The frame is snapped down to a multiple of 4. For example, x_min 10 gives frame.x 8, and
    // x_max 30 then gives ceil(22/4)+1 = 7 columns.
    g.frame.x = std::floor(b.x_min / cell) * cell;
    g.frame.y = std::floor(b.y_min / cell) * cell;
    g.frame.width = static_cast<std::int32_t>(std::ceil((b.x_max - g.frame.x) / cell)) + 1;
    g.frame.height = static_cast<std::int32_t>(std::ceil((b.y_max - g.frame.y) / cell)) + 1;
    // -1 marks a dry cell. flame_strength and heat_at return 0 for such cells.
    g.depths.assign(static_cast<std::size_t>(g.frame.width) * static_cast<std::size_t>(g.frame.height), -1.0f);
    const Solids solids = collect_solids(world, static_cast<std::int32_t>(b.x_min), static_cast<std::int32_t>(b.y_min),
                                         static_cast<std::int32_t>(b.x_max), static_cast<std::int32_t>(b.y_max));
    const SolidIndex floors(solids);
    for (std::int32_t r0 = 0; r0 < g.frame.height; r0 += tile_cells)
        for (std::int32_t c0 = 0; c0 < g.frame.width; c0 += tile_cells) wet_tile(solids, floors, p, c0, r0);
    // Distances are kept at the (width+1)×(height+1) cell corners, so fire_front can interpolate
    // bilinearly inside any cell.
    const std::size_t corners_x = static_cast<std::size_t>(g.frame.width) + 1;
    g.distances.resize(corners_x * (static_cast<std::size_t>(g.frame.height) + 1));
    for (std::int32_t i = 0; i <= g.frame.height; ++i)
        for (std::int32_t j = 0; j <= g.frame.width; ++j)
            g.distances[static_cast<std::size_t>(i) * corners_x + static_cast<std::size_t>(j)] =
                static_cast<float>(ignition_distance(p, g.frame.x + cell * j, g.frame.y + cell * i));
}

float burn_intensity(double age, double life) {
    // A zero or negative life gives 0, as does any age at or past the life.
    if (life <= 0 || age >= life) return 0;
    const double part = age / life;
    // For example, with life 100: age 10 gives fade 1 and ramp 0.85, so 0.85. Age 80 gives fade
    // 0.5 and ramp 1, so 0.675. The ramp is capped at 1 from age 13, and the result falls toward
    // 0.35 before dropping to 0 at the end of life.
    const double fade = part > 0.6 ? std::max(0.0, 1 - (part - 0.6) / 0.4) : 1.0;
    const double ramp = std::min(age / 20 + 0.35, 1.0);
    return static_cast<float>((0.65 * fade + 0.35) * ramp);
}

double fire_front(const Puddle& p, double x, double y, std::uint32_t tick) {
    // The tick difference is taken in unsigned 32-bit, so it stays right across a wrap of the tick
    // counter.
    const double run = static_cast<double>(tick - p.burn_start) * fire_speed;
    const GridFrame& f = p.burn.frame;
    const double fx = (x - f.x) / cell;
    const double fy = (y - f.y) / cell;
    const double col = std::floor(fx);
    const double row = std::floor(fy);
    const std::size_t corners_x = static_cast<std::size_t>(f.width) + 1;
    // Outside the frame, or when the distances were not built for this frame, the noisy distance
    // is computed directly.
    if (!(col >= 0 && row >= 0 && col < f.width && row < f.height) ||
        p.burn.distances.size() < corners_x * (static_cast<std::size_t>(f.height) + 1))
        return run - ignition_distance(p, x, y);
    const auto i = static_cast<std::size_t>(col);
    const auto j = static_cast<std::size_t>(row);
    const std::vector<float>& d = p.burn.distances;
    const double u = fx - col;
    const double v = fy - row;
    // The corner distances are blended across by u on the upper and lower corner pairs, then
    // between those two by v.
    const double top = d[j * corners_x + i] + (d[j * corners_x + i + 1] - d[j * corners_x + i]) * u;
    const double bottom =
        d[(j + 1) * corners_x + i] + (d[(j + 1) * corners_x + i + 1] - d[(j + 1) * corners_x + i]) * u;
    return run - (top + (bottom - top) * v);
}

double flame_strength(const Puddle& p, double x, double y, std::uint32_t tick, double front) {
    if (front <= 0 || !p.burning || p.burn.depths.empty()) return 0;
    const std::int64_t c = burn_cell(p, x, y);
    if (c < 0 || static_cast<std::size_t>(c) >= p.burn.depths.size()) return 0;
    const double t = p.burn.depths[static_cast<std::size_t>(c)];
    if (t < 0) return 0;
    const double age = static_cast<double>(tick - p.burn_start);
    // q is the burn-away threshold. It rises from 0 at 55% of burn_length to 1 at its end, and
    // cells whose depth is below it have burnt out. For example, at 155 of 200 ticks q = 0.5, so a
    // cell of depth 0.4 is out while one of depth 0.8 still burns.
    const double q = std::max(0.0, (age / p.burn_length - 0.55) / 0.45);
    if (q > t) return 0;
    // The flame reaches full strength 12 units behind the front, about 5 ticks at 2.5 units per
    // tick. Deeper oil burns brighter, and it fades as q nears its depth.
    return (0.4 * t + 0.5) * std::min(front / 12, 1.0) * std::min(8 * (t - q) + 0.25, 1.0) *
           burn_intensity(age, p.burn_length);
}

double heat_at(const Puddle& p, double x, double y, std::uint32_t tick) {
    if (!p.burning || p.burn.depths.empty()) return 0;
    const std::int64_t c = burn_cell(p, x, y);
    // Dry or outside cells return before any noise is computed for the front.
    if (c < 0 || static_cast<std::size_t>(c) >= p.burn.depths.size() || p.burn.depths[static_cast<std::size_t>(c)] < 0)
        return 0;
    return flame_strength(p, x, y, tick, fire_front(p, x, y, tick));
}

}  // namespace halvrost::leak
