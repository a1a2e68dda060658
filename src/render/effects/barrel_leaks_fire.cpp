// Fire of the barrel leaks: ignition, burn-out, spreading between puddles, NPCs and barrels in the
// flames, and the lights and smoke of the fire.
#include <algorithm>
#include <cmath>

#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/barrel_shapes.h"
#include "render/effects/leak_fire.h"
#include "render/effects/leak_hash.h"
#include "render/effects/leak_puddle.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Runs the fire side of the puddles. ignite starts a puddle burning, whether the fire comes from a
// drop, a shot or a neighbour, and rebuilds its burn grid. burn_puddles ages each burning puddle
// and checks what stands in it on every tick. From age 16 it spreads fire every 8 ticks, and it
// ends the burn for good at the burn length. Living NPCs in the heat get contacts, which
// step_contacts turns into periodic hit ids. Plain barrels build up heat in step_heating until
// their id is queued to burst. glow_lights and smoke_points only read this state.
constexpr std::uint32_t spread_period = 8;
constexpr std::uint32_t spread_start = 16;
constexpr std::int32_t spread_levels = 4;
constexpr double trail_margin = 12;
constexpr double touching_heat = 0.25;
constexpr std::uint32_t fire_contact_life = 60;
constexpr std::uint32_t first_fire_hit = 4;
constexpr std::uint32_t hit_period = 15;
constexpr float cooling = 0.2f;
constexpr std::size_t lit_splashes = 16;
constexpr std::uint32_t smoke_replay = 60;
constexpr float lighting_z = 3.266f;

bool exploding(const Item& item) { return item.has(item_flag::exploding_low); }

// The hottest of the points around the centre at the given offsets.
template <std::size_t N>
double hottest(const leak::Puddle& q, double cx, double cy, const double (&points)[N][2], std::uint32_t t) {
    double h = leak::heat_at(q, cx, cy, t);
    for (const auto& point : points) h = std::max(h, leak::heat_at(q, cx + point[0], cy + point[1], t));
    return h;
}

double barrel_heat(const leak::Puddle& q, double cx, double cy, double fx, double fy, std::uint32_t t) {
    // Axis probes reach 4 units past the half-footprint 8·f, and diagonal probes reach 2 past it.
    // With fx = 2 they sit at ±20 and ±18 from the centre.
    const double ax = 4 + 8 * fx, ay = 4 + 8 * fy, dx = 2 + 8 * fx, dy = 2 + 8 * fy;
    const double points[8][2] = {{ax, 0}, {-ax, 0}, {0, ay}, {0, -ay}, {dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    return hottest(q, cx, cy, points, t);
}

double npc_heat(const leak::Puddle& q, double cx, double cy, std::uint32_t t) {
    // A fixed ring 6 units out, whatever the NPC's size.
    const double points[4][2] = {{6, 0}, {-6, 0}, {0, 6}, {0, -6}};
    return hottest(q, cx, cy, points, t);
}

}  // namespace

void BarrelLeaks::ignite(const World& world, Puddle& p, double x, double y, std::uint32_t tick) {
    const double largest = leak::largest_radius(p);
    // Burnt-out puddles never relight, and a puddle whose largest node radius is under 2 does not
    // burn.
    if (p.burnt_out || largest < 2) return;
    if (!p.burning) {
        p.burning = true;
        p.burn_start = tick;
        p.ignition_x = x;
        p.ignition_y = y;
        // The length grows with size: a largest radius of 30 gives 360 ticks, and 165 or more
        // reaches the 900 cap.
        p.burn_length = static_cast<std::uint32_t>(std::clamp(4 * largest + 240, 240.0, 900.0));
    }
    // Rasterising and rebuilding the grid happen on every accepted call, including for a puddle
    // that is already burning.
    leak::rasterise(world, p, tick);
    leak::build_burn_grid(world, p);
}

void BarrelLeaks::ignite_by_shot(const World& world, const ShotHit& shot, std::int32_t impact_class) {
    const std::int32_t x = shot.x, y = shot.y, z = shot.z;
    double blast = 0;
    // Only impact class 2 has a blast: 16 per blast_radius unit plus 8, or 8 if the weapon has no
    // shot kind. It also searches 48 units of height instead of 16.
    if (impact_class == 2) {
        const ShotKind* kind = find_shot_kind(static_cast<std::uint16_t>(shot.weapon_type));
        blast = kind ? 16.0 * kind->blast_radius + 8 : 8;
    }
    const std::int32_t reach = impact_class == 2 ? 48 : 16;
    for (Puddle& p : puddles_) {
        if (p.burning || p.burnt_out || std::abs(p.level - z) > reach) continue;
        // A direct hit needs the puddle to cover the point. With a blast, any node whose disk,
        // grown by the blast, holds the point also lights it: blast_radius 2 gives 40, which
        // reaches a radius-10 node 45 away.
        bool lit = leak::sample(p, x, y) >= 1;
        for (const PuddleNode& n : p.nodes)
            lit = lit || (blast > 0 && n.radius > 0 && std::hypot(n.x - x, n.y - y) <= n.radius + blast);
        if (lit) ignite(world, p, x, y, shot.tick);
    }
}

void BarrelLeaks::burn_puddles(const World& world, std::uint32_t t) {
    for (Puddle& q : puddles_) {
        if (!q.burning) continue;
        const std::uint32_t age = t - q.burn_start;
        // Burning out is final, because ignite refuses burnt-out puddles.
        if (age >= q.burn_length) {
            q.burning = false;
            q.burnt_out = true;
            continue;
        }
        check_contacts(world, q, t);
        // Spreading runs at ages 16, 24, 32 and so on, while contacts are checked on every tick.
        if (age % spread_period == 0 && age >= spread_start) spread_fire(world, q, t);
    }
}

void BarrelLeaks::spread_fire(const World& world, const Puddle& q, std::uint32_t t) {
    for (Puddle& r : puddles_) {
        if (&r == &q || r.burning || r.burnt_out || std::abs(r.level - q.level) > spread_levels) continue;
        for (const PuddleNode& a : q.nodes) {
            for (const PuddleNode& b : r.nodes) {
                if (r.burning) break;
                if (!(a.radius > 0 && b.radius > 0)) continue;
                // Two trail nodes catch across a 12-unit gap; every other pair needs its disks to
                // overlap.
                const double margin = a.trail && b.trail ? trail_margin : 0;
                if (std::hypot(a.x - b.x, a.y - b.y) < a.radius + b.radius + margin &&
                    leak::fire_front(q, a.x, a.y, t) > 0)
                    ignite(world, r, b.x, b.y, t);
            }
            // Once r is lit, its remaining node pairs are skipped. If ignite refused r, the search
            // goes on.
            if (r.burning) break;
        }
    }
}

void BarrelLeaks::check_contacts(const World& world, const Puddle& q, std::uint32_t t) {
    const leak::BurnGrid& g = q.burn;
    if (g.depths.empty()) return;
    // Grid cells are 4 units, so the frame spans 4 × width. The area is widened by 8 below and 264
    // above because items are anchored at their high corner.
    const auto x0 = static_cast<std::int32_t>(g.frame.x) - 8;
    const auto y0 = static_cast<std::int32_t>(g.frame.y) - 8;
    const auto x1 = static_cast<std::int32_t>(g.frame.x + 4.0 * g.frame.width) + 264;
    const auto y1 = static_cast<std::int32_t>(g.frame.y + 4.0 * g.frame.height) + 264;
    for (std::uint16_t id : world.items_in_area(x0, y0, x1, y1)) {
        const Item* item = world.find_item(id);
        if (!item || item->parked || item->parent != 0 || item->has(item_flag::contained)) continue;
        const bool npc = is_npc_id(id);
        // NPCs must be alive; any other item must be a plain barrel that is not already exploding.
        if (npc ? world.npc_dead(id) : (!leak::is_plain_barrel(item->shape) || exploding(*item))) continue;
        // Only items from 2 below to 16 above the puddle's level are close enough.
        if (item->z < q.level - 2 || item->z > q.level + 16) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        const double fx = info ? info->footprint_x : 0;
        const double fy = info ? info->footprint_y : 0;
        // The centre is half the footprint back from the anchor; without shape info it falls on
        // the anchor itself.
        const double cx = item->x - 8 * fx, cy = item->y - 8 * fy;
        if (npc) {
            // A burning NPC stays in contact for 60 ticks after its last touch, and its first hit
            // comes 4 ticks later.
            if (npc_heat(q, cx, cy, t) >= touching_heat) touch_contact(id, t + fire_contact_life, t + first_fire_hit);
        } else if (barrel_heat(q, cx, cy, fx, fy, t) >= touching_heat) {
            heat_barrel(id, item->shape, t);
        }
    }
}

void BarrelLeaks::touch_contact(std::uint16_t id, std::uint32_t end, std::uint32_t first_hit) {
    for (Contact& c : contacts_) {
        if (c.id != id) continue;
        // Touching again only pushes the end later. next_hit is left alone, so the hits keep their
        // pace.
        c.end_tick = std::max(c.end_tick, end);
        return;
    }
    contacts_.push_back({.id = id, .end_tick = end, .next_hit = first_hit});
}

void BarrelLeaks::heat_barrel(std::uint16_t id, std::uint16_t shape, std::uint32_t t) {
    for (HeatingBarrel& h : heating_) {
        if (h.id != id || h.shape != shape) continue;
        h.last_tick = t;
        return;
    }
    if (heating_.size() >= max_heating) heating_.erase(heating_.begin());
    heating_.push_back({.id = id,
                        .shape = shape,
                        .heat = 0,
                        .threshold = static_cast<float>(60 + 60 * unit16(leak_hash(id, 0x0B, 0xC00C))),
                        .last_tick = t});
}

void BarrelLeaks::step_heating(const World& world, std::uint32_t t) {
    std::erase_if(heating_, [&](HeatingBarrel& h) {
        const Item* item = world.find_item(h.id);
        if (!item || item->shape != h.shape || exploding(*item)) return true;
        // A barrel touched this tick gains 1; otherwise it cools by 0.2. heat_barrel must run
        // earlier in the same tick, or a new entry cools below zero and is removed at once. With a
        // threshold of 90, it bursts after 90 hot ticks, and a 10-tick gap costs 2.
        h.heat += h.last_tick == t ? 1.0f : -cooling;
        if (h.heat >= h.threshold) {
            // The burst is only queued by id, and the heating entry is removed.
            burst_ids_.push_back(h.id);
            return true;
        }
        return h.heat <= 0;
    });
}

void BarrelLeaks::step_contacts(const World& world, std::uint32_t t) {
    std::erase_if(contacts_, [&](Contact& c) {
        if (!world.find_item(c.id) || world.npc_dead(c.id) || t >= c.end_tick) return true;
        // Hits come at next_hit and then every 15 ticks until the contact ends.
        if (t >= c.next_hit) {
            contact_hit_ids_.push_back(c.id);
            c.next_hit = t + hit_period;
        }
        return false;
    });
}

std::vector<leak::GlowLight> BarrelLeaks::glow_lights(const World& world) const {
    std::vector<leak::GlowLight> lights;
    const double t = last_tick_;
    for (const Puddle& p : puddles_) {
        if (!p.burning) continue;
        const double b = leak::burn_intensity(last_tick_ - p.burn_start, p.burn_length);
        // Each light sits at the node centre weighted by radius², in doubled coordinates like
        // every other position emitted here.
        double sum = 0, sx = 0, sy = 0;
        for (const PuddleNode& n : p.nodes) {
            const double w = n.radius * n.radius;
            sum += w;
            sx += w * n.x;
            sy += w * n.y;
        }
        // These negated tests also reject NaN.
        if (!(b > 0) || !(sum > 0)) continue;
        const double r = leak::largest_radius(p);
        const double id = p.id;
        // A flicker of 0.85 ± 0.15, phased by the puddle id. Puddles with a radius over 40 glow
        // 1.6 times brighter and reach 420 + 4r instead of 260 + 4r, so r = 20 gives 340.
        const double g =
            (r > 40 ? 1.6 : 1.0) * b * (0.85 + 0.1 * std::sin(id + 0.5 * t) + 0.05 * std::sin(3 * id + 1.3 * t));
        lights.push_back({.x = static_cast<float>(2 * sx / sum),
                          .y = static_cast<float>(2 * sy / sum),
                          .z = static_cast<float>(p.level + 22) * lighting_z,
                          .r = static_cast<float>(g),
                          .g = static_cast<float>(0.52 * g),
                          .b = static_cast<float>(0.18 * g),
                          .radius = static_cast<float>((r > 40 ? 420 : 260) + 4 * r)});
    }
    // Splashes are appended at the back and evicted from the front, so these are the 16 oldest.
    for (std::size_t i = 0; i < splashes_.size() && i < lit_splashes; ++i) {
        const WallSplash& s = splashes_[i];
        const double a = leak::burn_intensity(last_tick_ - s.tick, s.life);
        if (!(a > 0)) continue;
        const double k = 0.8 + 0.2 * std::sin(s.hash % 7 + 0.8 * t);
        // The light stands 12 out from the face the splash sits on.
        lights.push_back({.x = static_cast<float>(2 * s.x + (s.axis == 0 ? 12 : 0)),
                          .y = static_cast<float>(2 * s.y + (s.axis == 1 ? 12 : 0)),
                          .z = static_cast<float>((s.z + 6) * lighting_z),
                          .r = static_cast<float>(0.8 * a * k),
                          .g = static_cast<float>(0.4 * a * k),
                          .b = static_cast<float>(0.13 * a * k),
                          .radius = 220,
                          .owner = s.id});
    }
    const auto item_light = [&](const Item& item, double r, double g, double b, float radius) {
        // The position is doubled and moved 16 back in x and y, with z set 24 above the item's
        // base.
        lights.push_back({.x = static_cast<float>(2 * item.x - 16),
                          .y = static_cast<float>(2 * item.y - 16),
                          .z = static_cast<float>((item.z + 24) * lighting_z),
                          .r = static_cast<float>(r),
                          .g = static_cast<float>(g),
                          .b = static_cast<float>(b),
                          .radius = radius,
                          .owner = item.id});
    };
    for (const Contact& c : contacts_) {
        const Item* item = world.find_item(c.id);
        if (!item) continue;
        const double k = 0.8 + 0.2 * std::sin(c.id + 0.7 * t);
        item_light(*item, k, 0.5 * k, 0.16 * k, 300);
    }
    for (const HeatingBarrel& h : heating_) {
        const Item* item = world.find_item(h.id);
        // Barrels glow only past a third of their threshold: heat 60 of 90 gives e ≈ 0.5.
        const double e = std::clamp((h.heat / h.threshold - 0.33) / 0.67, 0.0, 1.0);
        if (!item || !(e > 0)) continue;
        const double k = (0.8 + 0.2 * std::sin(h.id + 0.9 * t)) * e;
        item_light(*item, 0.9 * k, 0.45 * k, 0.14 * k, 240);
    }
    return lights;
}

std::vector<leak::SmokePoint> BarrelLeaks::smoke_points(std::uint32_t previous) const {
    std::vector<leak::SmokePoint> points;
    const std::uint32_t now = last_tick_;
    // Replays each tick since previous, up to 60 of them. Every choice comes from hashes of the
    // tick, so the points do not depend on how often this is called.
    const std::uint32_t count = std::min(now - previous, smoke_replay);
    for (std::uint32_t t = now - count + 1, left = count; left > 0 && t != 0; ++t, --left) {
        for (const Puddle& p : puddles_) {
            const leak::GridFrame& g = p.burn.frame;
            if (!p.burning || p.burn.depths.empty() || g.width <= 0 || g.height <= 0) continue;
            // Large puddles emit every 7 ticks and others every 21, phased by puddle id, and only
            // while the burn intensity is at least 0.4.
            const std::uint32_t period = leak::largest_radius(p) > 40 ? 7 : 21;
            if ((t + p.id) % period != 0 || leak::burn_intensity(t - p.burn_start, p.burn_length) < 0.4f) continue;
            const std::uint32_t h = leak_hash(t, 5, p.seed);
            // Picks a hashed cell of the burn grid at its centre: the low bits choose the column
            // and the bits from 12 up choose the row. The point is kept only where the heat is at
            // least 0.3.
            const double px = g.x + 4 * (h % static_cast<std::uint32_t>(g.width) + 0.5);
            const double py = g.y + 4 * ((h >> 12) % static_cast<std::uint32_t>(g.height) + 0.5);
            if (leak::heat_at(p, px, py, t) < 0.3) continue;
            points.push_back({static_cast<float>(2 * px), static_cast<float>(2 * py),
                              static_cast<float>(p.level + 20) * lighting_z});
        }
        for (const WallSplash& s : splashes_) {
            // Splashes smoke every 39 ticks, phased by their hash.
            if ((t + s.hash) % 39 != 0 || leak::burn_intensity(t - s.tick, s.life) < 0.4f) continue;
            points.push_back({static_cast<float>(2 * s.x), static_cast<float>(2 * s.y),
                              static_cast<float>((s.z + 10) * lighting_z)});
        }
    }
    return points;
}

}  // namespace halvrost
