#pragma once
// The shape of a puddle: its nodes, the noisy metaball field over them, the solids of the map
// around it and the leak grid, a flood fill of the field over the floors of the puddle's level.
// Positions are world units. None of these changes the World.

#include <cstdint>

#include "render/effects/leak_records.h"

namespace halvrost {

class World;

namespace leak {

// Height rules of a solid for a puddle at `level`.
inline bool is_wall(const Solid& s, std::int32_t level) { return s.z_max > level + 2 && s.z_min <= level + 16; }
inline bool is_floor(const Solid& s, std::int32_t level) { return s.z_max - level <= 2 && level - s.z_max <= 2; }

// Appends `count` child nodes of node `parent` at angles base ± spread, their offsets and radius
// factors drawn from `seed`; they get their place from place_children.
void add_children(Puddle& p, std::int32_t parent, int count, double base, double spread, std::uint32_t seed);

// Recomputes the centre and radius of every child node from its parent, in list order.
void place_children(Puddle& p);

// The noisy field at a point; the oil covers the point where it is at least 1.
double field_at(const Puddle& p, double x, double y);

// The field read bilinearly from the leak grid (0 outside it), or field_at when there is no grid.
double sample(const Puddle& p, double x, double y);

// A box holding every node that counts with room for the field around it; empty without one.
Bounds node_bounds(const Puddle& p);

// The boxes of the items that stop oil and drops within 256 of the rectangle: no NPCs, barrels,
// contained, off-grid, effect, held or invisible items, and no shapes without a box of their own.
Solids collect_solids(const World& world, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

// Whether a floor at `level` lies under the point (rounded to whole units) and no wall of the
// level stands on it.
bool floor_at(const Solids& solids, double x, double y, std::int32_t level);

// Rebuilds the leak grid of the puddle from its nodes: the field where the fill from the nodes
// reaches over floors of its level without passing walls, 0 elsewhere; and the wet bounds.
void rasterise(const World& world, Puddle& p, std::uint32_t tick);

}  // namespace leak
}  // namespace halvrost
