// Barrels of the barrel leaks: holes from plain shots, leaking by the square-root law, trails of
// moved barrels, pools under the holes, and bursts that spill the rest and throw burning drops.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "gamedata/type_flags.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/barrel_shapes.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_puddle.h"
#include "render/effects/shot_impact_class.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Worked example: with 16 units of oil above a hole the loss is 0.006 × 4 = 0.024 per tick.
constexpr double leak_rate = 0.006;        // oil lost per tick per square root of the head
constexpr std::uint32_t start_delay = 6;   // a hole starts flowing this long after it opens
constexpr std::uint32_t move_settle = 16;  // moving ends this long after the last change
// Distance along the barrel's path between two trail nodes; leftover distance below a step carries
// over to the next tick.
constexpr double trail_step = 6;
// Once a puddle holds this many trail nodes, pool_for starts a fresh puddle for the trail.
constexpr std::size_t max_trail_nodes = 64;
// Only the newest puddles left behind at other floor levels are kept, and these are the ones a
// burst ignites.
constexpr std::size_t max_fed_puddles = 8;
// A burst throws between 12 and 32 drops, with the extra 20 scaled by how full the barrel is.
constexpr std::size_t max_drops_per_burst_extra = 20;
constexpr std::size_t min_drops_per_burst = 12;
constexpr double two_pi = 2 * std::numbers::pi;
// Diagonal fallback direction for a hole that lies within 1 unit of the barrel's centre, where no
// direction can be derived.
constexpr double root_half = 0.70710678118654752440;

// Exploding barrels get no new holes, and step_barrels bursts their records.
bool exploding(const Item& item) { return item.has(item_flag::exploding_low); }

double distance(double x, double y) { return std::sqrt(x * x + y * y); }

// The highest floor top under the barrel's centre from 256 below to 2 above its z; its z without.
std::int32_t floor_z(const World& world, const leak::Barrel& b) {
    // The centre is truncated to whole units, and the query box is that single point.
    const auto px = static_cast<std::int32_t>(b.centre_x());
    const auto py = static_cast<std::int32_t>(b.centre_y());
    std::int32_t best = b.z;
    bool found = false;
    for (const leak::Solid& s : leak::collect_solids(world, px, py, px, py)) {
        // The solids are rechecked against the point, so any solid outside it that comes back is
        // ignored.
        if (px < s.x_min || px > s.x_max || py < s.y_min || py > s.y_max) continue;
        if (s.z_max < b.z - 256 || s.z_max > b.z + 2) continue;
        if (!found || s.z_max > best) best = s.z_max;
        found = true;
    }
    return best;
}

// Footprints are counted in 16-unit tiles across and 8-unit steps up, and a flipped item swaps its
// x and y. Cylinders take half their smaller side as radius, and other barrels take half their
// height. Oil is a fill height in the same units and starts at 90%, so footprint_z 4 gives a
// height of 32 and 28.8 oil.
leak::Barrel make_barrel(const World& world, const Item& item, const ShapeInfo& info) {
    leak::Barrel b{.id = item.id, .shape = item.shape, .frame = item.frame, .x = item.x, .y = item.y, .z = item.z};
    const bool flipped = item.has(item_flag::flipped);
    b.size_x = 16.0 * (flipped ? info.footprint_y : info.footprint_x);
    b.size_y = 16.0 * (flipped ? info.footprint_x : info.footprint_y);
    b.height = 8.0 * info.footprint_z;
    b.radius = item.shape == leak::cylinder_barrel ? std::min(b.size_x, b.size_y) / 2 : b.height / 2;
    b.oil = 0.9 * b.height;
    b.floor_level = floor_z(world, b);
    return b;
}

// Erasing the front drops the oldest entry, so the list never grows past cap.
template <typename T>
void push_capped(std::vector<T>& list, T value, std::size_t cap) {
    if (list.size() >= cap) list.erase(list.begin());
    list.push_back(std::move(value));
}

// Node indices point into the current pool puddle, and -1 makes feed_pool skip the hole. Callers
// use this when the barrel starts moving or switches to a new puddle, where the old indices would
// be stale. The pooled volume restarts at zero.
void forget_pool_nodes(leak::Barrel& b) {
    for (leak::Hole& hole : b.holes) {
        hole.pool_node = hole.spread_node = -1;
        hole.pooled = 0;
    }
}

// The barrel occupies x from b.x - size_x to b.x, and likewise for y, so the item's x and y are
// its far corner.
leak::Hole make_hole(const leak::Barrel& b, std::int32_t hx, std::int32_t hy, std::int32_t hz) {
    leak::Hole hole;
    double px = 0, py = 0;
    const double cx = b.centre_x();
    const double cy = b.centre_y();
    // On a cylinder the hole sits on the rim, along the line from the centre to the hit point.
    if (b.shape == leak::cylinder_barrel) {
        const double dx = hx - cx, dy = hy - cy, len = distance(dx, dy);
        hole.dir_x = len < 1 ? root_half : dx / len;
        hole.dir_y = len < 1 ? root_half : dy / len;
        px = cx + hole.dir_x * b.radius;
        py = cy + hole.dir_y * b.radius;
        hole.front = hole.dir_x + hole.dir_y > 0.1;
    } else {
        // On other shapes the hit point is clamped into the footprint, and the hole counts as
        // front if it lies within 4 units of the x or y far edge.
        px = std::clamp<double>(hx, b.x - b.size_x, b.x);
        py = std::clamp<double>(hy, b.y - b.size_y, b.y);
        const double dx = px - cx, dy = py - cy, len = distance(dx, dy);
        hole.dir_x = len < 1 ? root_half : dx / len;
        hole.dir_y = len < 1 ? root_half : dy / len;
        hole.front = px >= b.x - 4 || py >= b.y - 4;
    }
    hole.offset_x = px - b.x;
    hole.offset_y = py - b.y;
    // A hit at or above the top row puts the hole at the full height; other hits clamp to
    // 1..height-1 above the base. For height 32 at z 0: hz 40 gives 32, hz -5 gives 1, hz 10 gives
    // 10. Oil starts at 0.9 of the height, so a hole at the top gets no head unless a moving
    // non-cylinder measures from its base.
    hole.height = hz >= b.z + b.height - 1 ? b.height : std::clamp<double>(hz - b.z, 1, b.height - 1);
    return hole;
}

}  // namespace

// Plain barrels hit by impact class 0 take three fifths of the damage, at least 1: 10 becomes 6,
// and 1 becomes 0, which is raised to 1. Every other case is returned unchanged.
std::int32_t barrel_damage_scale(std::uint16_t shape, std::int32_t damage, std::int32_t weapon_type) {
    if (!leak::is_plain_barrel(shape) || shot_impact_class(weapon_type) != 0) return damage;
    return std::max(1, damage * 3 / 5);
}

void BarrelLeaks::hit(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z,
                      std::int32_t weapon_type, std::uint32_t tick) {
    check_map(world);
    // Class 0 shots pierce and open a hole, while every other class is handed to ignite_by_shot
    // instead.
    const std::int32_t impact = shot_impact_class(weapon_type);
    if (impact == 0)
        open_hole(world, item, x, y, z, tick);
    else
        ignite_by_shot(world, {.x = x, .y = y, .z = z, .weapon_type = weapon_type, .tick = tick}, impact);
}

void BarrelLeaks::open_hole(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z,
                            std::uint32_t tick) {
    const Item* found = world.find_item(item);
    if (!found || !leak::is_barrel(found->shape) || exploding(*found)) return;
    const ShapeInfo* info = world.shape_info(found->shape);
    if (!info) return;
    // A record matches only on both id and shape, so a reused id with another shape gets a new
    // record.
    auto it = std::find_if(barrels_.begin(), barrels_.end(),
                           [&](const Barrel& b) { return b.id == item && b.shape == found->shape; });
    if (it == barrels_.end()) {
        // When max_barrels records already exist, the oldest record is dropped to make room.
        push_capped(barrels_, make_barrel(world, *found, *info), max_barrels);
        it = barrels_.end() - 1;
    }
    Barrel& b = *it;
    // The record stays tracked even when no hole is added here.
    if (b.holes.size() >= max_holes || b.height <= 2 || b.size_x <= 0 || b.size_y <= 0) return;
    Hole hole = make_hole(b, x, y, z);
    hole.open_tick = tick;
    // The per-hole seed drives this hole's pool children and its trail noise.
    hole.seed = next_random(random_);
    b.holes.push_back(hole);
}

// Bursts the barrel at once. A tracked record is taken out of barrels_ first, so its remaining
// oil, holes and pool go into the burst. An untracked barrel bursts as a fresh record at 90% oil.
void BarrelLeaks::note_barrel(const World& world, std::uint16_t item, std::uint32_t tick) {
    check_map(world);
    const Item* found = world.find_item(item);
    if (!found || !leak::is_barrel(found->shape)) return;
    const ShapeInfo* info = world.shape_info(found->shape);
    if (!info) return;
    const auto it = std::find_if(barrels_.begin(), barrels_.end(),
                                 [&](const Barrel& b) { return b.id == item && b.shape == found->shape; });
    if (it == barrels_.end()) {
        burst(world, make_barrel(world, *found, *info), tick);
        return;
    }
    Barrel b = std::move(*it);
    barrels_.erase(it);
    burst(world, std::move(b), tick);
}

void BarrelLeaks::step_barrels(const World& world, std::uint32_t t) {
    // The index only advances for kept records, because erase shifts the next record into slot i.
    for (std::size_t i = 0; i < barrels_.size();) {
        const Item* item = world.find_item(barrels_[i].id);
        if (!item || item->shape != barrels_[i].shape || exploding(*item)) {
            // Move the record out first: bursting appends puddles and drops.
            Barrel b = std::move(barrels_[i]);
            barrels_.erase(barrels_.begin() + static_cast<std::ptrdiff_t>(i));
            burst(world, std::move(b), t);
            continue;
        }
        step_barrel(world, barrels_[i], t);
        ++i;
    }
}

// The record's x, y and z still hold last tick's values on entry and are compared against the item
// before being overwritten.
void BarrelLeaks::step_barrel(const World& world, Barrel& b, std::uint32_t t) {
    // step_barrels has already checked that the item exists, so it is not checked again here.
    const Item& item = *world.find_item(b.id);
    // Only horizontal motion counts as moving; a z change only refreshes the floor level.
    const bool moved = item.x != b.x || item.y != b.y;
    if (moved) {
        if (!b.moving) {
            b.moving = true;
            // The trail starts from the centre at the old position, because b.x and b.y are only
            // updated further down.
            b.trail_start_x = b.centre_x();
            b.trail_start_y = b.centre_y();
            forget_pool_nodes(b);
        }
        b.last_move_tick = t;
    }
    const bool changed = moved || item.z != b.z;
    b.x = item.x;
    b.y = item.y;
    b.z = item.z;
    b.frame = item.frame;
    if (changed) b.floor_level = floor_z(world, b);
    // Moving ends 16 ticks after the last change. At that point every flowing hole that is still
    // below the oil surface opens a new pool.
    if (b.moving && t - b.last_move_tick >= move_settle) {
        b.moving = false;
        for (Hole& hole : b.holes)
            if (hole.flowing && b.oil > hole.height) start_pool(b, hole);
    }
    for (Hole& hole : b.holes) {
        hole.flow = 0;
        // A hole starts flowing 6 ticks after it opens, and only then starts a pool, provided the
        // barrel is still and the oil is above the hole.
        if (!hole.flowing && t - hole.open_tick >= start_delay) {
            hole.flowing = 1;
            if (b.oil > hole.height && !b.moving) start_pool(b, hole);
        }
        if (!hole.flowing) continue;
        // A moving non-cylinder barrel drains from its base, so even a hole above the oil spills
        // while it moves.
        const double base = b.moving && b.shape != leak::cylinder_barrel ? 0 : hole.height;
        const double head = b.oil - base;
        if (!(head > 0)) continue;
        // The loss is capped at the head, so a still barrel's oil never falls below the hole. With
        // oil 28.8 over a hole at 12.8, the head is 16 and 0.024 leaves.
        const double q = std::min(leak_rate * std::sqrt(head), head);
        b.oil -= q;
        (b.moving ? hole.flow : hole.pooled) += q;
    }
    if (b.moving) lay_trail(b);
    feed_pool(b);
}

// Node radii are recomputed from each hole's total pooled volume: r = 0.8·√(size_x·size_y/π ·
// pooled/0.45), capped at 220. For a 32×32 barrel with 1 pooled this gives √724 × 0.8 ≈ 21.5, and
// the spread node gets 0.55·r ≈ 11.8. Setting dirty lets prepare_frame rasterise the puddle again.
void BarrelLeaks::feed_pool(Barrel& b) {
    Puddle* p = find_puddle(b.pool_id);
    if (!p) return;
    for (const Hole& hole : b.holes) {
        if (hole.pool_node < 0 || hole.spread_node < 0) continue;
        // The spread node is pushed after the pool node, so checking its index covers both.
        if (static_cast<std::size_t>(hole.spread_node) >= p->nodes.size()) continue;
        const double r = std::min(0.8 * std::sqrt(b.size_x * b.size_y / std::numbers::pi * hole.pooled / 0.45), 220.0);
        p->nodes[static_cast<std::size_t>(hole.pool_node)].radius = r;
        p->nodes[static_cast<std::size_t>(hole.spread_node)].radius = std::min(0.55 * r, 90.0);
    }
    leak::place_children(*p);
    p->dirty = true;
}

// The pool lands where the jet hits the floor. v = 0.65·√(head), and when v ≥ 0.5 the reach is
// v·√(8·drop), where drop is the hole's height above the floor. A head of 16 gives v = 2.6, and a
// drop of 12.8 gives about 26.3. The spread node stays 3 units out from the hole.
void BarrelLeaks::start_pool(Barrel& b, Hole& hole) {
    Puddle& p = pool_for(b, false);
    const double v = 0.65 * std::sqrt(std::max(b.oil - hole.height, 0.0));
    double jet = 1;
    if (v >= 0.5) jet = v * std::sqrt(8 * std::max(b.z + hole.height - b.floor_level, 0.0));
    const double bx = b.x + hole.offset_x;
    const double by = b.y + hole.offset_y;
    hole.pooled = 0;
    // The indices are read before each push_back, so they name the nodes just appended.
    hole.pool_node = static_cast<std::int32_t>(p.nodes.size());
    p.nodes.push_back({.x = bx + hole.dir_x * (jet + 2), .y = by + hole.dir_y * (jet + 2)});
    hole.spread_node = static_cast<std::int32_t>(p.nodes.size());
    p.nodes.push_back({.x = bx + 3 * hole.dir_x, .y = by + 3 * hole.dir_y});
    leak::add_children(p, hole.pool_node, 3, std::atan2(hole.dir_y, hole.dir_x), 1.7, hole.seed);
}

// The current puddle is reused only if it is not burnt out and lies within 2 of the floor level.
// For trails it must also be neither burning nor already holding 64 trail nodes. A non-burning
// puddle left at another level is remembered so that a later burst ignites it.
BarrelLeaks::Puddle& BarrelLeaks::pool_for(Barrel& b, bool trail) {
    if (Puddle* p = find_puddle(b.pool_id); p && !p->burnt_out) {
        const bool near = std::abs(p->level - b.floor_level) <= 2;
        const bool full =
            trail && static_cast<std::size_t>(std::count_if(p->nodes.begin(), p->nodes.end(), [](const PuddleNode& n) {
                         return n.trail != 0;
                     })) >= max_trail_nodes;
        if (near && !(trail && (full || p->burning))) return *p;
        if (!near && !p->burning) push_capped(b.fed_puddles, b.pool_id, max_fed_puddles);
    }
    Puddle& fresh = new_puddle(b.floor_level);
    b.pool_id = static_cast<std::int32_t>(fresh.id);
    // A new puddle invalidates the hole node indices, which point into the previous one.
    forget_pool_nodes(b);
    return fresh;
}

// trail_start marks the last point a node was laid. With no flowing hole, or with the barrel more
// than 2 above its floor, the mark jumps to the centre so no trail bridges the gap.
void BarrelLeaks::lay_trail(Barrel& b) {
    const double cx = b.centre_x(), cy = b.centre_y();
    const double dx = cx - b.trail_start_x, dy = cy - b.trail_start_y;
    const double length = distance(dx, dy);
    const bool flows = std::any_of(b.holes.begin(), b.holes.end(), [](const Hole& h) { return h.flow > 0; });
    if (!flows || b.floor_level + 2 < b.z) {
        b.trail_start_x = cx;
        b.trail_start_y = cy;
        return;
    }
    if (length < trail_step) return;
    // A 20-unit move lays 3 nodes and advances the mark by 18, leaving 2 for the next tick.
    const auto steps = static_cast<int>(length / trail_step);
    const double ux = dx / length, uy = dy / length;
    for (int i = 1; i <= steps; ++i) {
        // s is the cumulative distance along the whole trail, which keeps the noise pattern
        // continuous across ticks.
        const double s = b.trail_length + trail_step * i;
        const double px = b.trail_start_x + dx * trail_step * i / length;
        const double py = b.trail_start_y + dy * trail_step * i / length;
        for (const Hole& hole : b.holes) {
            if (!(hole.flow > 0)) continue;
            const double hx = b.x + hole.offset_x, hy = b.y + hole.offset_y;
            double base_x = 0, base_y = 0;
            if (b.shape == leak::cylinder_barrel) {
                base_x = hx + 3 * hole.dir_x - cx;
                base_y = hy + 3 * hole.dir_y - cy;
            } else {
                // Boxes offset the trail only along their longer side, and square ones not at all.
                base_x = b.size_y < b.size_x ? hx - cx : 0;
                base_y = b.size_y > b.size_x ? hy - cy : 0;
            }
            // The node radius grows with flow, from 3 to 4.5: a flow of 0.024 gives 3.7.
            const double e = std::clamp(hole.flow * 50 + 2.5, 3.0, 4.5);
            const double a = leak_noise(static_cast<float>(s / 120), 0.5f, hole.seed);
            const std::uint32_t h = leak_hash(static_cast<std::uint32_t>(s), 0x11, hole.seed);
            // The side-to-side wobble is up to ±14 from the noise plus ±1.5 jitter, applied along
            // the perpendicular (-uy, ux).
            const double lateral = (2 * a - 1) * 14 + ((h >> 16) / 65535.0 - 0.5) * 3;
            double factor = unit16(h) * 0.5 + 0.75;
            bool splat = false;
            if (b.shape != leak::cylinder_barrel) {
                const double n = leak_noise(static_cast<float>(s / 150), 3.5f, hole.seed ^ 0x5A);
                const double f =
                    std::cos(two_pi * (unit16_8(hole.seed) + s / (two_pi * std::max(4.0, b.radius)) + 0.3 * n));
                splat = f > 0.97;
                factor *= 0.9 * std::max(f, 0.0) + 0.5;
            }
            // Called for every node, so a long trail can switch to a fresh puddle partway through.
            Puddle& p = pool_for(b, true);
            const double nx = px + base_x + lateral * -uy;
            const double ny = py + base_y + lateral * ux;
            p.nodes.push_back({.x = nx, .y = ny, .radius = factor * e, .trail = 1});
            if (splat) {
                const double side = (unit16_8(h) - 0.5) * 10;
                p.nodes.push_back({.x = nx + 3 * ux - uy * side,
                                   .y = ny + 3 * uy + ux * side,
                                   .radius = (unit16(h >> 4) * 0.7 + 1.5) * e,
                                   .trail = 1});
            }
            p.dirty = true;
        }
    }
    b.trail_length += trail_step * steps;
    b.trail_start_x += dx * trail_step * steps / length;
    b.trail_start_y += dy * trail_step * steps / length;
}

// The barrel is taken by value because callers have already removed it from barrels_. A current
// pool at another level joins the fed list to be ignited, and a burnt-out one is dropped; either
// way the spill goes into a new puddle at the floor.
void BarrelLeaks::burst(const World& world, Barrel b, std::uint32_t tick) {
    std::vector<std::int32_t> fed = b.fed_puddles;
    Puddle* pool = puddles_.empty() ? nullptr : find_puddle(b.pool_id);
    if (pool && !pool->burnt_out && std::abs(pool->level - b.floor_level) > 2) {
        fed.push_back(b.pool_id);
        pool = nullptr;
    } else if (pool && pool->burnt_out) {
        pool = nullptr;
    }
    if (!pool) pool = &new_puddle(b.floor_level);
    Puddle& p = *pool;
    const std::uint32_t e = leak_hash(b.id, tick, p.seed);
    const double cx = b.centre_x(), cy = b.centre_y();
    const double area = b.size_x * b.size_y / std::numbers::pi;
    if (b.oil > 1) {
        // The spill radius is min(0.6·√(oil·area·0.2/0.45), 160). For oil 28.8 and area 326 this
        // is 0.6·√4173 ≈ 38.8. The node starts unchanged, and the growth entry together with
        // grow_pools carries it toward that radius.
        const double r = std::min(0.6 * std::sqrt(b.oil * area * 0.2 / 0.45), 160.0);
        const auto root = static_cast<std::int64_t>(p.nodes.size());
        p.nodes.push_back({.x = cx, .y = cy, .radius = r});
        leak::add_children(p, static_cast<std::int32_t>(root), 4, 0, std::numbers::pi, e);
        leak::place_children(p);
        ignite(world, p, cx, cy, tick);
        growth_.push_back(
            {.puddle_id = static_cast<std::int32_t>(p.id), .node = root, .target_radius = r, .start_tick = tick});
        grow_pools(world, tick);
    } else {
        ignite(world, p, cx, cy, tick);
    }
    // Each fed puddle that can still burn is lit at its node nearest the barrel's centre.
    for (std::int32_t id : fed) {
        Puddle* other = find_puddle(id);
        if (!other || other->burning || other->burnt_out || other->nodes.empty()) continue;
        const PuddleNode* nearest = &other->nodes.front();
        for (const PuddleNode& n : other->nodes)
            if (distance(n.x - cx, n.y - cy) < distance(nearest->x - cx, nearest->y - cy)) nearest = &n;
        ignite(world, *other, nearest->x, nearest->y, tick);
    }
    if (b.height > 0) throw_drops(world, b, e, tick);
}

void BarrelLeaks::throw_drops(const World& world, const Barrel& b, std::uint32_t e, std::uint32_t tick) {
    const double cx = b.centre_x(), cy = b.centre_y();
    // Solids within 320 units are collected once and shared by all of this burst's drops.
    const auto solids = std::make_shared<const leak::Solids>(
        leak::collect_solids(world, static_cast<std::int32_t>(cx) - 320, static_cast<std::int32_t>(cy) - 320,
                             static_cast<std::int32_t>(cx) + 320, static_cast<std::int32_t>(cy) + 320));
    // A barrel with oil 28.8 and height 32 is 0.9 full, so it throws 12 + 18 = 30 drops.
    const std::size_t n = min_drops_per_burst +
                          static_cast<std::size_t>(max_drops_per_burst_extra * std::clamp(b.oil / b.height, 0.0, 1.0));
    std::vector<double> sizes(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sizes[i] = unit16(mix_salt(leak_hash(static_cast<std::uint32_t>(i), 0x1F, e), 0xE5FB52CCu)) * 0.9 + 0.5;
        sum += sizes[i] * sizes[i];
    }
    // The volume is split in proportion to each drop's size squared, so the shares add up to 0.35
    // of the oil times the area.
    const double volume = b.oil > 1 ? 0.35 * b.oil * b.size_x * b.size_y / std::numbers::pi : 0;
    const double a0 = unit16(mix_salt(e, 0x70175E56u)) * two_pi;
    for (std::size_t i = 0; i < n; ++i) {
        // This is the same hash as the size loop, so h stays paired with sizes[i].
        const std::uint32_t h = leak_hash(static_cast<std::uint32_t>(i), 0x1F, e);
        // The drops are spread evenly around the circle, each jittered by up to 0.4 of its slot,
        // and the whole ring is turned by a0.
        const double angle = ((unit16(h) - 0.5) * 0.8 + static_cast<double>(i)) * two_pi / static_cast<double>(n) + a0;
        const double speed = unit16_8(h) * 4.4 + 1.2;
        push_capped(drops_,
                    Drop{.x = cx,
                         .y = cy,
                         .z = b.z + 0.6 * b.height,
                         .vx = std::cos(angle) * speed,
                         .vy = std::sin(angle) * speed,
                         .vz = unit16(mix_salt(h, 0x492CA6DDu)) * 4.5 + 1.5,
                         .birth = tick,
                         .hash = fmix32(h + 0x9E3779B9u),
                         .size = static_cast<float>(sizes[i]),
                         .volume = sum > 0 ? sizes[i] * sizes[i] * volume / sum : 0,
                         .solids = solids},
                    max_drops);
    }
}

}  // namespace halvrost
