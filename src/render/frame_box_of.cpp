/*
 * Looks the shape up in the cache and copies one frame's size and hot-spot offsets into a
 * FrameBox; a missing shape or an out-of-range frame gives nullopt.
 */
#include "render/frame_box_of.h"

#include "render/shape_cache.h"

namespace halvrost {

std::optional<FrameBox> frame_box_of(ShapeCache& cache, std::uint16_t shape, std::uint16_t frame) {
    const Shape* decoded = cache.get(shape);
    if (!decoded || frame >= decoded->frames.size()) return std::nullopt;
    const ShapeFrame& f = decoded->frames[frame];
    return FrameBox{.width = f.width, .height = f.height, .hot_x = f.x_offset, .hot_y = f.y_offset};
}

}  // namespace halvrost
