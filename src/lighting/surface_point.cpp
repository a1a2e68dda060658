#include "lighting/surface_point.h"

#include <algorithm>
#include <cmath>

#include "lighting/frame_mask.h"
#include "lighting/vec3_math.h"
#include "render/draw_item.h"

namespace halvrost {

namespace {

float luminance_at(const FrameMask& mask, const float* luminance, std::int32_t column, std::int32_t row, float own) {
    if (column < 0 || row < 0 || column >= mask.width || row >= mask.height) return own;
    const std::int32_t colour = mask.at(column, row);
    return colour < 0 ? own : luminance[colour];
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

Vec3 bumped(const Vec3& n, const DrawItem& entry, const FrameMask& mask, const float* luminance,
            std::int32_t column, std::int32_t row) {
    if (column < 0 || row < 0 || column >= mask.width || row >= mask.height || mask.at(column, row) < 0) return n;
    const float own = luminance[mask.at(column, row)];
    float gx = (luminance_at(mask, luminance, column + 1, row, own) -
                luminance_at(mask, luminance, column - 1, row, own)) / 2.0f;
    if (entry.flipped) gx = -gx;
    const float gy = (luminance_at(mask, luminance, column, row + 1, own) -
                      luminance_at(mask, luminance, column, row - 1, own)) / 2.0f;
    const Vec3 tr = unit_or_up(screen_right - n * dot(screen_right, n));
    const Vec3 tu = unit_or_up(screen_up - n * dot(screen_up, n));
    return unit_or_up(n - tr * (2.5f * gx) + tu * (2.5f * gy));
}

}  // namespace

SurfacePoint surface_s(const DrawItem& entry, const FrameMask& mask, const float* luminance, const SurfaceQuery& q) {
    const double ax = entry.min_x2, ay = entry.x2, az = entry.min_y2, aw = entry.y2;
    const double sx = q.sx, sy = q.sy;
    SurfacePoint result;
    double s = 0;
    if (q.lying && !q.billboard) {
        s = 8.0 * (entry.top_z + sy);
        result.face = 0;
    } else {
        const double near = std::max({2 * ax - 4 * sx, 2 * az + 4 * sx, 8 * (entry.z + sy)});
        const double ux = 2 * ay - 4 * sx, uy = 2 * aw + 4 * sx, uz = 8 * (entry.top_z + sy);
        const double far = std::min({ux, uy, uz});
        if (!q.billboard && far >= near - 24) {
            s = far;
            result.face = far == uz ? 0 : far == ux ? 1 : 2;
        } else {
            s = (ax + ay + az + aw) / 2;
            result.face = 3;
        }
    }
    result.point = {static_cast<float>((s + 4 * sx) / 2), static_cast<float>((s - 4 * sx) / 2),
                    static_cast<float>((s / 8 - sy) * lighting_k)};
    static constexpr Vec3 face_normals[3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    Vec3 normal = result.face < 3 ? face_normals[result.face] : billboard_normal(mask, entry.flipped, q.column, q.row);
    if (q.bump) normal = bumped(normal, entry, mask, luminance, q.column, q.row);
    result.normal = normal;
    return result;
}

}  // namespace halvrost
