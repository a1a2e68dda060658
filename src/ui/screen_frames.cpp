/*
 * Looks up frames of screen shapes through the shape cache, turning a missing shape or an
 * out-of-range frame index into null. The size and draw helpers both go through screen_frame and
 * fall back to 1 x 1 or to drawing nothing.
 */
#include "ui/screen_frames.h"

namespace halvrost {

const ShapeFrame* screen_frame(ShapeCache& cache, std::uint16_t shape, std::size_t frame) {
    const Shape* decoded = cache.get(shape);
    if (!decoded || frame >= decoded->frames.size()) return nullptr;
    return &decoded->frames[frame];
}

FrameSize first_frame_size(ShapeCache& cache, std::uint16_t shape) {
    const ShapeFrame* frame = screen_frame(cache, shape, 0);
    if (!frame) return {};
    return {frame->width, frame->height};
}

void draw_screen_frame(Surface8& layer, ShapeCache& cache, std::uint16_t shape, std::size_t frame, std::int32_t x,
                       std::int32_t y) {
    if (const ShapeFrame* f = screen_frame(cache, shape, frame)) f->draw(layer, x, y, false, nullptr);
}

}  // namespace halvrost
