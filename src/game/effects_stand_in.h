#pragma once
// Minimal forms of the added visual effects and the per-pixel lighting, holding
// only what the Game calls today: they count what they are told and draw nothing. The effects'
// own classes replace this file pair whole.

#include <cstdint>
#include <vector>

#include "world/hit_records.h"

namespace halvrost {

class ShapeCache;
class World;

// Leaking barrels.
class BarrelLeaks {
public:
    void clear() { hits_ = 0; }
    void hit(std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t, std::int32_t) { ++hits_; }
    void note_barrel(World&, std::uint16_t, std::uint32_t) {}
    std::uint32_t hits() const { return hits_; }

private:
    std::uint32_t hits_ = 0;
};

// The damage a barrel of the shape takes from a shot of the kind.
std::int32_t barrel_damage_scale(std::uint16_t shape, std::int32_t damage, std::int32_t shot_kind);

// Per-pixel lighting of the drawn view.
class WorldLighting {
public:
    void add_flash(std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::uint32_t) {
        ++flashes_;
    }
    std::uint32_t flashes() const { return flashes_; }

private:
    std::uint32_t flashes_ = 0;
};

// The graphics-processor lighting the program entry may hand over.
class LightingGpu {
public:
    virtual ~LightingGpu() = default;
};

}  // namespace halvrost
