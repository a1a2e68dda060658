/*
 * Holds the shared geometry of aiming. Pointer angles on screen are turned into world angles
 * through a fixed projection, and shots are measured from the item's position less eight units per
 * footprint step. Muzzle height comes from the first frame that has a fire point in the weapon
 * form of the crouched or standing fire action. The file also places the reticle on an item, gives
 * the interval between mouse turns, frees aim slots, and answers two World queries: is_targetable
 * and npc_crouched. Only free_aim_slot writes to the World.
 */
#include "world/player/aim_geometry.h"

#include <algorithm>
#include <cmath>

#include "gamedata/anim_dat.h"
#include "world/anim/weapon_action.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr double pi = 3.14159265358979;
constexpr std::uint16_t crouched_fire_action = 42;
constexpr std::uint16_t standing_fire_action = 8;
// Speeds 0..3 give intervals of 20, 10, 6 and 5 frames.
constexpr std::int32_t max_mouse_speed = 3;

struct Footprint {
    std::int32_t x = 0, y = 0, z = 0;
};

Footprint footprint_of(const World& world, std::uint16_t shape) {
    const ShapeInfo* info = world.shape_info(shape);
    // A shape without ShapeInfo has a zero footprint.
    if (!info) return {};
    return {static_cast<std::int32_t>(info->footprint_x), static_cast<std::int32_t>(info->footprint_y),
            static_cast<std::int32_t>(info->footprint_z)};
}

// The reticle's lift in steps of 8 for an item of height h (in steps of 8).
std::int32_t reticle_steps(std::int32_t h, bool npc) {
    // Heights 0..3 give 0, 1, 1, 1; from 4 on it is half plus one, so 4 gives 3 and 6 gives 4.
    std::int32_t n = h < 2 ? h : (h >> 1) + (h > 3 ? 1 : 0);
    // Other items drop two steps but never below zero; height 6 gives 2.
    if (!npc) n = n >= 2 ? n - 2 : 0;
    return n;
}

}  // namespace

double degrees_to_radians(double degrees) { return degrees * pi / 180.0; }

double radians_to_degrees(double radians) { return radians * 180.0 / pi; }

std::int32_t angle_degrees(double dx, double dy) {
    double degrees = std::fmod(radians_to_degrees(std::atan2(dy, dx)), 360.0);
    if (degrees < 0) degrees += 360.0;
    // Rounding can reach 360, which the final % folds back to 0; an angle of -0.06 becomes 359.94,
    // rounds to 360 and gives 0.
    return static_cast<std::int32_t>(std::lround(degrees) % 360);
}

std::int32_t screen_to_world_angle(double screen_degrees) {
    const double radians = degrees_to_radians(screen_degrees);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // The pointer's screen vector goes through a fixed projection: screen 0 (right) gives (1, -1),
    // which is 315; screen 90 (up) gives (-2, -2), which is 225.
    return angle_degrees(c - 2 * s, -c - 2 * s);
}

WorldPosition aim_reference_point(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    if (!found) return {};
    const WorldPosition at = world.world_position(*found);
    const Footprint f = footprint_of(world, found->shape);
    // Each footprint step is 8 world units; x and y are cut to 16 bits.
    return {static_cast<std::uint16_t>(at.x - 8 * f.x), static_cast<std::uint16_t>(at.y - 8 * f.y), at.z};
}

const AnimFrame* first_fire_frame(const World& world, const AnimDat& anim, std::uint16_t npc, std::uint32_t direction) {
    const Item* actor = world.find_item(npc);
    if (!actor) return nullptr;
    const std::uint16_t fire = world.npc_crouched(npc) ? crouched_fire_action : standing_fire_action;
    // The crouched or standing fire action is mapped to the NPC's weapon form before it is looked
    // up.
    const AnimAction* action = anim.action(actor->shape, weapon_action(world, npc, fire));
    if (!action) return nullptr;
    // The frames of direction `direction & 15` are scanned in order, and the first one whose fire
    // point is not all zero is returned.
    for (std::uint32_t k = 0; k < action->frames_per_direction; ++k) {
        const AnimFrame* frame = action->frame(direction & 15, k);
        if (frame && (frame->muzzle_x != 0 || frame->muzzle_y != 0 || frame->muzzle_z != 0)) return frame;
    }
    return nullptr;
}

std::int32_t muzzle_height(const World& world, const AnimDat& anim, std::uint16_t npc, std::uint32_t direction) {
    const AnimFrame* frame = first_fire_frame(world, anim, npc, direction);
    // The fire point's third value is in steps of 8 world units.
    return frame ? 8 * frame->muzzle_z : 0;
}

WorldPosition reticle_point(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z) {
    const Item* found = world.find_item(item);
    const Footprint f = found ? footprint_of(world, found->shape) : Footprint{};
    const std::int32_t n = reticle_steps(f.z, is_npc_id(item));
    // The height wraps to a byte after the lift.
    WorldPosition point{x, y, (z + 8 * n) & 0xFF};
    // Only a footprint that is longer along one axis is shifted, by 16 units per two steps of that
    // length; footprint 4 by 2 moves x by -32, and a square footprint stays put.
    if (f.y < f.x) point.x -= (f.x / 2) * 16;
    if (f.x < f.y) point.y -= (f.y / 2) * 16;
    return point;
}

std::uint32_t mouse_turn_interval(std::int32_t mouse_speed) {
    const std::int32_t speed = std::clamp(mouse_speed, 0, max_mouse_speed);
    return static_cast<std::uint32_t>(60 / ((speed + 1) * 3));
}

void free_aim_slot(World& world, std::int32_t& slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < world.aim_slots.size())
        world.aim_slots[static_cast<std::size_t>(slot)] = AimSlot{};
    // `slot` becomes -1 even when it was out of range.
    slot = -1;
}

bool World::is_targetable(std::uint16_t item) const {
    const Item* found = find_item(item);
    return found && shape_has(found->shape, shape_flag::active_low);
}

bool World::npc_crouched(std::uint16_t npc) const {
    const auto record = npc_record(npc);
    // An NPC without a record never counts as crouched.
    return !record.empty() && (record[npc_field::flags] & npc_flag::crouched) != 0;
}

}  // namespace halvrost
