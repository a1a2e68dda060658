/*
 * Throws, flies and draws spent casings. eject turns a shot into a casing placed 0.6 of the way to
 * the muzzle, with velocities hashed from a chained seed, and drops the oldest casing when
 * max_casings_in_flight are already up. step moves each casing tick by tick and removes it once it
 * lands, times out or is ahead of the clock; a landing adds a mark through ImpactMarks. draw_item
 * paints an owner's casings as two or three pixels recoloured through the marks' tables. A change
 * of map number empties the flight list before a throw or a step.
 */
#include "render/effects/casings.h"

#include <array>
#include <cmath>

#include "gamedata/surface8.h"
#include "gamedata/weapon_tables.h"
#include "render/draw_item.h"
#include "render/effects/effect_random.h"
#include "render/effects/impact_marks.h"
#include "render/effects/shot_impact_class.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {
namespace {

inline constexpr double gravity = 0.32;
inline constexpr double bounce_speed = -1;  // a landing faster than this bounces once
// A bounce keeps 30% of the landing speed and turns it upward; e.g. a vz of −3 becomes 0.9.
inline constexpr double bounce_keep = -0.3;
// A casing still in the air after this many ticks of age is dropped without a mark.
inline constexpr std::int32_t max_flight = 120;
inline constexpr double muzzle_share = 0.6;

struct Step {
    std::int32_t x, y;
};

// The world vector of each facing direction.
constexpr std::array<Step, 16> facing{{{0, -1}, {1, -2}, {1, -1}, {2, -1}, {1, 0}, {2, 1}, {1, 1}, {1, 2},
                                       {0, 1}, {-1, 2}, {-1, 1}, {-2, 1}, {-1, 0}, {-2, -1}, {-1, -1}, {-1, -2}}};

// The way a flying casing turns, every two ticks.
constexpr std::array<Step, 4> spin{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}}};

namespace code {
inline constexpr std::uint8_t brass_bright = 7;
inline constexpr std::uint8_t brass = 8;
inline constexpr std::uint8_t red_bright = 10;
inline constexpr std::uint8_t red_dark = 11;
}  // namespace code

// Pixels off the surface, or tables that are not valid, leave the surface as it is; otherwise the
// pixel's value is mapped through the table chosen by code.
void recolour(Surface8& surface, std::int32_t x, std::int32_t y, std::uint8_t code, const ImpactMarks& marks) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height || !marks.tables_valid()) return;
    std::uint8_t& pixel = surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
    pixel = marks.tables()[code][pixel];
}

}  // namespace

// One table entry of this kind that fires more than one projectile is enough to make it a shell.
std::uint8_t casing_kind(std::int32_t shot_kind) {
    if (shot_impact_class(shot_kind) != 0) return casing_kind_value::none;
    for (const ShotKind& entry : shot_kind_table())
        if (entry.kind == shot_kind && entry.projectiles > 1) return casing_kind_value::shell;
    return casing_kind_value::brass;
}

void Casings::check_map(const World& world) {
    if (map_number_ == world.map) return;
    flying_.clear();
    map_number_ = world.map;
}

// The hash chain moves random_ on to h4, so each throw draws fresh values, and h4 also seeds the
// casing's spin and its landing mark. The velocity is the facing turned a quarter, times outward,
// minus backward times the facing; facing 4, (1,0), gives vx = −backward and vy = outward. ground
// is the shooter's z, so the casing lands at the shooter's level.
void Casings::eject(const World& world, std::uint16_t id, const CasingThrow& shot) {
    if (shot.kind == casing_kind_value::none) return;
    check_map(world);
    const Item* item = world.find_item(id);
    if (!item) return;
    const WorldPosition p = world.world_position(*item);
    const Step a = facing[shot.direction & 15];
    const double length = std::sqrt(static_cast<double>(a.x * a.x + a.y * a.y));
    const double fx = a.x / length, fy = a.y / length;
    const std::uint32_t h1 = mix(random_), h2 = mix(h1), h3 = mix(h2), h4 = mix(h3);
    random_ = h4;
    const double outward = f16(h1) + 1.2;
    const double backward = f16(h2) * 0.9 - 0.2;
    Casing c{.owner = id, .shell = shot.kind == casing_kind_value::shell ? std::uint8_t{1} : std::uint8_t{0},
             .x = p.x + muzzle_share * shot.muzzle.x, .y = p.y + muzzle_share * shot.muzzle.y,
             .z = static_cast<double>(p.z + shot.muzzle.z),
             // Outward is the facing turned a quarter toward the shooter's right.
             .vx = -fy * outward - backward * fx, .vy = fx * outward - backward * fy, .vz = f16(h3) * 1.2 + 2.2,
             .ground = p.z, .last_tick = shot.tick, .seed = h4};
    // The front of the list is the oldest throw.
    if (flying_.size() >= max_casings_in_flight) flying_.erase(flying_.begin());
    flying_.push_back(c);
}

// Returns true to remove the casing, and a casing ahead of now is removed without a mark. Each
// tick moves the casing first and then applies gravity. The first landing faster than 1 downward
// bounces and halves the horizontal speed. A later or slower landing snaps to the ground and adds
// a mark. Returns false once the casing has caught up with now.
bool Casings::advance(const World& world, Casing& c, std::uint32_t now, ImpactMarks& marks) {
    if (now < c.last_tick) return true;
    while (c.last_tick < now) {
        ++c.last_tick;
        ++c.age;
        c.x += c.vx;
        c.y += c.vy;
        c.z += c.vz;
        c.vz -= gravity;
        if (c.z > c.ground) {
            if (c.age >= max_flight) return true;
            continue;
        }
        c.z = c.ground;
        if (c.bounced == 0 && c.vz < bounce_speed) {
            c.bounced = 1;
            c.vx /= 2;
            c.vy /= 2;
            c.vz *= bounce_keep;
            continue;
        }
        marks.add_casing_mark(world, {nearest(c.x), nearest(c.y), c.ground}, c.shell != 0, c.seed);
        return true;
    }
    return false;
}

void Casings::step(const World& world, std::uint32_t now, ImpactMarks& marks) {
    check_map(world);
    std::erase_if(flying_, [&](Casing& c) { return advance(world, c, now, marks); });
}

// Positions are projected relative to the owner item's x, y and z. The spin step changes every two
// ticks of age, offset by the seed, so the casing tumbles. Shells paint three pixels and brass
// two.
void Casings::draw_item(Surface8& surface, const DrawItem& entry, const ImpactMarks& marks) const {
    if (!entry.item) return;
    const Item& item = *entry.item;
    for (const Casing& c : flying_) {
        if (c.owner != item.id) continue;
        const std::int32_t sx = entry.screen_x + static_cast<std::int32_t>(std::floor((c.x - c.y) / 2)) -
                                static_cast<std::int32_t>(std::floor((item.x - item.y) / 2.0));
        const std::int32_t sy = entry.screen_y + static_cast<std::int32_t>(std::floor((c.x + c.y) / 4 - c.z)) -
                                static_cast<std::int32_t>(std::floor((item.x + item.y) / 4.0 - item.z));
        const Step d = spin[(static_cast<std::uint32_t>(c.age / 2) + c.seed) & 3u];
        if (c.shell) {
            recolour(surface, sx, sy, code::red_dark, marks);
            recolour(surface, sx + d.x, sy + d.y, code::red_bright, marks);
            recolour(surface, sx + 2 * d.x, sy + 2 * d.y, code::brass, marks);
        } else {
            recolour(surface, sx, sy, code::brass_bright, marks);
            recolour(surface, sx + d.x, sy + d.y, code::brass, marks);
        }
    }
}

}  // namespace halvrost
