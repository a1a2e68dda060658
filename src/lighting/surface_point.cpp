#include "lighting/surface_point.h"

#include <algorithm>
#include <cmath>

#include "lighting/frame_mask.h"
#include "lighting/vec3_math.h"
#include "render/draw_item.h"

namespace halvrost {

namespace {

constexpr Vec3 face_normals[3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};

// The screen directions along a surface of normal n, for the bump's tilt.
struct Tangents {
    Vec3 right{};
    Vec3 up{};
};

Tangents tangents_of(const Vec3& n) {
    return {unit_or_up(screen_right - n * dot(screen_right, n)), unit_or_up(screen_up - n * dot(screen_up, n))};
}

// The box faces' tangents never change: made once.
const Tangents face_tangents[3] = {tangents_of(face_normals[0]), tangents_of(face_normals[1]),
                                   tangents_of(face_normals[2])};

// Where the view ray through a pixel centre meets the entry, as ray parameter s and face.
struct RayHit {
    double s = 0;
    std::int32_t face = 0;
};

// The entry's box as the view rays of one row of pixels (centre sy) meet it; hit() takes the
// pixel centre's sx.
class BoxOnRow {
public:
    BoxOnRow(const DrawItem& entry, double sy, bool billboard, bool lying)
        : flat_top_(lying && !billboard), billboard_(billboard), ax2_(2.0 * entry.min_x2), az2_(2.0 * entry.min_y2),
          ay2_(2.0 * entry.x2), aw2_(2.0 * entry.y2), bottom_(8 * (entry.z + sy)), top_(8 * (entry.top_z + sy)),
          centre_((static_cast<double>(entry.min_x2) + entry.x2 + entry.min_y2 + entry.y2) / 2) {}

    RayHit hit(double sx) const {
        if (flat_top_) return {top_, 0};
        const double near = std::max(std::max(ax2_ - 4 * sx, az2_ + 4 * sx), bottom_);
        const double ux = ay2_ - 4 * sx, uy = aw2_ + 4 * sx;
        const double far = std::min(std::min(ux, uy), top_);
        if (!billboard_ && far >= near - 24) return {far, far == top_ ? 0 : far == ux ? 1 : 2};
        return {centre_, 3};  // the plane through the box's centre facing the viewer
    }

private:
    bool flat_top_, billboard_;
    double ax2_, az2_, ay2_, aw2_;  // the box's x and y ranges, doubled
    double bottom_, top_;           // its bottom and top on this row
    double centre_;
};

Vec3 point_on_ray(double s, double sx, double sy) {
    return {static_cast<float>((s + 4 * sx) / 2), static_cast<float>((s - 4 * sx) / 2),
            static_cast<float>((s / 8 - sy) * lighting_k)};
}

Vec3 billboard_normal(const FrameMask& mask, bool flipped, std::int32_t column, std::int32_t row) {
    if (column < 0 || row < 0 || column >= mask.width || row >= mask.height) return {0.0f, 0.0f, 1.0f};
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width) +
                           static_cast<std::size_t>(column);
    float nx = static_cast<float>(mask.normal_x[at]) / 127.0f;
    if (flipped) nx = -nx;
    const float ny = static_cast<float>(mask.normal_y[at]) / 127.0f;
    const float nz = std::sqrt(std::max(0.05f, 1.0f - nx * nx - ny * ny));
    return unit_or_up(screen_right * nx + screen_up * ny + toward_viewer * nz);
}

// The luminance steps of the picture for the bump: across (gx, from left to right in the frame)
// and down (gy) at a frame pixel.
class LuminanceSteps {
public:
    // `inside`: every pixel asked about is known to lie in the frame.
    LuminanceSteps(const FrameMask& mask, const float* luminance, bool inside = false)
        : mask_(mask), luminance_(luminance), inside_(inside) {}

    // False where the pixel is outside the frame or transparent: it gets no bump.
    bool at(std::int32_t column, std::int32_t row, float& gx, float& gy) const {
        if (!inside_ && (column < 0 || row < 0 || column >= mask_.width || row >= mask_.height)) return false;
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(mask_.width) +
                               static_cast<std::size_t>(column);
        if (mask_.index[at] < 0) return false;
        const std::array<std::uint8_t, 4>& n = mask_.neighbours[at];
        gx = (luminance_[n[1]] - luminance_[n[0]]) / 2.0f;
        gy = (luminance_[n[3]] - luminance_[n[2]]) / 2.0f;
        return true;
    }

private:
    const FrameMask& mask_;
    const float* luminance_;
    bool inside_;
};

// A normal tilted by the luminance steps across (gx) and down (gy) the picture.
Vec3 tilted(const Vec3& n, const Tangents& t, float gx, float gy) {
    return unit_or_up(n - t.right * (2.5f * gx) + t.up * (2.5f * gy));
}

// The normal of a billboard hit at a frame pixel, tilted by the picture when `steps` is given.
Vec3 billboard_hit_normal(bool flipped, const FrameMask& mask, const LuminanceSteps* steps, std::int32_t column,
                          std::int32_t row) {
    const Vec3 n = billboard_normal(mask, flipped, column, row);
    float gx = 0, gy = 0;
    if (steps == nullptr || !steps->at(column, row, gx, gy)) return n;
    return tilted(n, tangents_of(n), flipped ? -gx : gx, gy);
}

// The normal of a hit at a frame pixel, tilted by the picture when `steps` is given. The box faces
// are the common case and stay inline.
inline Vec3 hit_normal(const RayHit& hit, bool flipped, const FrameMask& mask, const LuminanceSteps* steps,
                       std::int32_t column, std::int32_t row) {
    if (hit.face == 3) return billboard_hit_normal(flipped, mask, steps, column, row);
    const Vec3& n = face_normals[hit.face];
    float gx = 0, gy = 0;
    if (steps == nullptr || !steps->at(column, row, gx, gy)) return n;
    // A flat spot leaves the face's unit normal exactly as it is.
    if (gx == 0 && gy == 0) return n;
    return tilted(n, face_tangents[hit.face], flipped ? -gx : gx, gy);
}

}  // namespace

SurfacePoint surface_s(const DrawItem& entry, const FrameMask& mask, const float* luminance, const SurfaceQuery& q) {
    const RayHit hit = BoxOnRow(entry, q.sy, q.billboard, q.lying).hit(q.sx);
    const LuminanceSteps steps(mask, luminance);
    return {point_on_ray(hit.s, q.sx, q.sy), hit_normal(hit, entry.flipped, mask, q.bump ? &steps : nullptr, q.column, q.row),
            hit.face};
}

void surface_run(const DrawItem& entry, const FrameMask& mask, const float* luminance, const SurfaceQuery& q,
                 std::int32_t count, Vec3* points, Vec3* normals) {
    const BoxOnRow box(entry, q.sy, q.billboard, q.lying);
    const std::int32_t column_step = entry.flipped ? -1 : 1;
    const std::int32_t last_column = q.column + (count - 1) * column_step;
    const bool inside = q.row >= 0 && q.row < mask.height && std::min(q.column, last_column) >= 0 &&
                        std::max(q.column, last_column) < mask.width;
    const LuminanceSteps steps(mask, luminance, inside);
    const LuminanceSteps* bump = q.bump ? &steps : nullptr;
    for (std::int32_t k = 0; k < count; ++k) {
        const double sx = q.sx + k;
        const RayHit hit = box.hit(sx);
        points[k] = point_on_ray(hit.s, sx, q.sy);
        normals[k] = hit_normal(hit, entry.flipped, mask, bump, q.column + k * column_step, q.row);
    }
}

}  // namespace halvrost
