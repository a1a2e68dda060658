#pragma once
// The smoke the laser beam passes through: a density over the lighting's smoke puffs near the
// beam, which gives the beam its dust motes and its smoke-lit core. World points are taken into
// lighting space as (2 x, 2 y, 3.266 z), where the puffs live.

#include <vector>

#include "lighting/smoke_puff.h"
#include "render/effects/laser_sight.h"

namespace halvrost {

// Empty when no puff's ball reaches the segment from the beam's muzzle to its drawn end. Otherwise
// the density at a world point adds, over those puffs, a soft ball (full out to 0.35 of the radius,
// nothing from the radius on) times the puff's density times its noise (3 octaves, moved by its
// seed, age and feature size). The function keeps its own copy of the puffs it uses.
SmokeDensity beam_smoke_density(const LaserSight& sight, const std::vector<SmokePuff>& puffs);

}  // namespace halvrost
