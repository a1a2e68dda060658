// Where the laser sight points: the line of the controlled NPC's shot, from the world's own
// fire-path queries.
#include <cmath>

#include "gamedata/anim_dat.h"
#include "render/effects/laser_sight.h"
#include "world/combat/aim_point.h"
#include "world/combat/fire_weapon.h"
#include "world/npc_combat.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {
namespace {

inline constexpr double free_reach = 1024;
inline constexpr std::uint16_t shot_box_shape = 473;  // the box a shot sweeps with

}  // namespace

// Returns a default, invalid Aim unless aiming with a live controlled NPC that has a muzzle
// offset. A chosen target ends the beam at its aim point. Otherwise the world's laser target only
// gives a direction, and the shot box is swept 1024 units along it; the beam ends where the sweep
// stopped.
LaserSight::Aim LaserSight::aim(const World& world, const AnimDat& anim) const {
    const std::uint16_t n = world.controlled_npc;
    if (!world.aiming || n == 0 || world.npc_dead(n)) return {};
    const Item* npc = world.find_item(n);
    if (!npc) return {};
    // Keeps the direction to 16 values.
    const std::uint32_t direction = world.npc_direction(n) & 0xFu;
    const std::optional<WorldPosition> offset = npc_muzzle_offset(world, anim, n, direction);
    if (!offset) return {};
    const WorldPosition p = world.world_position(*npc);
    const WorldPosition start{p.x + offset->x, p.y + offset->y, p.z + offset->z};
    Aim aim{.start_x = start.x, .start_y = start.y, .start_z = start.z};

    const std::uint16_t target = world.choose_target(n, direction, current_action_has_sixteen(world, anim, n), &anim);
    if (target != 0) {
        const WorldPosition end = target_aim_point(world, n, target);
        aim.end_x = end.x;
        aim.end_y = end.y;
        aim.end_z = end.z;
        aim.target = target;
        aim.valid = true;
        return aim;
    }
    const std::optional<WorldPosition> marked = world.laser_target(start.z);
    if (!marked) return {};
    // The differences are taken as signed 16-bit values, so they wrap into -32768..32767.
    const double dx = static_cast<std::int16_t>(marked->x - start.x);
    const double dy = static_cast<std::int16_t>(marked->y - start.y);
    const double e = std::hypot(dx, dy);
    // Under one unit there is no usable direction.
    if (e < 1) return {};
    const WorldPosition far{start.x + static_cast<std::int32_t>(std::lround(dx / e * free_reach)),
                            start.y + static_cast<std::int32_t>(std::lround(dy / e * free_reach)), start.z};
    const SweepResult sweep = sweep_item(world, shot_box_shape, n, start, far, SweepFlags::no_support_test, 0, 0);
    aim.end_x = start.x + sweep.moved_x;
    aim.end_y = start.y + sweep.moved_y;
    // The swept end keeps the muzzle's height; only the sweep's x and y movement is used.
    aim.end_z = start.z;
    aim.stopped = sweep.blocker != 0;
    aim.valid = true;
    return aim;
}

}  // namespace halvrost
