/*
 * Lets the controlled actor's action go ahead by nudging the actor. If a trial of the action from
 * where the actor stands does not play out, Steering tries nearby points. Each point is reached by
 * a sweep from the actor's position and judged by a fresh trial there, and the actor is settled at
 * the first good one. Rolls try points along the facing line, other actions points to the sides,
 * and when nothing works a stance replaces the action.
 */
#include "world/anim/steer_controlled_actor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/anim/weapon_action.h"
#include "world/physics/release.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t shift_unit = 16;
constexpr std::int32_t roll_trials = 6;
constexpr std::int32_t side_trials = 10;
constexpr std::int32_t enough_progress = 48;
constexpr std::uint32_t half_turn = 8;
constexpr std::uint32_t quarter_turn = 4;
// An actor of this shape gets action::none instead of a stance.
constexpr std::uint16_t never_steered_shape = 1398;

WorldPosition shifted(WorldPosition from, std::uint32_t direction, std::int32_t distance) {
    const std::uint32_t d = wrap_direction(direction);
    // Direction 2 has step (1, -1), so a distance of 16 moves by (16, -16).
    return {from.x + distance * direction_step_x[d], from.y + distance * direction_step_y[d], from.z};
}

struct Steering {
    Kernel& kernel;
    World& world;
    const AnimDat& anim;
    std::uint16_t item;
    std::uint16_t action;
    std::uint32_t direction;
    WorldPosition from;

    SweepResult reach(WorldPosition point) const {
        return sweep_item_step(world, item, from, point, SweepFlags::seek_support, 0);
    }

    // How far the action plays from the point: -1 when it plays out, else its progress.
    std::int32_t trial_progress(WorldPosition point) const {
        WorldPosition end = point;
        if (simulate_actor_anim(world, anim, item, action, direction, end, 0).completes) return -1;
        // Progress is the larger of the x and y distances the trial moved away from the point.
        return std::max(std::abs(end.x - point.x), std::abs(end.y - point.y));
    }

    void move_to(const SweepResult& sweep) const {
        // Items resting on the actor are released before it moves.
        release_supported_items(kernel, world, item);
        world.settle_item(item, sweep);
    }

    bool roll_aside() const {
        std::array<std::int32_t, roll_trials> progress{};
        std::array<WorldPosition, roll_trials> points{};
        for (std::int32_t i = 1; i <= roll_trials; ++i) {
            const std::uint32_t way = i % 2 == 1 ? direction : direction + half_turn;
            // i from 1 to 6 gives 16 forward, 16 back, 32 forward, 32 back, 48 forward and 48 back
            // along the facing line.
            const WorldPosition point = shifted(from, way, shift_unit * ((i + 1) / 2));
            points[i - 1] = point;
            const SweepResult sweep = reach(point);
            if (!sweep.ok) continue;
            const std::int32_t made = trial_progress(point);
            if (made < 0) {
                move_to(sweep);
                return true;
            }
            progress[i - 1] = made;
        }
        // Fallback: the first point in trial order that made more than 48 units of progress.
        // Points the sweep never reached keep progress 0 and are never picked. Here the actor is
        // settled without releasing supported items.
        for (std::int32_t i = 0; i < roll_trials; ++i) {
            if (progress[i] <= enough_progress) continue;
            world.settle_item(item, reach(points[i]));
            return true;
        }
        return false;
    }

    bool step_aside() const {
        for (std::int32_t i = 0; i < side_trials; ++i) {
            // Even i turn a quarter one way and odd i the other, at distances 16, 16, 32, 32 up to
            // 80, 80. Direction 0 minus 4 wraps as unsigned, and wrap_direction masks it to 12.
            const std::uint32_t way = i % 2 == 0 ? direction - quarter_turn : direction + quarter_turn;
            const WorldPosition point = shifted(from, way, shift_unit * (i / 2) + shift_unit);
            const SweepResult sweep = reach(point);
            if (sweep.ok && trial_progress(point) < 0) {
                move_to(sweep);
                return true;
            }
        }
        return false;
    }

    std::uint16_t substitute() const {
        const Item* actor = world.find_item(item);
        if (!actor || actor->shape == never_steered_shape) return action::none;
        std::uint16_t pose = action::stand;
        // A crouched actor takes crouch_stance before any combat check, and only the combat case
        // starts aiming.
        if (record_has(world, item, npc_field::flags, npc_flag::crouched)) {
            pose = action::crouch_stance;
        } else if (world.npc_combat_action(item)) {
            start_aiming(kernel, world, anim);
            pose = action::combat_stance;
        }
        return weapon_action(world, item, pose);
    }
};

}  // namespace

std::uint16_t steer_controlled_actor(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                                     std::uint16_t action, std::uint32_t direction) {
    const Item* actor = world.find_item(item);
    if (!actor) return action;
    const Steering steering{kernel, world, anim, item, action, direction, {actor->x, actor->y, actor->z}};
    // An action that already plays out from the actor's own spot is kept unchanged.
    if (steering.trial_progress(steering.from) < 0) return action;
    const bool rolls = action::is_roll(action) ||
                       (action::one_of(action, {27, 53}) && world.imported_move_enabled(item, action));
    // A failed roll gives crouch_stance as it is, without the weapon form that substitute()
    // applies.
    if (rolls) return steering.roll_aside() ? action : action::crouch_stance;
    return steering.step_aside() ? action : steering.substitute();
}

}  // namespace halvrost
