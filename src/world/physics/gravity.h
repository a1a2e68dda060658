#pragma once
// Items that are thrown, dropped, knocked about or left without support move under a
// GravityProcess of their own: one per item, holding a velocity and a gravity, stepping the item
// along a sweep, turning it back from walls, and ending when it lands or comes to rest.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/world_position.h"

namespace halvrost {

class GravityProcess : public Process {
public:
    GravityProcess(World& world, std::uint16_t item_id, std::int32_t vx, std::int32_t vy, std::int32_t vz,
                   std::int32_t gravity);

    void run() override;
    void on_terminate() override;

    std::int32_t vx = 0, vy = 0, vz = 0;  // world units per step, z upward
    std::int32_t gravity = 0;             // taken off vz once per step
    World& world;
    std::int32_t steps_left = 200;
    std::uint8_t sliding = 0;  // the controlled NPC is being pushed off a ledge

private:
    // What a blocked step does to the velocity; false when it ends the fall.
    bool react_to_block(const Item& item, std::uint16_t axes);
    bool push_off_ledge(const Item& item);
};

// Item flag bits of moving items.
namespace gravity_flag {
inline constexpr std::uint16_t blocked = 0x0400;  // the last step was blocked
inline constexpr std::uint16_t nudged = 0x4000;  // blocked steps nudge it at random
}  // namespace gravity_flag

// The NpcRecord::state bit of a falling NPC.
inline constexpr std::uint8_t npc_falling = npc_state::falling;

// Sets the item moving: a live GravityProcess of the item gets the velocity added (its gravity
// stays); otherwise a new one starts, waiting 20 ticks before its first step. Returns its pid.
std::uint16_t start_gravity(Kernel& kernel, World& world, std::uint16_t item, std::int32_t vx, std::int32_t vy,
                            std::int32_t vz, std::int32_t gravity);

// A gentle fall for a loose item with weight that is not fixed; 0 when nothing was started. It does
// not look for support: a supported item's first step is blocked and ends the fall.
std::uint16_t fall_if_unsupported(Kernel& kernel, World& world, std::uint16_t item);

// Settles a falling item straight down at once and ends its fall (for items leaving the fast area).
void drop_item(Kernel& kernel, World& world, std::uint16_t item);

// Throws the item from where it is (its outermost container's place) toward the target.
std::uint16_t throw_item(Kernel& kernel, World& world, std::uint16_t item, WorldPosition target, std::int32_t speed,
                         std::int32_t gravity);

}  // namespace halvrost
