// The auto-aim choice of a target on screen in the shooter's direction, and the view tests it uses.
#include <algorithm>
#include <limits>

#include "world/combat/distances.h"
#include "world/directions.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t keep_distance = 1024;    // the current target is kept up to this far
constexpr std::int32_t choose_distance = 1025;  // a new choice must be nearer than this

struct Aim {
    const World& world;
    const Item& shooter;
    std::uint32_t direction;
    bool sixteen;
    const AnimDat* line_of_fire;  // null: no line-of-fire test
};

bool in_direction(const Aim& aim, const Item& candidate) {
    if (aim.sixteen)
        return item_direction(aim.shooter.x, aim.shooter.y, candidate.x, candidate.y, 16, 0, 15) ==
               static_cast<int>(aim.direction);
    // Eight directions are the even ones of sixteen; a point straight above counts as direction 0.
    const int d = direction_8(aim.shooter.x, aim.shooter.y, candidate.x, candidate.y);
    return (d == no_direction ? 0 : d) == static_cast<int>(aim.direction);
}

bool passes_line_of_fire(const Aim& aim, std::uint16_t candidate) {
    if (!aim.line_of_fire) return true;
    bool tested = false;
    const std::int32_t range = npc_line_of_fire(aim.world, *aim.line_of_fire, aim.shooter.id, candidate,
                                                static_cast<std::int32_t>(aim.direction), {}, tested);
    return range != 0 || !tested;
}

// Exists, is not the shooter, is on screen and lies in the asked direction.
const Item* candidate_item(const Aim& aim, std::uint16_t id) {
    const Item* candidate = aim.world.find_item(id);
    if (!candidate || id == aim.shooter.id || !aim.world.item_in_view(id) || !in_direction(aim, *candidate))
        return nullptr;
    return candidate;
}

std::int32_t distance(const Item& a, const Item& b) { return chebyshev16_xy({a.x, a.y, a.z}, {b.x, b.y, b.z}); }

bool keeps_current(const Aim& aim) {
    const std::uint16_t current = aim.world.auto_aim_item;
    if (current == 0) return false;
    const auto& active = aim.world.active_list().slots();
    if (std::find(active.begin(), active.end(), current) == active.end()) return false;
    const Item* kept = candidate_item(aim, current);
    return kept && distance(aim.shooter, *kept) <= keep_distance && passes_line_of_fire(aim, current);
}

// NPCs win over other items, and flag-0x10 shapes over the rest; among equals the nearest wins.
std::uint16_t nearest_preferred(const Aim& aim) {
    std::uint16_t chosen = 0;
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    bool chose_npc = false, chose_flagged = false;
    std::uint64_t seen = 0;
    for (const std::uint16_t id : aim.world.active_list().slots()) {
        if (seen >= aim.world.active_list().count()) break;
        if (id == 0) continue;
        ++seen;
        const Item* candidate = candidate_item(aim, id);
        if (!candidate) continue;
        const bool npc = is_npc_id(id);
        const bool flagged = aim.world.shape_has(candidate->shape, shape_flag::active_low);
        if ((chose_npc && !npc) || (chose_flagged && !flagged)) continue;
        const std::int32_t d = distance(aim.shooter, *candidate);
        if (!(d < best || (npc && !chose_npc) || (flagged && !chose_flagged))) continue;
        if (!passes_line_of_fire(aim, id)) continue;
        chosen = id;
        best = d;
        chose_npc = npc;
        chose_flagged = flagged;
    }
    return best < choose_distance ? chosen : 0;
}

}  // namespace

bool World::item_in_view(std::uint16_t item) const {
    const Item* found = find_item(item);
    return found && item_on_screen(*found, view_rect());
}

std::uint16_t World::choose_target(std::uint16_t shooter, std::uint32_t direction, bool sixteen,
                                   const AnimDat* anim) const {
    const Item* from = find_item(shooter);
    if (!from) return 0;
    const bool test_line = anim && precise_aim && shooter == controlled_npc;
    const Aim aim{*this, *from, direction, sixteen, test_line ? anim : nullptr};
    if (test_line && keeps_current(aim)) return auto_aim_item;
    return nearest_preferred(aim);
}

bool World::evasion_over(std::uint32_t tick) const {
    return evade_start == 0 || tick >= evade_start + evade_ticks;
}

}  // namespace halvrost
