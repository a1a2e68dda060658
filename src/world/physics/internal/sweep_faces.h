#pragma once
// The arithmetic of one straight sweep against one item: through which face the moving box first
// enters the item's region, and where it stops one unit short of it.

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

// The entry face tried in the order x, y, z rising, then x, y, z falling; none when the box already
// overlaps the region at the start or does not reach it by the end of the delta.
std::optional<FaceHit> entry_face(const std::array<OffsetRange, 3>& region, const std::array<std::int64_t, 3>& delta);

}  // namespace halvrost
