// The line-of-fire test: whether a shot box leaving the shooter's fire points reaches the target.
#include <vector>

#include "gamedata/anim_dat.h"
#include "world/combat/aim_point.h"
#include "world/npc/npc_checks.h"
#include "world/npc_combat.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The shape swept from each muzzle toward the aim point; it must also fit at the muzzle itself.
inline constexpr std::uint16_t shot_box_shape = 473;
// Only the first frames with a nonzero muzzle offset count, up to this many per direction.
inline constexpr std::size_t fire_points_tested = 2;

// Up to two fire points of the NPC's fire action in the direction, in frame order.
std::vector<WorldPosition> fire_points(const World& world, const AnimDat& anim, const Item& shooter,
                                       std::uint32_t direction) {
    std::vector<WorldPosition> points;
    const AnimAction* fire = anim.action(shooter.shape, npc_fire_action(world, shooter.id));
    if (!fire) return points;
    // Stops at the end of the direction's frames or once enough points are found, whichever comes
    // first.
    for (std::uint32_t k = 0; k < fire->frames_per_direction && points.size() < fire_points_tested; ++k) {
        const AnimFrame* frame = fire->frame(direction, k);
        // A frame whose three offsets are all zero has no fire point; the others scale by 16 in x
        // and y and 8 in z, e.g. muzzle (1, -2, 3) gives (16, -32, 24).
        if (frame && (frame->muzzle_x != 0 || frame->muzzle_y != 0 || frame->muzzle_z != 0))
            points.push_back({16 * frame->muzzle_x, 16 * frame->muzzle_y, 8 * frame->muzzle_z});
    }
    return points;
}

std::int32_t range_in_steps(WorldPosition from, WorldPosition to) {
    // The larger axis distance in sixteenths, e.g. dx 100, dy -40 gives 100 >> 4 = 6.
    return distance_xy16(from.x, from.y, to.x, to.y) >> 4;
}

}  // namespace

// Returns the range from the first muzzle point whose shot reaches the target, 0 when none does;
// tested is true only when at least one point was tried, so callers can tell a blocked shot from
// an untested one.
std::int32_t npc_line_of_fire(const World& world, const AnimDat& anim, std::uint16_t shooter, std::uint16_t target,
                              std::int32_t direction, WorldPosition offset, bool& tested) {
    tested = false;
    const Item* from = world.find_item(shooter);
    if (!from) return 0;
    const std::vector<WorldPosition> offsets =
        is_npc_id(shooter) ? fire_points(world, anim, *from, static_cast<std::uint32_t>(direction) & 15)
                           : std::vector<WorldPosition>{offset};
    if (offsets.empty()) return 0;
    tested = true;
    const WorldPosition origin = world.world_position(*from);
    const WorldPosition aim = target_aim_point(world, shooter, target);
    for (const WorldPosition& point : offsets) {
        const WorldPosition muzzle{origin.x + point.x, origin.y + point.y, (origin.z + point.z) & 0xFF};
        std::uint16_t blocker = 0;
        // When the shot box fits at the muzzle, the sweep is clear if it stops at nothing or at
        // the target; when it does not fit, the shot still counts if the target is what is in the
        // way.
        if (world.can_stand_at(shot_box_shape, muzzle, &blocker)) {
            const SweepResult sweep =
                sweep_item(world, shot_box_shape, shooter, muzzle, aim, SweepFlags::no_support_test, 0, target);
            if (sweep.blocker == 0 || sweep.blocker == target) return range_in_steps(muzzle, aim);
        } else if (blocker == target) {
            return range_in_steps(muzzle, aim);
        }
    }
    return 0;
}

}  // namespace halvrost
