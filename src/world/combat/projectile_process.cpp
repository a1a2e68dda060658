/*
 * Moves one shot per run. A straight shot takes the point step_ / steps_ of the way from start_ to
 * end_, and a homing shot adds a velocity steered toward its target. Each move is swept with the
 * projectile shape from current_ to the new point. A blocker either turns a kind-5 shot off a
 * reflecting shape onto a fresh path, or lets finish sweep the last move again in short pieces to
 * find what was struck; impact then resolves the hit and terminates the process. The sprite effect
 * item made in on_start is destroyed in on_terminate.
 */
#include "world/combat/projectile_process.h"

#include <algorithm>

#include "gamedata/weapon_tables.h"
#include "world/anim/direction_steps.h"
#include "world/combat/combat_numbers.h"
#include "world/combat/distances.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/physics/sweep.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t extra_steps = 25;       // a shot ends after its range plus these
constexpr std::int32_t shooter_pass_steps = 5;  // the shooter is flown through below this step
constexpr std::int32_t reflecting_kind = 5;
constexpr std::int32_t homing_kind = 9;
constexpr std::int32_t max_reflections = 5;
// Sleep passed after each clear move: homing-kind shots pass 3, the rest 2.
constexpr std::uint32_t flight_sleep = 2, homing_sleep = 3;
constexpr std::int32_t homing_frame_base = 17;
constexpr std::int32_t max_homing_xy = 32, max_homing_z = 16;
constexpr std::int32_t finish_step = 16;

std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

// One axis of the homing velocity gains the step, twice when they point different ways.
std::int32_t steer(std::int32_t velocity, std::int32_t step) {
    // Example: velocity 10 with step 1 gives 11, with step -1 gives 8; velocity 0 has sign 0, so
    // step 1 gives 2.
    return velocity + (sign(velocity) != sign(step) ? 2 * step : step);
}

// The point i / n of the way from a to b, truncating.
WorldPosition between(WorldPosition a, WorldPosition b, std::int64_t i, std::int64_t n) {
    const auto axis = [&](std::int32_t from, std::int32_t to) {
        return static_cast<std::int32_t>(from + (std::int64_t{to} - from) * i / n);
    };
    return {axis(a.x, b.x), axis(a.y, b.y), axis(a.z, b.z)};
}

}  // namespace

// Examples: c 40 at speed 2 gives d 2, one step, plus one for the remainder, so 2; c 8 gives d 0,
// so 0 + 1 + 1 = 2; c 0 gives 1.
std::int32_t path_steps(WorldPosition start, WorldPosition end, std::uint16_t speed) {
    const std::int64_t c = chebyshev(start, end);
    const std::int64_t d = c / 16;
    std::int64_t steps = d / std::max<std::uint16_t>(speed, 1);
    if (c % 16 != 0) ++steps;
    if (d == 0) ++steps;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(steps, 1, INT32_MAX));
}

ProjectileProcess::ProjectileProcess(World& world, const AnimDat& anim, const Setup& setup)
    : world_(&world),
      anim_(&anim),
      start_(setup.start),
      end_(setup.end),
      current_(setup.start),
      shot_kind_(setup.shot_kind),
      damage_(setup.damage),
      sprite_frame_(setup.sprite_frame) {
    item = setup.shooter;
    type = process_type::projectile;
    steps_ = path_steps(start_, end_, speed());
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(shot_kind_));
    step_cap_ = (shot ? shot->range : 0) + extra_steps;
}

void ProjectileProcess::make_homing(std::uint16_t target, std::int32_t direction) {
    homing_ = 1;
    target_ = target;
    homing_direction_ = static_cast<std::int32_t>(wrap_direction(direction));
    // The first velocity is 16 times the direction's step; from then on run calls homing_step
    // instead of straight_step.
    homing_vx_ = 16 * direction_step_x[static_cast<std::size_t>(homing_direction_)];
    homing_vy_ = 16 * direction_step_y[static_cast<std::size_t>(homing_direction_)];
    homing_vz_ = 0;
}

std::uint16_t ProjectileProcess::speed() const {
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(shot_kind_));
    return shot ? shot->speed : 1;
}

void ProjectileProcess::on_start() {
    World& world = *world_;
    const std::uint16_t id = world.create_effect_item(combat::projectile_shape, sprite_frame_);
    if (id == 0) return;
    world.place_held(current_.x, current_.y, current_.z);
    sprite_item_ = id;
}

void ProjectileProcess::on_terminate() {
    if (sprite_item_ != 0 && world_->find_item(sprite_item_)) world_->destroy_item(sprite_item_);
    sprite_item_ = 0;
}

void ProjectileProcess::set_sprite_frame(std::int32_t frame) {
    if (Item* sprite = world_->find_item(sprite_item_)) world_->set_frame(*sprite, static_cast<std::uint16_t>(frame));
}

// step_ starts at 1, so the first move covers 1 / steps_ of the path; past steps_ the point runs
// on beyond end_, e.g. step 6 of 4 lies 6 / 4 of the way.
WorldPosition ProjectileProcess::straight_step() const { return between(start_, end_, step_, steps_); }

WorldPosition ProjectileProcess::homing_step() {
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(shot_kind_));
    const std::int32_t range = shot ? shot->range : 0;
    std::int32_t aim_z = current_.z;
    // Steering runs only before the range is reached; a missing target, or one giving
    // no_direction, keeps the firing direction, and z aims 8 plus 4 per footprint_z unit above the
    // target's base.
    if (!lost_ && step_ < range) {
        std::int32_t direction = homing_direction_;
        if (const Item* target = world_->find_item(target_)) {
            const WorldPosition at = world_->world_position(*target);
            const int toward = direction_8(current_.x, current_.y, at.x, at.y);
            if (toward != no_direction) direction = toward;
            const ShapeInfo* info = world_->shape_info(target->shape);
            aim_z = at.z + 8 + 4 * (info ? info->footprint_z : 0);
        }
        homing_vx_ = steer(homing_vx_, direction_step_x[wrap_direction(direction)]);
        homing_vy_ = steer(homing_vy_, direction_step_y[wrap_direction(direction)]);
    }
    // Reaching the range loses the target for good: steering stops, and z drops by 1 each step
    // until run stops the shot at 0.
    if (step_ >= range) lost_ = 1;
    homing_vz_ = lost_ ? -1 : sign(aim_z - current_.z);
    homing_vx_ = std::clamp(homing_vx_, -max_homing_xy, max_homing_xy);
    homing_vy_ = std::clamp(homing_vy_, -max_homing_xy, max_homing_xy);
    homing_vz_ = std::clamp(homing_vz_, -max_homing_z, max_homing_z);
    const WorldPosition next{current_.x + homing_vx_, current_.y + homing_vy_, current_.z + homing_vz_};
    const int heading = direction_8(current_.x, current_.y, next.x, next.y);
    if (!lost_ && heading != no_direction) set_sprite_frame(heading + homing_frame_base);
    return next;
}

void ProjectileProcess::run() {
    World& world = *world_;
    WorldPosition next = homing_ ? homing_step() : straight_step();
    next.z = std::clamp(next.z, 0, max_world_z);
    ++step_;
    // Touching the world's floor or ceiling, or reaching the step cap, ends the shot at next
    // through finish.
    if (next.z == 0 || next.z == max_world_z || step_ >= step_cap_) return finish(next, false);

    const std::uint16_t shooter = item;
    SweepResult sweep = sweep_item(world, combat::projectile_shape, sprite_item_, current_, next,
                                   SweepFlags::no_support_test, 0, 0);
    bool shooter_excluded = false;
    // A hit on the shooter while step_ is below 5 is swept again passing the shooter instead of
    // the sprite, so the shot can leave its body; finish keeps that choice.
    if (shooter != 0 && sweep.blocker == shooter && step_ < shooter_pass_steps) {
        sweep = sweep_item(world, combat::projectile_shape, shooter, current_, next, SweepFlags::no_support_test, 0, 0);
        shooter_excluded = true;
    }
    if (sweep.blocker != 0) {
        if (!reflect(sweep.blocker, next)) finish(next, shooter_excluded);
        return;
    }
    current_ = next;
    if (world.find_item(sprite_item_)) world.move_item(sprite_item_, next.x, next.y, next.z);
    sleep(shot_kind_ == homing_kind ? homing_sleep : flight_sleep);
}

bool ProjectileProcess::reflect(std::uint16_t blocker, WorldPosition next) {
    World& world = *world_;
    const Item* wall = world.find_item(blocker);
    // Only kind 5 reflects, off shapes flagged reflects_shots, at most 5 times per shot.
    if (shot_kind_ != reflecting_kind || !wall || !world.shape_has(wall->shape, shape_flag::reflects_shots) ||
        reflections_ >= max_reflections)
        return false;
    const ShapeInfo* info = world.shape_info(wall->shape);
    // The wall spans footprint_x * 16 units ending at its x. A shot outside that span flips dx,
    // otherwise dy; e.g. wall x 100 with footprint 2 gives low_x 69, so a shot at x 60 flips dx.
    const std::int32_t low_x = wall->x - 16 * (info ? info->footprint_x : 0) + 1;
    const bool beside_x = current_.x < low_x || current_.x > wall->x;
    std::int32_t dx = end_.x - start_.x, dy = end_.y - start_.y;
    if (beside_x)
        dx = -dx;
    else
        dy = -dy;
    raise(world.hooks.impact, blocker, current_.x, current_.y, current_.z, reflecting_kind);
    start_effect_sprite(*kernel, world, reflecting_kind, next);
    start_ = current_;
    // The new path keeps the old one's xy length from the current point, stays level at the
    // current z and restarts at step 1.
    end_ = {current_.x + dx, current_.y + dy, current_.z};
    ++reflections_;
    steps_ = path_steps(start_, end_, speed());
    step_ = 1;
    set_sprite_frame(direction_8(start_.x, start_.y, end_.x, end_.y) + 1);
    return true;
}

void ProjectileProcess::finish(WorldPosition at, bool shooter_excluded) {
    const WorldPosition from = current_;
    // Example: 40 units gives n 3, with points at 13, 26 and 40 along x; the first blocker met is
    // struck, otherwise impact(0) happens at the end point.
    const std::int64_t n = std::max<std::int64_t>(1, (chebyshev(from, at) + finish_step - 1) / finish_step);
    const std::uint16_t mover = shooter_excluded ? item : sprite_item_;
    for (std::int64_t i = 1; i <= n; ++i) {
        const WorldPosition point = between(from, at, i, n);
        const SweepResult sweep =
            sweep_item(*world_, combat::projectile_shape, mover, current_, point, SweepFlags::no_support_test, 0, 0);
        if (sweep.blocker != 0) return impact(sweep.blocker);
        current_ = point;
    }
    impact(0);
}

}  // namespace halvrost
