#include "sample-data/box_picture.h"

#include <algorithm>
#include <array>

namespace halvrost::sample {

namespace {

enum Face { none, top, left, right };

constexpr int pixels_per_cell_x = 8;  // across the screen for each cell of x or y
constexpr int pixels_per_cell_y = 4;  // down the screen for each cell of x or y
constexpr int pixels_per_step = 8;    // up the screen for each height step
constexpr int ramp_levels = 64;
constexpr std::array<int, 4> face_levels = {14, 56, 44, 32};  // outline, top, left, right

// The face a pixel (u, v) from the hot spot shows. A world offset (dx, dy, dz) from the item's
// point lands at u = (dx - dy) / 2, v = (dx + dy) / 4 - dz, so the top face (dz = h) holds the
// pixels whose dx = u + 2(v + h) and dy = 2(v + h) - u lie within the footprint; the face toward
// +x (dx = 0) those with 0 <= u <= 8 fy and 0 <= -u - 2v <= 2h; the face toward +y (dy = 0) those
// with -8 fx <= u <= 0 and 0 <= u - 2v <= 2h.
Face face_at(int u, int v, int fx, int fy, int h) {
    const int dx = u + 2 * (v + h), dy = 2 * (v + h) - u;
    if (dx <= 0 && dx >= -16 * fx && dy <= 0 && dy >= -16 * fy) return top;
    if (u >= 0 && u <= pixels_per_cell_x * fy && -u - 2 * v >= 0 && -u - 2 * v <= 2 * h) return right;
    if (u <= 0 && u >= -pixels_per_cell_x * fx && u - 2 * v >= 0 && u - 2 * v <= 2 * h) return left;
    return none;
}

int colour(Face face, bool outline, BoxLook look) {
    if (look.dark && !(outline && face == top)) return 0;
    const int level = std::clamp(face_levels[outline ? 0 : face] + look.shade, 1, ramp_levels - 1);
    return static_cast<int>(look.ramp) + level;
}

}  // namespace

Picture box_picture(const ShapeRecord& record, BoxLook look) {
    const int fx = static_cast<int>(record.footprint_x), fy = static_cast<int>(record.footprint_y);
    const int h = pixels_per_step * static_cast<int>(record.footprint_z);
    const int width = pixels_per_cell_x * (fx + fy) + 1, height = pixels_per_cell_y * (fx + fy) + h + 1;
    Picture picture(width, height, pixels_per_cell_x * fx, height - 1);
    const auto face = [&](int x, int y) {
        return face_at(x - picture.x_offset, y - picture.y_offset, fx, fy, h);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Face here = face(x, y);
            if (here == none) continue;
            const bool outline =
                face(x - 1, y) != here || face(x + 1, y) != here || face(x, y - 1) != here || face(x, y + 1) != here;
            picture.at(x, y) = colour(here, outline, look);
        }
    return picture;
}

}  // namespace halvrost::sample
