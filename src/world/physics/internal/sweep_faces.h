#pragma once
// The arithmetic of one straight sweep against one item: through which face the moving box first
// enters the item's region, and where it stops one unit short of it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace halvrost {

// Offsets from the sweep's start at which the moving box overlaps the item, per axis, bounds
// included.
struct OffsetRange {
    std::int64_t lo = 0, hi = 0;
};

struct FaceHit {
    unsigned axis = 0;                // 0 x, 1 y, 2 z
    std::array<std::int64_t, 3> at{};  // offset one unit short of the face
};

// False when entry_face finds no face for certain: the path's extent misses the region on an
// axis. The cheap test that passes over most items first. An empty range (boxes of no size) is
// left to entry_face, which tests only the entered bound of the face's own axis.
inline bool path_meets(const std::array<OffsetRange, 3>& region, const std::array<std::int64_t, 3>& delta) {
    for (unsigned axis = 0; axis < 3; ++axis) {
        const OffsetRange& range = region[axis];
        if (range.lo <= range.hi && (range.lo > std::max<std::int64_t>(0, delta[axis]) ||
                                     range.hi < std::min<std::int64_t>(0, delta[axis])))
            return false;
    }
    return true;
}

// The entry face tried in the order x, y, z rising, then x, y, z falling; none when the box already
// overlaps the region at the start or does not reach it by the end of the delta.
std::optional<FaceHit> entry_face(const std::array<OffsetRange, 3>& region, const std::array<std::int64_t, 3>& delta);

}  // namespace halvrost
