// PathfinderProcess: one walk step at a time toward a goal, choosing each step from a fan of
// directions played in thought and following an obstacle on one side once it had to turn aside.
#include "world/npc/pathfinder.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "gamedata/type_flags.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/anim/start_actor_anim.h"
#include "world/anim/trial_items.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/npc/npc_checks.h"
#include "world/npc/npc_poses.h"
#include "world/npc_combat.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Together with a nonzero footprint height, this bit of ShapeInfo::flags makes the goal solid, so
// touching it in a trial counts as arriving.
inline constexpr std::uint32_t solid_flag = 0x2;

// The same walk action drives both the trials and the real step, so a trial predicts the step that
// is then played.
std::uint16_t walk_action(const World& world, std::uint16_t item) { return world.npc_in_combat(item) ? 36 : 1; }

bool is_solid_goal(const World& world, const Item& goal) {
    const ShapeInfo* info = world.shape_info(goal.shape);
    return info && info->footprint_z > 0 && (info->flags & solid_flag) != 0;
}

// The candidate directions of one choice, in the order they are tried (offsets from a base).
struct Fan {
    // Only the first count entries are used; each is added to base and wrapped to a direction.
    std::array<std::int32_t, 8> offsets{};
    std::size_t count = 0;
    std::int32_t base = 0;
};

Fan candidate_fan(const PathfinderProcess& p, std::int32_t toward_goal) {
    const std::int32_t s = p.side ? 1 : -1;
    // When not following, the goal direction comes first, then alternating turns widening by two,
    // with side choosing which way turns first, and the reverse last; e.g. side 1 with goal 4
    // gives 4, 6, 2, 8, 0, 10, 14, 12.
    if (!p.following) return {{0, 2 * s, -2 * s, 4 * s, -4 * s, 6 * s, -6 * s, 8}, 8, toward_goal};
    // When following, the offsets start from the last step's direction: first a quarter turn one
    // way, then a sweep back; e.g. last 6 gives 2, 6, 8, 10, 12, and the other branch is the
    // mirror image.
    if ((p.follow_side == 0) != (p.side != 0)) return {{-4, 0, 2, 4, 6}, 5, p.last_direction};
    return {{4, 0, -2, -4, -6}, 5, p.last_direction};
}

}  // namespace

PathfinderProcess::PathfinderProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : world(world_in), anim(anim_in) {
    item = npc;
    // The item and type are set on the Process base, which the kernel can use to find and kill the
    // process by item.
    type = process_type::pathfinder;
}

std::uint32_t PathfinderProcess::next_direction(WorldPosition& position) {
    const std::uint16_t w = walk_action(world, item);
    // Wrapped direction from the current position to the goal point; d is the larger axis distance
    // to it.
    const std::int32_t g = static_cast<std::int32_t>(wrap_direction(direction_8(position.x, position.y, goal_x, goal_y)));
    const std::int32_t d = distance_xy16(position.x, position.y, goal_x, goal_y);
    const auto toward = static_cast<std::uint32_t>(g);
    // Trials only read the world: the direct one, once played, also stands for the fan's first.
    const NearbyItems near = trial_items(world, anim, item, w, position);
    std::optional<std::pair<AnimTrial, WorldPosition>> direct;
    // Plays one trial from position into end; the goal direction's result is cached, so the
    // best-distance check and the fan's first entry share one simulation.
    const auto play = [&](std::uint32_t direction, WorldPosition& end) {
        if (direction == toward && direct) {
            end = direct->second;
            return direct->first;
        }
        end = position;
        const AnimTrial trial = simulate_actor_anim(near, anim, item, w, direction, end, goal_item);
        if (direction == toward) direct.emplace(trial, end);
        return trial;
    };
    // Each time the NPC comes closer than ever before and the direct step would complete,
    // following ends and the open fan is used again.
    if (d < best_distance) {
        best_distance = d;
        WorldPosition trial;
        if (play(toward, trial).completes) following = 0;
    }
    const Fan fan = candidate_fan(*this, g);
    WorldPosition end = position;
    bool completed = false;
    std::size_t place = 0;
    for (; place < fan.count; ++place) {
        tried_direction = static_cast<std::int32_t>(wrap_direction(fan.base + fan.offsets[place]));
        const AnimTrial trial = play(static_cast<std::uint32_t>(tried_direction), end);
        // Arrival is touching a solid goal or ending a trial within arrive_distance, where 0 turns
        // the distance test off; face_goal makes on_terminate turn the NPC to the goal.
        if ((solid_goal && trial.touched_target) ||
            (arrive_distance != 0 && distance_xy16(end.x, end.y, goal_x, goal_y) <= arrive_distance)) {
            face_goal = 1;
            return arrived_result;
        }
        // The first completing direction in fan order wins, so earlier entries are preferred.
        if (trial.completes) {
            completed = true;
            break;
        }
    }
    if (!completed) return no_way;
    // Turning aside starts following; follow_side is the parity of the fan place, e.g. place 1
    // (the first turn) gives 0 and place 2 gives 1.
    if (tried_direction != g && !following) {
        following = 1;
        follow_side = static_cast<std::uint8_t>(place & 1);
    }
    // Position moves only after a completed trial, so a no_way result leaves it unchanged.
    position = end;
    if (stop_for_line_of_fire(toward)) return arrived_result;
    return static_cast<std::uint32_t>(tried_direction);
}

bool PathfinderProcess::stop_for_line_of_fire(std::uint32_t toward_goal) {
    // Only a combat NPC other than the controlled one, on screen and with a target, can stop
    // early.
    if (!world.npc_in_combat(item) || item == world.controlled_npc || !npc_on_screen(world, item)) return false;
    const std::uint16_t target = world.npc_u16(item, npc_field::target);
    if (target == 0) return false;
    bool tested = false;
    if (npc_line_of_fire(world, anim, item, target, static_cast<std::int32_t>(toward_goal), {}, tested) == 0)
        return false;
    // The NPC starts action 0 in place, and a running attack process of it is marked sighted;
    // face_goal on and settle off make on_terminate turn it to the goal instead of settling.
    start_in_place(*kernel, world, anim, item, 0, 10000);
    if (auto* attack = dynamic_cast<AttackProcess*>(kernel->find_process(item, process_type::attack)))
        attack->sighted = 1;
    face_goal = 1;
    settle = 0;
    return true;
}

void PathfinderProcess::run() {
    const Item* npc = world.find_item(item);
    // A missing NPC, or one not in view, returns without taking a step.
    if (!npc || !npc->has(item_flag::in_view)) return;
    // The arriving step was already played in the previous run, so this run ends with 1.
    if (arrived) {
        terminate(1);
        return;
    }
    // A solid goal's point follows the item's current position while the item exists.
    if (solid_goal) {
        if (const Item* goal = world.find_item(goal_item)) {
            const WorldPosition at = world.world_position(*goal);
            goal_x = at.x;
            goal_y = at.y;
            goal_z = at.z;
        }
    }
    WorldPosition position = world.world_position(*npc);
    // Standing on the goal's x and y ends the walk, with success only when z matches in 8 bits, so
    // a goal straight above or below ends with 0.
    if (position.x == goal_x && position.y == goal_y) {
        terminate((position.z & 0xFF) == (goal_z & 0xFF) ? 1 : 0);
        return;
    }
    std::uint32_t e = next_direction(position);
    // The fan uses this as its base in the next run while following.
    last_direction = static_cast<std::int32_t>(e);
    if (e == no_way) {
        terminate(0);
        return;
    }
    if (e == arrived_result) {
        // The arriving step is still walked in the last tried direction.
        arrived = 1;
        e = static_cast<std::uint32_t>(tried_direction);
    } else if (steps == max_steps) {
        terminate(0);
        return;
    }
    // The stance animation can end this process or remove the item, which the next line checks
    // before walking.
    start_stance_anim(*kernel, world, anim, item, e, arrived != 0, true);
    if (terminated || !world.find_item(item)) return;
    const std::uint16_t pid = start_actor_anim(
        *kernel, world, anim,
        {.item = item, .action = walk_action(world, item), .direction = static_cast<std::int32_t>(e),
         .queue_cap = 10000, .flags = 0});
    // Waiting on the walk's pid keeps the next run from starting until the step has been played.
    if (pid != 0) wait_for(pid, false);
    ++steps;
}

void PathfinderProcess::on_terminate() {
    // The pathfinding bit is cleared before the acting check, so a dead or removed NPC is not left
    // marked.
    if (!has_record(world, item)) return;
    set_record_bits(world, item, npc_field::state, npc_state::pathfinding, false);
    if (!npc_acting(world, item)) return;
    if (face_goal) {
        const Item* npc = world.find_item(item);
        WorldPosition goal{goal_x, goal_y, goal_z};
        if (const Item* goal_now = world.find_item(goal_item)) goal = world.world_position(*goal_now);
        const auto toward = static_cast<std::uint32_t>(wrap_direction(direction_8(npc->x, npc->y, goal.x, goal.y)));
        // When the turn toward the goal starts, the settling pose is skipped.
        if (start_stance_anim(*kernel, world, anim, item, toward, true, true) != 0) return;
    }
    if (settle) {
        const bool ready = world.npc_in_combat(item) && world.npc_weapon_ready(item);
        // A combat NPC with its weapon ready settles with action 4; any other NPC uses action 0.
        start_in_place(*kernel, world, anim, item, ready ? 4 : 0, 0);
    }
}

std::uint16_t start_pathfinder(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                               const PathGoal& goal, std::int32_t max_steps, std::int32_t arrive_distance,
                               bool face_goal) {
    if (!has_record(world, item)) return 0;
    // A running path finder for the item is killed before the new one is set up.
    if (record_has(world, item, npc_field::state, npc_state::pathfinding))
        kernel.kill_processes(item, process_type::pathfinder, 1);
    set_record_bits(world, item, npc_field::state, npc_state::pathfinding, true);
    auto process = std::make_unique<PathfinderProcess>(world, anim, item);
    process->goal_item = goal.item;
    process->goal_x = goal.point.x;
    process->goal_y = goal.point.y;
    process->goal_z = goal.point.z;
    process->arrive_distance = arrive_distance;
    process->max_steps = max_steps;
    process->face_goal = face_goal ? 1 : 0;
    // A random 0 or 1 picks which way the open fan turns first.
    process->side = lcg_random(world.lcg_state, 2) != 0 ? 1 : 0;
    // A goal item that exists replaces the point with its own position; an item id that is not
    // found leaves the point as given.
    if (const Item* target = goal.item != 0 ? world.find_item(goal.item) : nullptr) {
        const WorldPosition at = world.world_position(*target);
        process->goal_x = at.x;
        process->goal_y = at.y;
        process->goal_z = at.z;
        process->solid_goal = is_solid_goal(world, *target) ? 1 : 0;
    }
    if (const Item* npc = world.find_item(item)) {
        const WorldPosition at = world.world_position(*npc);
        // best_distance starts at the current distance, so only a strictly closer position resets
        // following.
        process->best_distance = distance_xy16(at.x, at.y, process->goal_x, process->goal_y);
    }
    const std::uint16_t pid = kernel.add_process(std::move(process));
    // When the kernel does not add the process, the pathfinding bit is cleared again.
    if (pid == 0) set_record_bits(world, item, npc_field::state, npc_state::pathfinding, false);
    if (pid != 0 && world.npc_in_combat(item) && world.npc_weapon_ready(item))
        start_in_place(kernel, world, anim, item, 11, 10000);
    return pid;
}

}  // namespace halvrost
