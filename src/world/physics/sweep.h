#pragma once
// The one collision query of the world: the box of a shape moved along a straight segment, every
// item it touches on the way listed in the order found, the nearest blocking item stopping it one
// unit short of contact. Gravity, projectiles, walking and the script moves all go through it.

#include <cstdint>
#include <vector>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

struct SweepHit {
    std::uint16_t item = 0;
    std::int32_t dx = 0, dy = 0, dz = 0;  // offset from the start, one unit short of contact
    std::uint8_t blocking = 0;
    bool operator==(const SweepHit&) const = default;
};

struct SweepFlags {
    // With the support test: items under the end point may support the box; without it any item
    // found there fails the sweep.
    static constexpr std::uint8_t seek_support = 1;
    static constexpr std::uint8_t no_support_test = 4;
    static constexpr std::uint8_t step_window = 8;  // supports may lie up to 9 units below the end
    static constexpr std::uint8_t climb = 16;       // sweep_item_step climbs ledges of 8 and 9 units
};

// Bits of SweepResult::blocked_axes.
namespace sweep_axis {
inline constexpr std::uint16_t x = 1;
inline constexpr std::uint16_t y = 2;
inline constexpr std::uint16_t z = 4;
}  // namespace sweep_axis

struct SweepResult {
    std::uint8_t ok = 0;  // the move can be taken as asked
    std::int32_t x = 0, y = 0, z = 0;  // end point: as asked, stopped short of a blocker, or the start
    std::uint16_t blocker = 0;  // nearest blocking item
    std::uint16_t blocked_axes = 0;
    std::uint8_t outside = 0;  // clamped below 0 in x or y, or the end box left the fast area
    std::int32_t step = 0;     // height of the end point above the support found under it
    std::uint8_t supported = 0;
    std::vector<SweepHit> hits;
    std::int32_t delta_x = 0, delta_y = 0, delta_z = 0;  // the movement asked for
    std::int32_t moved_x = 0, moved_y = 0, moved_z = 0;  // the movement made
    std::uint8_t target_first = 0;    // the target was the first and still is the nearest blocker
    std::uint8_t target_blocked = 0;  // the target was the nearest blocker at some time
};

// Highest z of a moving box.
inline constexpr std::int32_t max_sweep_z = 250;

class NearbyItems;

// Where sweeps find the items they may meet: the world's cells, or items gathered beforehand near
// the spot of many sweeps (nearby_items.h). Either gives the same results, so both convert
// implicitly.
class SweepScene {
public:
    SweepScene(const World& world) : world_(world) {}
    SweepScene(const NearbyItems& nearby);

    const World& world() const { return world_; }
    const NearbyItems* nearby() const { return nearby_; }

private:
    const World& world_;
    const NearbyItems* nearby_ = nullptr;
};

// Sweeps the box of `shape` from start to end. `mover` is left out of the scan and decides whether
// the box is flipped; `mask` 0 means the shape's own collision class; `target` is an item of
// interest (not left out). Reads the world and never changes it.
SweepResult sweep_item(SweepScene scene, std::uint16_t shape, std::uint16_t mover, WorldPosition start,
                       WorldPosition end, std::uint8_t flags, std::uint8_t mask, std::uint16_t target);

// The walking sweep of a mover with its own shape: a level move may settle onto a support up to 9
// units lower and, with SweepFlags::climb, climb a ledge of 8 or 9 units. A missing mover gives an
// all-zero result.
SweepResult sweep_item_step(SweepScene scene, std::uint16_t mover, WorldPosition start, WorldPosition end,
                            std::uint8_t flags, std::uint16_t target);

// sweep_item_step from the mover's own position, without a target.
SweepResult sweep_item_to(const World& world, std::uint16_t mover, WorldPosition end, std::uint8_t flags);

}  // namespace halvrost
