/*
 * Builds and reads the oil field of a puddle. add_children draws child nodes from a seed, and
 * place_children sets each child's centre and radius from its parent. rasterise samples the
 * noise-warped metaball field of the counting nodes onto a grid of 4-unit cells. It then gathers
 * the map's solids around that grid and flood-fills from each node over floors of the puddle's
 * level, zeroing every cell at or above 1 that the fill did not reach, and records the wet bounds.
 * sample reads that grid bilinearly and falls back to the direct field when the grid is empty.
 */
#include "render/effects/leak_puddle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gamedata/type_flags.h"
#include "render/effects/barrel_shapes.h"
#include "render/effects/leak_hash.h"
#include "render/effects/solid_index.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost::leak {

namespace {

// Side of one grid cell in world units; grid origins, row steps and every cell-to-world conversion
// below use it.
constexpr double cell = 4.0;
// Items carrying any of these flags are skipped by collect_solids.
constexpr std::uint32_t unsolid_item_flags = item_flag::contained | item_flag::invisible | item_flag::held;
// Shapes with any of these flags are skipped by collect_solids.
constexpr std::uint32_t unsolid_shape_flags = 0x10800;
// Upper limit on the square rings seed_node searches; a node of radius 40 would ask for 40 / 4 =
// 10 rings and gets 8.
constexpr int max_seed_rings = 8;

// The box is closed: a point on an edge counts as inside.
bool contains(const Solid& s, double x, double y) {
    return x >= s.x_min && x <= s.x_max && y >= s.y_min && y <= s.y_max;
}

// The parametric interval of the segment inside the slab [lo, hi] of one axis, narrowed into
// [t0, t1]; false when the segment misses the slab.
bool clip_slab(double from, double delta, double lo, double hi, double& t0, double& t1) {
    // A segment parallel to this axis has no crossing parameter, so it lies within the slab for
    // every t or for none, and t0 and t1 stay unchanged.
    if (delta == 0) return from >= lo && from <= hi;
    double a = (lo - from) / delta;
    double b = (hi - from) / delta;
    // A negative delta gives entry after exit; the swap keeps a as the entry. For from 0, delta 10
    // and slab 2..6, the interval is 0.2..0.6.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

// t starts at 0..1, so only the part between the two points counts; the y slab narrows what the x
// slab left, and && skips it once x already misses.
bool segment_crosses(const Solid& s, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1;
    return clip_slab(x0, x1 - x0, s.x_min, s.x_max, t0, t1) && clip_slab(y0, y1 - y0, s.y_min, s.y_max, t0, t1);
}

// Whether the way from the first node to a point passes through a wall of the level that holds
// neither end.
bool walled_off(const Solids& solids, std::int32_t level, double x0, double y0, double x1, double y1) {
    for (const Solid& s : solids) {
        // A wall holding either end is ignored, so a node standing in a wall, or a cell inside
        // one, is never cut off by that wall.
        if (!is_wall(s, level) || contains(s, x0, y0) || contains(s, x1, y1)) continue;
        if (segment_crosses(s, x0, y0, x1, y1)) return true;
    }
    return false;
}

// The field of one puddle, with what does not depend on the point worked out once: the rasteriser
// evaluates it at every grid point.
class FieldSampler {
public:
    // The warp cap is 0.3 of the largest radius, at most 26. With a largest radius of 100 the cap
    // is 26, and a trail node of radius 20 warps by min(6, 26) = 6. Nodes whose radius is 0 or NaN
    // are dropped here.
    explicit FieldSampler(const Puddle& p) : seed_(p.seed) {
        double largest = 0;
        for (const PuddleNode& n : p.nodes) largest = std::max(largest, n.radius);
        const double cap = std::min(0.3 * largest, 26.0);
        for (const PuddleNode& n : p.nodes) {
            if (!(n.radius > 0)) continue;
            nodes_.push_back({n.x, n.y, n.radius * n.radius, n.trail ? std::min(0.3 * n.radius, cap) : cap});
        }
    }

    // A single point goes through row with a count of 1, so both paths give the same value.
    double operator()(double x, double y) const {
        double value = 0;
        row(x, y, 1, &value);
        return value;
    }

    // The field at `count` points from (x, y) on in steps of 4 along x. Points go through the node
    // sum in batches, each point's sum in node order, so that the sums run side by side.
    template <typename Out>
    void row(double x, double y, std::int32_t count, Out* out) const {
        // The arrays are zero-initialised, so the unused slots of a short last batch do no harm;
        // only the first n are written out.
        constexpr std::int32_t batch = 4;
        for (std::int32_t first = 0; first < count; first += batch) {
            const std::int32_t n = std::min(batch, count - first);
            double px[batch] = {}, wx[batch] = {}, wy[batch] = {}, scale[batch] = {}, sum[batch] = {};
            for (std::int32_t k = 0; k < n; ++k) {
                px[k] = x + cell * (first + k);
                const auto fx = static_cast<float>(px[k]);
                const auto fy = static_cast<float>(y);
                // Distinct seeds and offsets give x and y independent warps, each rescaled from
                // 0..1 to -1..1.
                wx[k] = 2.0 * leak_noise(fx / 40, fy / 40, seed_ ^ 0x51) - 1;
                wy[k] = 2.0 * leak_noise(fx / 40 + 13.7f, fy / 40 + 7.1f, seed_ ^ 0x52) - 1;
                // The scale lies between 0.8 and 1.2, which roughens the edge where the field
                // crosses 1.
                scale[k] =
                    0.8 + 0.28 * leak_noise(fx / 9, fy / 9, seed_) + 0.12 * leak_noise(fx / 3.5f, fy / 3.5f, seed_ ^ 3);
            }
            for (const Node& node : nodes_) {
                for (std::int32_t k = 0; k < n; ++k) {
                    const double dx = px[k] + node.warp * wx[k] - node.x;
                    const double dy = y + node.warp * wy[k] - node.y;
                    // Each node adds r² / (d² + 1): r² at its centre and about 1 at its radius (r
                    // 10 at distance 10 gives 100 / 101). The +1 keeps the centre finite.
                    sum[k] += node.square / (dx * dx + dy * dy + 1);
                }
            }
            // Out is float when writing grid rows and double for operator().
            for (std::int32_t k = 0; k < n; ++k) out[first + k] = static_cast<Out>(scale[k] * sum[k]);
        }
    }

private:
    struct Node {
        double x, y;
        double square;  // radius squared
        double warp;    // how far the noise shifts the point for this node
    };
    std::uint32_t seed_;
    // Only nodes with a positive radius, in puddle order.
    std::vector<Node> nodes_;
};

// A refused cell is never tried again, not even by a later node's seeding.
enum FillState : std::uint8_t { unvisited = 0, filled = 1, refused = 2 };

// The flood fill of one rasterisation over the field grid.
struct Fill {
    const Puddle& p;
    const Solids& solids;
    const SolidIndex& floors;
    std::vector<std::uint8_t> state;
    std::vector<std::size_t> queue;

    const GridFrame& g() const { return p.field_frame; }
    // Coordinates are 64-bit and signed, so a neighbour left of column 0 is -1 and fails here
    // instead of wrapping.
    bool inside(std::int64_t col, std::int64_t row) const {
        return col >= 0 && row >= 0 && col < g().width && row < g().height;
    }
    std::size_t index(std::int64_t col, std::int64_t row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(g().width) + static_cast<std::size_t>(col);
    }

    // True when the point was filled now.
    bool try_fill(std::int64_t col, std::int64_t row) {
        if (!inside(col, row)) return false;
        const std::size_t i = index(col, row);
        if (state[i] != unvisited) return false;
        if (p.field[i] >= 1.0f && floors.floor_at(g().x + cell * col, g().y + cell * row, p.level)) {
            state[i] = filled;
            queue.push_back(i);
            return true;
        }
        state[i] = refused;
        return false;
    }

    void seed_node(const PuddleNode& n, bool first, double sx, double sy) {
        // The grid cell nearest the node's centre.
        const std::int64_t cx = std::lround((n.x - g().x) / cell);
        const std::int64_t cy = std::lround((n.y - g().y) / cell);
        // Rings scale with radius / cell and are clamped to 1..8; the min with 1e6 keeps a huge
        // radius from overflowing the cast. A radius of 6 gives 1 ring.
        const int rings = std::clamp(static_cast<int>(std::min(n.radius / cell, 1e6)), 1, max_seed_rings);
        // Ring 0 is the centre cell. The search grows outward and stops at the first ring where
        // any cell was filled.
        for (int k = 0; k <= rings; ++k) {
            bool any = false;
            for (std::int64_t row = cy - k; row <= cy + k; ++row) {
                for (std::int64_t col = cx - k; col <= cx + k; ++col) {
                    // Only cells on the edge of the square of half-side k.
                    if (std::max(std::abs(col - cx), std::abs(row - cy)) != k) continue;
                    // Nodes after the first skip an unvisited cell that a wall separates from the
                    // first node's centre, so a node beyond a wall starts no patch of its own.
                    // inside is tested before index to keep index in range.
                    if (!first && inside(col, row) && state[index(col, row)] == unvisited && !solids.empty() &&
                        walled_off(solids, p.level, sx, sy, g().x + cell * col, g().y + cell * row))
                        continue;
                    // try_fill comes first so it runs for every cell of the ring, not only until
                    // one succeeds.
                    any = try_fill(col, row) || any;
                }
            }
            if (any) break;
        }
    }

    void spread() {
        // The queue grows while this loop runs, so it is walked by index; each cell enters it at
        // most once because try_fill marks it.
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const auto col = static_cast<std::int64_t>(queue[q] % static_cast<std::size_t>(g().width));
            const auto row = static_cast<std::int64_t>(queue[q] / static_cast<std::size_t>(g().width));
            try_fill(col - 1, row);
            try_fill(col + 1, row);
            try_fill(col, row - 1);
            try_fill(col, row + 1);
        }
    }
};

// Example: wet columns 3..5 with g.x 100 give x_min 100 + 12 - 4 = 108 and x_max 100 + 20 + 4 =
// 124. With no wet cell, max_col stays -1 and the bounds are made empty.
void set_wet_bounds(Puddle& p) {
    const GridFrame& g = p.field_frame;
    std::int32_t min_col = g.width, min_row = g.height, max_col = -1, max_row = -1;
    for (std::int32_t row = 0; row < g.height; ++row) {
        for (std::int32_t col = 0; col < g.width; ++col) {
            if (p.field[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width) + col] < 1.0f) continue;
            min_col = std::min(min_col, col);
            max_col = std::max(max_col, col);
            min_row = std::min(min_row, row);
            max_row = std::max(max_row, row);
        }
    }
    p.bounds.x_min = g.x + cell * min_col - cell;
    p.bounds.y_min = g.y + cell * min_row - cell;
    if (max_col < 0) {
        p.bounds.x_max = p.bounds.x_min - 1;
        p.bounds.y_max = p.bounds.y_min - 1;
        return;
    }
    p.bounds.x_max = g.x + cell * max_col + cell;
    p.bounds.y_max = g.y + cell * max_row + cell;
}

}  // namespace

// Child i is hashed from i, salt 9 and seed, so the same seed gives the same children. Its angle
// is spread evenly over base ± spread, its distance is 0.7..1.25 of the parent's radius and its
// radius factor is 0.28..0.55.
void add_children(Puddle& p, std::int32_t parent, int count, double base, double spread, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t h = leak_hash(static_cast<std::uint32_t>(i), 9, seed);
        const double angle = (unit16(h) - 0.5) * 2 * spread + base;
        const double f = unit16_8(h) * 0.55 + 0.7;
        p.nodes.push_back({.parent = parent,
                           .offset_x = std::cos(angle) * f,
                           .offset_y = std::sin(angle) * f,
                           .radius_factor = unit16(fmix32(h + 0x9E3779B9u)) * 0.27 + 0.28});
    }
}

void place_children(Puddle& p) {
    // Children are placed in list order, so a parent listed earlier is already placed. A child
    // with an out-of-range parent keeps its old centre and radius.
    for (PuddleNode& n : p.nodes) {
        if (n.parent < 0 || static_cast<std::size_t>(n.parent) >= p.nodes.size()) continue;
        const PuddleNode& parent = p.nodes[static_cast<std::size_t>(n.parent)];
        n.radius = parent.radius * n.radius_factor;
        n.x = parent.x + parent.radius * n.offset_x;
        n.y = parent.y + parent.radius * n.offset_y;
    }
}

// Builds a sampler on every call; rasterise builds one for the whole grid.
double field_at(const Puddle& p, double x, double y) { return FieldSampler(p)(x, y); }

double sample(const Puddle& p, double x, double y) {
    if (p.field.empty()) return field_at(p, x, y);
    const GridFrame& g = p.field_frame;
    const double fx = (x - g.x) / cell;
    const double fy = (y - g.y) / cell;
    const double fi = std::floor(fx);
    const double fj = std::floor(fy);
    // The cell and its right and lower neighbours must lie in the grid; anything else, NaN
    // included, reads 0. For g.x 0, x 10 gives fx 2.5, i 2 and u 0.5.
    if (!(fi >= 0 && fj >= 0 && fi + 1 < g.width && fj + 1 < g.height)) return 0;
    const auto i = static_cast<std::size_t>(fi);
    const auto j = static_cast<std::size_t>(fj);
    const auto w = static_cast<std::size_t>(g.width);
    const double u = fx - fi;
    const double v = fy - fj;
    const double top = p.field[j * w + i] + (p.field[j * w + i + 1] - p.field[j * w + i]) * u;
    const double bottom = p.field[(j + 1) * w + i] + (p.field[(j + 1) * w + i + 1] - p.field[(j + 1) * w + i]) * u;
    return top + (bottom - top) * v;
}

Bounds node_bounds(const Puddle& p) {
    double squares = 0;
    for (const PuddleNode& n : p.nodes) squares += n.radius * n.radius;
    // The margin grows with the combined radius, and 26 matches the largest warp. Two nodes of
    // radius 10 give sqrt(240) + 28, about 43.5.
    const double m = std::sqrt(1.2 * squares) + 2 + 26;
    Bounds b;
    bool any = false;
    for (const PuddleNode& n : p.nodes) {
        if (!(n.radius > 0)) continue;
        // The first counting node starts the box; the min and max after it leave it unchanged.
        if (!any) b = {n.x - m, n.y - m, n.x + m, n.y + m};
        b = {std::min(b.x_min, n.x - m), std::min(b.y_min, n.y - m), std::max(b.x_max, n.x + m),
             std::max(b.y_max, n.y + m)};
        any = true;
    }
    return any ? b : Bounds{};
}

Solids collect_solids(const World& world, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    Solids solids;
    // Items up to 256 beyond the rectangle are gathered.
    for (std::uint16_t id : world.items_in_area(x0 - 256, y0 - 256, x1 + 256, y1 + 256)) {
        const Item* item = world.find_item(id);
        if (!item || is_npc_id(id) || item->parent != 0 || item->parked || item->effect) continue;
        if (is_barrel(item->shape) || (item->flags & unsolid_item_flags) != 0) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        if (!info || (info->flags & unsolid_shape_flags) != 0) continue;
        // A flipped item swaps its x and y footprints. Footprint 2 x 1 x 3 at (100, 50, 0) gives x
        // 68..100, y 34..50 and z 0..24.
        const bool flipped = item->has(item_flag::flipped);
        const std::int32_t fx = flipped ? info->footprint_y : info->footprint_x;
        const std::int32_t fy = flipped ? info->footprint_x : info->footprint_y;
        solids.push_back({.id = id,
                          .x_min = item->x - 16 * fx,
                          .x_max = item->x,
                          .y_min = item->y - 16 * fy,
                          .y_max = item->y,
                          .z_min = item->z,
                          .z_max = item->z + 8 * info->footprint_z});
    }
    return solids;
}

bool floor_at(const Solids& solids, double x, double y, std::int32_t level) {
    // Points are rounded first, so a point 0.4 outside an edge still counts as on it.
    const double xi = std::round(x);
    const double yi = std::round(y);
    bool found = false;
    for (const Solid& s : solids) {
        if (!contains(s, xi, yi)) continue;
        // A wall of the level under the point outweighs any floor, whatever their order.
        if (is_wall(s, level)) return false;
        if (is_floor(s, level)) found = true;
    }
    return found;
}

void rasterise(const World& world, Puddle& p, std::uint32_t tick) {
    // The tick is stamped and the dirty mark is cleared even when the grid ends up empty.
    p.raster_tick = tick;
    p.dirty = false;
    const Bounds b = node_bounds(p);
    if (b.empty()) {
        // An empty field makes sample fall back to field_at.
        p.field.clear();
        return;
    }
    GridFrame& g = p.field_frame;
    // The origin is snapped down to a multiple of 4, and two extra cells give the bilinear read
    // its far neighbours. b.x_min -13 and b.x_max 30 give g.x -16 and width ceil(46 / 4) + 2 = 14.
    g.x = std::floor(b.x_min / cell) * cell;
    g.y = std::floor(b.y_min / cell) * cell;
    g.width = static_cast<std::int32_t>(std::ceil((b.x_max - g.x) / cell)) + 2;
    g.height = static_cast<std::int32_t>(std::ceil((b.y_max - g.y) / cell)) + 2;
    p.field.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    const FieldSampler field(p);
    for (std::int32_t i = 0; i < g.height; ++i)
        field.row(g.x, g.y + cell * i, g.width,
                  &p.field[static_cast<std::size_t>(i) * static_cast<std::size_t>(g.width)]);

    const Solids solids = collect_solids(world, static_cast<std::int32_t>(g.x), static_cast<std::int32_t>(g.y),
                                         static_cast<std::int32_t>(g.x + cell * g.width),
                                         static_cast<std::int32_t>(g.y + cell * g.height));
    const SolidIndex floors(solids);
    Fill fill{.p = p,
              .solids = solids,
              .floors = floors,
              .state = std::vector<std::uint8_t>(p.field.size(), unvisited),
              .queue = {}};
    // The first counting node is the point every later node's seeding is checked against for
    // walls.
    const PuddleNode* first = nullptr;
    for (const PuddleNode& n : p.nodes) {
        if (!(n.radius > 0)) continue;
        if (!first) first = &n;
        fill.seed_node(n, first == &n, first->x, first->y);
    }
    fill.spread();
    // Cells below 1 keep their value, so sample still fades at the edge; only unreached wet cells
    // are cleared.
    for (std::size_t i = 0; i < p.field.size(); ++i)
        if (p.field[i] >= 1.0f && fill.state[i] != filled) p.field[i] = 0;
    set_wet_bounds(p);
}

}  // namespace halvrost::leak
