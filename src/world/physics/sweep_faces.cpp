#include "world/physics/internal/sweep_faces.h"

namespace halvrost {

namespace {

// Whether the path crosses the face of `axis` at `face` (reached after `face` / delta of the axis)
// with the other two components inside their ranges. Products are 64-bit: no division is needed
// until a hit is known.
bool crosses(const std::array<OffsetRange, 3>& region, const std::array<std::int64_t, 3>& delta, unsigned axis,
             std::int64_t face) {
    std::int64_t along = delta[axis];
    if (along < 0) {  // the same parameter with both signs turned, so the inequalities keep their sense
        along = -along;
        face = -face;
    }
    for (unsigned other = 0; other < 3; ++other) {
        if (other == axis) continue;
        const std::int64_t reached = delta[other] * face;
        if (reached < region[other].lo * along || reached > region[other].hi * along) return false;
    }
    return true;
}

FaceHit stop_short(const std::array<std::int64_t, 3>& delta, unsigned axis, std::int64_t q) {
    FaceHit hit{.axis = axis};
    for (unsigned other = 0; other < 3; ++other)
        hit.at[other] = other == axis ? q : delta[other] * q / delta[axis];  // truncates toward zero
    return hit;
}

}  // namespace

std::optional<FaceHit> entry_face(const std::array<OffsetRange, 3>& region, const std::array<std::int64_t, 3>& delta) {
    for (unsigned axis = 0; axis < 3; ++axis) {
        const std::int64_t lo = region[axis].lo;
        if (delta[axis] > 0 && lo > 0 && lo <= delta[axis] && crosses(region, delta, axis, lo))
            return stop_short(delta, axis, lo - 1);
    }
    for (unsigned axis = 0; axis < 3; ++axis) {
        const std::int64_t hi = region[axis].hi;
        if (delta[axis] < 0 && hi < 0 && hi >= delta[axis] && crosses(region, delta, axis, hi))
            return stop_short(delta, axis, hi + 1);
    }
    return std::nullopt;
}

}  // namespace halvrost
