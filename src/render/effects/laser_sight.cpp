/*
 * Moves the laser sight's drawn end toward the aim point on a damped spring, and picks the one
 * light the lighting pass may get from the beam. Each update clamps its time step and then either
 * fades the beam out or fades it in and pulls the end toward the goal in fixed-rate spring
 * sub-steps. The end restarts at the muzzle whenever the beam was hidden or the goal jumps far
 * away. beam_light only reads the state the last update left: end, muzzle, visibility, target and
 * stopped flag.
 */
#include "render/effects/laser_sight.h"

#include <algorithm>
#include <cmath>

namespace halvrost {
namespace {

inline constexpr double max_step_seconds = 0.1;
inline constexpr double fade_in_seconds = 0.12;
inline constexpr double fade_out_seconds = 0.15;
inline constexpr double restart_distance = 3072;
inline constexpr double substeps_per_second = 240;
inline constexpr double light_back = 8;  // the light sits this far back from the end, toward the muzzle

struct Spring {
    double omega = 0, zeta = 0;
};
inline constexpr Spring locked_spring{34, 0.55};  // a slight overshoot
inline constexpr Spring free_spring{40, 1};       // critically damped

}  // namespace

void LaserSight::update(const Aim& aim, double seconds) {
    // Negative steps count as 0 and long ones as 0.1, so a 0.5 s hitch moves the beam only as far
    // as a 0.1 s step would.
    const double dt = std::clamp(seconds, 0.0, max_step_seconds);
    clock_ += dt;
    last_substeps_ = 0;
    if (!aim.valid) {
        // With a 0.05 s step, visibility drops by a third. shown_ clears only at 0, so the next
        // valid aim grows the beam again from the muzzle.
        visibility_ = std::max(visibility_ - dt / fade_out_seconds, 0.0);
        if (visibility_ <= 0) shown_ = false;
        return;
    }
    const double goal[3] = {static_cast<double>(aim.end_x), static_cast<double>(aim.end_y), static_cast<double>(aim.end_z)};
    // Only the x and y distances are tested against restart_distance, and z is not.
    if (!shown_ || std::abs(goal[0] - end_[0]) > restart_distance || std::abs(goal[1] - end_[1]) > restart_distance) {
        // The beam grows out of the muzzle.
        end_[0] = aim.start_x;
        end_[1] = aim.start_y;
        end_[2] = aim.start_z;
        std::fill(std::begin(velocity_), std::end(velocity_), 0.0);
        target_ = 0;
        time_on_target_ = 0;
        shown_ = true;
    }
    muzzle_[0] = aim.start_x;
    muzzle_[1] = aim.start_y;
    muzzle_[2] = aim.start_z;
    visibility_ = std::min(visibility_ + dt / fade_in_seconds, 1.0);
    // Any change of target resets the lock time, including a change to or from no target (0).
    if (aim.target != target_) {
        target_ = aim.target;
        time_on_target_ = 0;
    } else {
        time_on_target_ += dt;
    }
    stopped_ = aim.stopped;
    const Spring spring = target_ != 0 ? locked_spring : free_spring;
    // The number of sub-steps is ceil(240·dt), and at least 1. For example, dt = 0.01 gives 2.4,
    // so n = 3 and h ≈ 0.0033. With dt = 0, n is 1 with h = 0, so nothing moves.
    const std::int32_t n = std::max(1, static_cast<std::int32_t>(std::ceil(substeps_per_second * dt)));
    const double h = dt / n;
    for (std::int32_t step = 0; step < n; ++step) {
        for (int axis = 0; axis < 3; ++axis) {
            // The acceleration is ω²·(goal − end) − 2ζω·velocity. Velocity is updated first, and
            // the position step then uses the new velocity.
            velocity_[axis] += (spring.omega * spring.omega * (goal[axis] - end_[axis]) -
                                2 * spring.zeta * spring.omega * velocity_[axis]) * h;
            end_[axis] += velocity_[axis] * h;
        }
    }
    last_substeps_ = n;
}

LaserSight::Light LaserSight::beam_light() const {
    if (visibility_ <= 0 || (target_ == 0 && !stopped_)) return {};
    const double dx = end_[0] - muzzle_[0], dy = end_[1] - muzzle_[1];
    // The distance is measured in the x–y plane only. The light's z always stays the end's z.
    const double e = std::hypot(dx, dy);
    Light light{.x = end_[0], .y = end_[1], .z = end_[2], .intensity = visibility_ * (target_ != 0 ? 1.0 : 0.7),
                .target = target_, .valid = true};
    // At 1 unit or less, the light stays at the end. Between 1 and 8 units, it sits at the muzzle.
    // Beyond that, it is pulled 8 units back along the beam: a muzzle at (0,0) and an end at
    // (20,0) put it at (12,0).
    if (e > 1 && e < light_back) {
        light.x = muzzle_[0];
        light.y = muzzle_[1];
    } else if (e >= light_back) {
        light.x = end_[0] - light_back * dx / e;
        light.y = end_[1] - light_back * dy / e;
    }
    return light;
}

}  // namespace halvrost
