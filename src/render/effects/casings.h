#pragma once
// Spent casings: each shot of a bullet weapon throws a brass casing (or a red shell for weapons
// that fire several pellets) out of the shooter's right side. It flies with simple ballistics,
// bounces at most once, and leaves a casing mark where it comes to rest.
//
// Units: world units and kernel ticks (60 per second). At most 64 casings fly at once (the oldest
// goes first). A throw by a missing item, a kind-0 throw and a landing without a floor do nothing.
// Main thread only.

#include <cstdint>
#include <vector>

#include "world/world_position.h"

namespace halvrost {

class ImpactMarks;
class World;
struct DrawItem;
struct Surface8;

inline constexpr std::size_t max_casings_in_flight = 64;

namespace casing_kind_value {
inline constexpr std::uint8_t none = 0;
inline constexpr std::uint8_t brass = 1;
inline constexpr std::uint8_t shell = 2;
}  // namespace casing_kind_value

// 0 for shots that are not plain bullets (impact class not 0); 2 for a kind whose shot-table entry
// fires more than one projectile; else 1.
std::uint8_t casing_kind(std::int32_t shot_kind);

struct Casing {
    std::uint16_t owner = 0;
    std::uint8_t shell = 0;
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;  // per kernel tick
    std::int32_t ground = 0;        // the shooter's z at the throw
    std::int32_t bounced = 0;
    std::int32_t age = 0;           // ticks flown
    std::uint32_t last_tick = 0;    // moved up to this tick
    std::uint32_t seed = 0;
};

// Where the muzzle lies relative to the shooter's position, and which way the shooter faces.
struct CasingThrow {
    WorldPosition muzzle;
    std::uint8_t direction = 0;  // 0..15
    std::uint8_t kind = 0;       // casing_kind of the shot
    std::uint32_t tick = 0;      // the kernel's tick count
};

class Casings {
public:
    // A shot fired by item `id`.
    void eject(const World& world, std::uint16_t id, const CasingThrow& shot);
    // Moves every casing up to tick `now`; landings add their marks to `marks`. A casing whose last
    // tick lies after `now` (the tick count went back) goes without a mark.
    void step(const World& world, std::uint32_t now, ImpactMarks& marks);
    // Draws the casings that `entry`'s item threw, over whatever lies there, through the marks' tables.
    void draw_item(Surface8& surface, const DrawItem& entry, const ImpactMarks& marks) const;
    void clear() { flying_.clear(); }

    const std::vector<Casing>& in_flight() const { return flying_; }

private:
    void check_map(const World& world);
    // Whether the casing is done (landed, timed out or out of step).
    static bool advance(const World& world, Casing& casing, std::uint32_t now, ImpactMarks& marks);

    std::vector<Casing> flying_;
    std::int32_t map_number_ = -1;
    std::uint32_t random_ = 0x2545F491u;
};

}  // namespace halvrost
