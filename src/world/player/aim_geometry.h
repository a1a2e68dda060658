#pragma once
// The geometry of aiming: screen angles turned into world angles (degrees, 0 toward larger x,
// 90 toward larger y), the point a shot at an item starts from, the muzzle height of the fire
// action, where the reticle marker sits on an item, and how often the mouse may turn a walk.

#include <cstdint>

#include "world/forward.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
struct AnimFrame;

// The shape of the aim point in the World's aim slots.
inline constexpr std::uint16_t aim_point_shape = 1228;
// How far out the aim point lies, in world units.
inline constexpr std::int32_t aim_distance = 200;
// aim_angle when there is no aim.
inline constexpr std::int32_t no_aim_angle = 1000;

// Conversions with pi taken as 3.14159265358979, as the angles of the game were computed.
double degrees_to_radians(double degrees);
double radians_to_degrees(double radians);

// The world angle (0..359) for a pointer angle on screen in degrees. The caller passes a finite
// value only.
std::int32_t screen_to_world_angle(double screen_degrees);

// The angle of (dx, dy) in whole degrees, 0..359.
std::int32_t angle_degrees(double dx, double dy);

// (x - 8 footprint x, y - 8 footprint y, z) of the item, x and y in 16 bits; footprints are 0
// without a ShapeInfo. Zero for a missing item.
WorldPosition aim_reference_point(const World& world, std::uint16_t item);

// The first frame with a fire point of the NPC's fire action (42 crouched, else 8, in its weapon form)
// in direction d; null without one.
const AnimFrame* first_fire_frame(const World& world, const AnimDat& anim, std::uint16_t npc, std::uint32_t direction);

// The third fire-point value x 8 of the first frame with a fire point of the NPC's fire action (42
// crouched, else 8, in its weapon form) in direction d; 0 without one.
std::int32_t muzzle_height(const World& world, const AnimDat& anim, std::uint16_t npc, std::uint32_t direction);

// Where the reticle marker of the item at (x, y, z) sits: raised by its height in steps of 8 (less
// for items that are not NPCs), and moved to the middle of a long footprint.
WorldPosition reticle_point(const World& world, std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z);

// Kernel frames between two turns of a running walk by the mouse: 60 / ((speed + 1) x 3), the
// speed taken in the options' range 0..3.
std::uint32_t mouse_turn_interval(std::int32_t mouse_speed);

// Frees the aim slot at `slot` (any value; out of range does nothing) and sets it to -1.
void free_aim_slot(World& world, std::int32_t& slot);

}  // namespace halvrost
