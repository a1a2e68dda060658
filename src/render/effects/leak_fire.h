#pragma once
// How a burning puddle burns: its burn grid (oil depth per 4-unit cell, the wet 8 x 8-cell tiles
// and the noisy distances from the ignition point), the fire front that runs out from that point
// at 2.5 units per tick, and the strength of the flame at a point. Ticks are kernel ticks.

#include <cstdint>

#include "render/effects/leak_records.h"

namespace halvrost {

class World;

namespace leak {

inline constexpr double fire_speed = 2.5;  // units per tick

// Rebuilds the burn grid of a puddle from its leak grid (rasterised now) and the walls around it,
// and its fuel factor from its trail nodes.
void build_burn_grid(const World& world, Puddle& p);

// The strength of a fire `age` ticks into a burn of `life` ticks: a ramp up over the first 20
// ticks, a fade over the last 40 percent; 0 at and after the end.
float burn_intensity(double age, double life);

// How far the fire front has passed the point at `tick`; positive once it has reached it.
double fire_front(const Puddle& p, double x, double y, std::uint32_t tick);

// The flame at the point for a fire front `front` there; 0 where the oil is dry, burnt away or
// not yet reached.
double flame_strength(const Puddle& p, double x, double y, std::uint32_t tick, double front);

// The flame at the point at `tick`; 0 unless the puddle burns and the point's cell is wet.
double heat_at(const Puddle& p, double x, double y, std::uint32_t tick);

// The largest node radius; 0 without nodes.
double largest_radius(const Puddle& p);

}  // namespace leak
}  // namespace halvrost
