// Precise aiming: the item on screen nearest the pointer's angle, as seen from the controlled NPC.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "world/combat/aim_point.h"
#include "world/directions.h"
#include "world/npc_combat.h"
#include "world/player/aim_geometry.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr double first_best_score = 20.0;
constexpr double current_choice_bonus = 5.0;
constexpr std::int32_t max_reach = 1024;      // world units in x, y or z
constexpr double min_screen_distance = 8.0;  // pixels between the reference point and the aim point

struct Candidate {
    double score = 0;
    const Item* item = nullptr;
};

struct Shooter {
    std::uint16_t id = 0;
    WorldPosition at;         // its world position
    WorldPosition reference;  // aim_reference_point
    std::int32_t muzzle_z = 0;
};

bool within_reach(WorldPosition a, WorldPosition b) {
    return std::abs(a.x - b.x) <= max_reach && std::abs(a.y - b.y) <= max_reach && std::abs(a.z - b.z) <= max_reach;
}

// The pointer's distance in degrees (0..180) from the item's aim point on screen; none when the
// point lies within 8 pixels of the shooter.
std::optional<double> screen_angle_gap(const World& world, const Shooter& shooter, std::uint16_t item,
                                       double screen_angle) {
    const WorldPosition aim = target_aim_point(world, shooter.id, item);
    const double dx = static_cast<std::int16_t>(aim.x - shooter.reference.x);
    const double dy = static_cast<std::int16_t>(aim.y - shooter.reference.y);
    const double dz = aim.z - shooter.muzzle_z;
    const double sx = (dx - dy) * 0.5;
    const double sy = (dx + dy) * 0.25 - dz;
    if (std::fabs(sx) + std::fabs(sy) < min_screen_distance) return std::nullopt;
    const double degrees = radians_to_degrees(std::atan2(-sy, sx));
    double gap = std::fmod(std::fabs(degrees - screen_angle), 360.0);
    return gap > 180.0 ? 360.0 - gap : gap;
}

// A shot from the shooter's fire points in the item's direction is not refused.
bool in_line_of_fire(const World& world, const AnimDat& anim, const Shooter& shooter, const Item& item) {
    const int direction = direction_16(shooter.at.x, shooter.at.y, item.x, item.y);
    bool tested = false;
    const std::int32_t range = npc_line_of_fire(world, anim, shooter.id, item.id, direction, {}, tested);
    return range != 0 || !tested;
}

}  // namespace

std::uint16_t World::precise_aim_choice(const AnimDat& anim, double screen_angle) const {
    const Item* npc = find_item(controlled_npc);
    if (!npc) return 0;
    const WorldPosition at = world_position(*npc);
    const Shooter shooter{controlled_npc, at, aim_reference_point(*this, controlled_npc),
                          muzzle_height(*this, anim, controlled_npc, npc_direction(controlled_npc) & 15u) + at.z};
    const ViewRect rect = view_rect();
    // Taking, in list order, each item that scores below the best so far and has a line of fire
    // ends with the lowest score among those with a line (the first of equals). So the candidates
    // are tested by score, and the sweeps stop at the first line found.
    std::array<Candidate, active_slot_count> candidates;
    std::size_t count = 0;
    for (const std::uint16_t id : active_list().slots()) {
        if (id == 0 || id == controlled_npc) continue;
        const Item* item = find_item(id);
        if (!item || (is_npc_id(id) && npc_dead(id)) || !item_on_screen(*item, rect)) continue;
        if (!within_reach(world_position(*item), at)) continue;
        const std::optional<double> gap = screen_angle_gap(*this, shooter, id, screen_angle);
        if (!gap) continue;
        const double score = id == auto_aim_item ? *gap - current_choice_bonus : *gap;
        if (score < first_best_score) candidates[count++] = {score, item};
    }
    std::stable_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    for (std::size_t i = 0; i < count; ++i)
        if (in_line_of_fire(*this, anim, shooter, *candidates[i].item)) return candidates[i].item->id;
    return 0;
}

}  // namespace halvrost
