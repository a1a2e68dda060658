#include "world/physics/throw_plan.h"

#include <algorithm>
#include <cstdlib>

namespace halvrost {

namespace {

constexpr std::int32_t level_range = 3000;  // range of a throw without gravity

std::int64_t wrap16(std::int64_t value) { return static_cast<std::int16_t>(static_cast<std::uint64_t>(value)); }

std::int64_t low16(std::int32_t value) { return value & 0xFFFF; }

}  // namespace

ThrowPlan plan_throw(WorldPosition from, WorldPosition to, std::int32_t speed, std::int32_t gravity) {
    ThrowPlan plan;
    const std::int64_t s = speed;
    const std::int64_t g = gravity > 0 ? gravity : 0;
    plan.gravity = static_cast<std::int32_t>(g);
    plan.range = static_cast<std::int32_t>(g == 0 ? level_range : wrap16(s * wrap16(2 * s / g)));

    const std::int64_t dx = wrap16(low16(to.x) - low16(from.x));
    const std::int64_t dy = wrap16(low16(to.y) - low16(from.y));
    const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    const std::int64_t distance = wrap16(std::max(ax, ay) + ax + ay) >> 1;
    plan.distance = static_cast<std::int32_t>(distance);
    if (s == 0) return plan;

    const std::int64_t dz = (to.z & 0xFF) - (from.z & 0xFF);
    const std::int64_t vmax = s >> 2;
    std::int64_t n = wrap16((s >> 1) + distance) / s;
    const auto rise = [&] { return (dz + (wrap16(n * (n - 1) * g) >> 1)) / n; };
    std::int64_t vz = 0;
    if (n != 0) {
        vz = rise();
        if (vz > vmax) {
            if (g > 0 && vmax / g > n)
                n = vmax / g;
            else if (s > 3 && dz / vmax > n)
                n = dz / vmax;
            // A wrapped distance or a negative speed can shorten the flight to no steps at all;
            // that is then planned as the straight throw below instead of dividing by zero.
            if (n != 0) vz = rise();
        }
    }
    if (n == 0) {
        vz = dz < 0 ? -vmax : vmax;
    } else {
        plan.vx = static_cast<std::int32_t>(wrap16(dx + (n >> 1)) / n);
        plan.vy = static_cast<std::int32_t>(wrap16(dy + (n >> 1)) / n);
    }
    plan.vz = static_cast<std::int32_t>(vz);
    plan.reachable = !(vz > vmax || distance > plan.range);
    return plan;
}

}  // namespace halvrost
