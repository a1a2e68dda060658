#pragma once
// The point of an item's surface that a view pixel shows, and its normal: the view ray through
// the pixel meets the item's box (or, for billboards and rays that miss it, the plane through the
// box's centre facing the viewer).

#include <array>
#include <cstdint>

#include "lighting/lighting_space.h"

namespace halvrost {

struct DrawItem;
struct FrameMask;

struct SurfacePoint {
    Vec3 point{};
    Vec3 normal{};
    std::int32_t face = 0;  // 0 top, 1 the +x side, 2 the +y side, 3 billboard
};

struct SurfaceQuery {
    double sx = 0, sy = 0;  // the pixel centre in screen units (view origin added)
    bool billboard = false;
    bool lying = false;
    std::int32_t column = 0, row = 0;  // the pixel in the entry's frame
    bool bump = false;  // add surface detail from the picture's luminance
};

// `luminance` is the palette luminance table (256 entries).
SurfacePoint surface_s(const DrawItem& entry, const FrameMask& mask, const float* luminance, const SurfaceQuery& query);

// Neighbouring pixels of one row of the view that show the same entry: `query` describes the
// first, each next one lies one screen unit to the right (one frame column to the left on a
// flipped entry). Writes `count` points and normals, each as surface_s gives it; sharing the
// entry's setup over the run is what makes this the per-frame path.
void surface_run(const DrawItem& entry, const FrameMask& mask, const float* luminance, const SurfaceQuery& query,
                 std::int32_t count, Vec3* points, Vec3* normals);

}  // namespace halvrost
