// Blood from wounds: splashes on walls behind the victim, drops on the floor along the shot's
// line, a pool under a killed victim, and blood all around after a killing blast. Every random draw
// is made in a fixed order, so the same wounds from the same state give the same marks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "gamedata/type_flags.h"
#include "render/effects/effect_random.h"
#include "render/effects/impact_marks.h"
#include "render/effects/mark_items.h"
#include "render/effects/screen_angle.h"
#include "render/effects/shot_impact_class.h"
#include "world/hit_records.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {
namespace {

// The item search square reaches this far beyond the ray's reach on each side.
inline constexpr std::int32_t search_margin = 256;
// Both the wall test and the point where a mark is placed use samples this far apart along the
// ray.
inline constexpr std::int32_t splash_step = 6;
// Slack in mark_wall's face test before a ray counts as coming from a hidden side.
inline constexpr std::int32_t face_margin = 4;
inline constexpr std::int32_t min_wall_height = 2;  // footprint z steps
// chest_z = z + min(5·footprint_z, 40); a footprint of 6 gives 30, and 10 gives 40.
inline constexpr std::int32_t max_chest_height = 40;

struct Direction {
    double m = 0, l = 0;
};

// Turns (m, l) by degrees in the usual rotation sense; (1, 0) turned 90 gives about (0, 1).
Direction rotated(const Direction& d, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    return {d.m * std::cos(t) - d.l * std::sin(t), d.m * std::sin(t) + d.l * std::cos(t)};
}

struct Wall {
    const Item* item = nullptr;
    MarkBox box;
};

// Gathers the candidates once per ray. It keeps items in a square of half-side reach+256 around s
// that exist, can hold marks, are at least min_wall_height tall and span s.z between z0 and top.
std::vector<Wall> walls_around(const World& world, WorldPosition s, std::int32_t reach) {
    const std::int32_t e = reach + search_margin;
    std::vector<Wall> walls;
    for (const std::uint16_t id : world.items_in_area(s.x - e, s.y - e, s.x + e, s.y + e)) {
        const Item* item = world.find_item(id);
        if (!item || !can_hold_marks(world, *item)) continue;
        const MarkBox box = mark_box(world, *item);
        if (box.footprint_z >= min_wall_height && box.z0 <= s.z && s.z <= box.top) walls.push_back({item, box});
    }
    return walls;
}

}  // namespace

// There is no blood without bleeds set and a positive loss, and impact class 1 never marks. The
// centre is the victim's position less 8 units per footprint step, with the steps swapped for a
// flipped victim. The direction runs from the shot's origin to the centre; when the two lie less
// than one unit apart, a random angle from 0 to 6.27 radians is drawn. Fatal class-2 wounds take
// the blast path.
void ImpactMarks::on_wound(const World& world, const Wound& wound, bool gore) {
    check_map(world);
    if (wound.bleeds == 0 || wound.lost <= 0) return;
    const std::int32_t impact_class = shot_impact_class(wound.weapon);
    if (impact_class == 1) return;
    const Item* victim = world.find_item(wound.item);
    if (!victim) return;
    const ShapeInfo* info = world.shape_info(victim->shape);
    std::int32_t fx = info ? info->footprint_x : 0;
    std::int32_t fy = info ? info->footprint_y : 0;
    const std::int32_t fz = info ? info->footprint_z : 0;
    if (victim->has(item_flag::flipped)) std::swap(fx, fy);
    WoundCentre c{.centre = {victim->x - 8 * fx, victim->y - 8 * fy, victim->z},
                  .chest_z = victim->z + std::min(5 * fz, max_chest_height)};
    const double hx = c.centre.x - wound.from_x, hy = c.centre.y - wound.from_y;
    const double length = std::sqrt(hx * hx + hy * hy);
    if (length < 1) {
        const double a = static_cast<double>(draw() % 628) / 100;
        c.m = std::cos(a);
        c.l = std::sin(a);
    } else {
        c.m = hx / length;
        c.l = hy / length;
    }
    if (impact_class == 2 && wound.fatal) blast_wound(world, c, gore);
    else plain_wound(world, c, wound, gore);
}

// The pool is 12 to 17 across, or 15 to 20 with gore. The floor fan holds 18 to 26 drops, or 32 to
// 44 with gore, and a wall spray follows.
void ImpactMarks::blast_wound(const World& world, const WoundCentre& c, bool gore) {
    const std::int32_t size = static_cast<std::int32_t>(draw() % 6) + (gore ? 15 : 12);
    mark_floor(world, c.centre, mark_type::pool, size, c.m, c.l);
    const std::uint32_t u = draw();
    if (gore) {
        scatter_drops(world, c, {static_cast<std::int32_t>(u % 13) + 32, 100, 200, 5, 2});
        spray_walls(world, c, {90, 15, 200, 9});
    } else {
        scatter_drops(world, c, {static_cast<std::int32_t>(u % 9) + 18, 80, 150, 4, 2});
        spray_walls(world, c, {75, 25, 150, 7});
    }
}

// lost is clamped to 1..60. The wall mark comes with gore or death, else with 75% odds, and only
// that last case spends a draw. Gore with lost 20 gives reach 140 and size 10; plain with lost 20
// gives reach 88 and size 6.
void ImpactMarks::plain_wound(const World& world, const WoundCentre& c, const Wound& w, bool gore) {
    const std::int32_t lost = std::clamp(w.lost, 1, 60);
    const bool fatal = w.fatal != 0;
    const bool blast = shot_impact_class(w.weapon) == 2;
    const WorldPosition chest{c.centre.x, c.centre.y, c.chest_z};
    if (gore || fatal || draw() % 100 < 75) {
        const std::int32_t reach = gore ? std::min(3 * lost + 80, 200) : std::min(2 * lost + 48, 150);
        const std::int32_t size = gore ? std::min(lost / 5 + (fatal ? 9 : 6), 15) : std::min(lost / 7 + (fatal ? 6 : 4), 11);
        mark_wall(world, chest, c.m, c.l, reach, size);
        // Adds two rays 25 degrees to either side, each two sizes smaller.
        if (gore && fatal) {
            for (const double turn : {-25.0, 25.0}) {
                const Direction d = rotated({c.m, c.l}, turn);
                mark_wall(world, chest, d.m, d.l, reach, size - 2);
            }
        }
    }
    // With gore and lost 20, this gives 20/6+4=7 drops, each 6 to 105 units along the direction.
    const std::int32_t drops = gore ? std::min(lost / 6 + (fatal ? 8 : 4), 14) : std::min(lost / 10 + (fatal ? 4 : 2), 7);
    const std::uint32_t along_range = static_cast<std::uint32_t>(gore ? 3 * lost + 40 : 2 * lost + 24);
    // All three draws come before the floor check, so a drop that finds no floor still uses its
    // share and keeps the later draws in order.
    for (std::int32_t i = 0; i < drops; ++i) {
        const std::uint32_t u1 = draw(), u2 = draw(), u3 = draw();
        const double along = static_cast<double>(u1 % along_range) + 6;
        const double across = blast ? static_cast<std::int32_t>(u2 % 41) - 20
                              : gore ? static_cast<std::int32_t>(u2 % 25) - 12
                                     : static_cast<std::int32_t>(u2 % 17) - 8;
        // across runs at right angles to the direction: ±20 for blasts, ±12 with gore and ±8
        // otherwise.
        const WorldPosition p{c.centre.x + nearest(along * c.m - across * c.l),
                              c.centre.y + nearest(across * c.m + along * c.l), c.centre.z};
        const std::optional<MarkFloor> floor = find_mark_floor(world, p);
        if (!floor) continue;
        // Plain non-fatal drops are size 1 to 3, fatal ones 2 to 4, and gore drops 2 to 5.
        const std::int32_t size = (gore || fatal ? 2 : 1) + static_cast<std::int32_t>(u3 % (gore ? 4u : 3u));
        add_mark(*world.find_item(floor->item), {p.x, p.y, floor->top}, mark_type::drop, size, true,
                 flat_screen_angle(c.m, c.l));
    }
    if (!fatal) return;
    // The pool is 5 to 8 across, or 9 to 14 with gore; gore adds a fan of 6 to 10 drops.
    const std::int32_t size = gore ? static_cast<std::int32_t>(draw() % 6) + 9 : static_cast<std::int32_t>(draw() & 3) + 5;
    mark_floor(world, c.centre, mark_type::pool, size, c.m, c.l);
    if (gore) scatter_drops(world, c, {static_cast<std::int32_t>(draw() % 5) + 6, 40, 120, 4, 2});
}

// Each drop turns the direction by whole degrees within ±spread and lands 12 to reach units out
// when reach exceeds 11, otherwise exactly 12 units out. Even drops are drop marks and odd ones
// are splashes. All three draws come before the floor check.
void ImpactMarks::scatter_drops(const World& world, const WoundCentre& c, const DropFan& fan) {
    for (std::int32_t i = 0; i < fan.count; ++i) {
        const std::uint32_t turn_draw = draw();
        // A negative spread gives a turn of exactly −spread.
        const std::int32_t turn = (2 * fan.spread >= 0 ? static_cast<std::int32_t>(turn_draw % (2u * fan.spread + 1)) : 0) - fan.spread;
        const Direction r = rotated({c.m, c.l}, turn);
        const std::uint32_t distance_draw = draw();
        const std::int32_t distance =
            12 + (fan.reach > 11 ? static_cast<std::int32_t>(distance_draw % static_cast<std::uint32_t>(fan.reach - 11)) : 0);
        const WorldPosition p{c.centre.x + nearest(distance * r.m), c.centre.y + nearest(distance * r.l), c.centre.z};
        const std::uint32_t u = draw();
        const std::optional<MarkFloor> floor = find_mark_floor(world, p);
        if (!floor) continue;
        const bool odd = i % 2 == 1;
        const std::uint8_t type = odd ? mark_type::splash : mark_type::drop;
        const std::int32_t size = odd ? static_cast<std::int32_t>(u % 5) + fan.odd_size : static_cast<std::int32_t>(u & 3) + fan.even_size;
        add_mark(*world.find_item(floor->item), {p.x, p.y, floor->top}, type, size, true, flat_screen_angle(r.m, r.l));
    }
}

// A step at or below zero would never leave the loop. Otherwise there are floor(2·spread/step)+1
// rays, each jittered up to 5 degrees either way, sized base_size plus 0 to 5, and sent from chest
// height.
void ImpactMarks::spray_walls(const World& world, const WoundCentre& c, const SplashFan& fan) {
    if (fan.step <= 0) return;
    for (std::int32_t e = -fan.spread; e <= fan.spread; e += fan.step) {
        const double turn = static_cast<std::int32_t>(draw() % 11) - 5 + e;
        const Direction r = rotated({c.m, c.l}, turn);
        const std::int32_t size = fan.base_size + static_cast<std::int32_t>(draw() % 6);
        mark_wall(world, {c.centre.x, c.centre.y, c.chest_z}, r.m, r.l, fan.reach, size);
    }
}

// Keeps the last sample outside every wall. The first wall, in search order, that covers a sample
// is the one hit, and the mark goes on the previous sample clamped into its box. Returns true only
// when a mark is added.
bool ImpactMarks::mark_wall(const World& world, WorldPosition s, double dx, double dy, std::int32_t reach,
                            std::int32_t size) {
    const std::vector<Wall> walls = walls_around(world, s, reach);
    std::int32_t prev_x = s.x, prev_y = s.y;
    for (std::int32_t step = splash_step; step <= reach; step += splash_step) {
        const std::int32_t qx = s.x + nearest(dx * step), qy = s.y + nearest(dy * step);
        const auto hit = std::find_if(walls.begin(), walls.end(), [&](const Wall& w) { return w.box.covers_xy(qx, qy); });
        if (hit == walls.end()) {
            prev_x = qx;
            prev_y = qy;
            continue;
        }
        // The ray must enter through a face turned to the viewer.
        const MarkBox& box = hit->box;
        // The ray is refused if it came from more than face_margin below both x1 and y1 while s.z
        // lies more than face_margin under the top.
        if (prev_x < box.x1 - face_margin && prev_y < box.y1 - face_margin && s.z < box.top - face_margin) return false;
        add_mark(*hit->item, box.clamp({prev_x, prev_y, s.z}), mark_type::splash, size, false, wall_screen_angle(dx, dy));
        return true;
    }
    return false;
}

}  // namespace halvrost
