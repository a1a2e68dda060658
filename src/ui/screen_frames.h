#pragma once
// Frames of screen shapes (STATIC/GUMPS.FLX) for the screens: a missing shape or frame is null and
// is drawn as nothing, and its size counts as 1 x 1.

#include <cstddef>
#include <cstdint>

#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"

namespace halvrost {

// Frame n of the screen shape, or null when the shape or the frame is missing.
const ShapeFrame* screen_frame(ShapeCache& cache, std::uint16_t shape, std::size_t frame);

struct FrameSize {
    std::int32_t width = 1;
    std::int32_t height = 1;
};

// The size of frame 0 of the shape, 1 x 1 when the shape is missing or has no frames.
FrameSize first_frame_size(ShapeCache& cache, std::uint16_t shape);

// Draws frame n with its hot spot at (x, y), not mirrored, without blend table; nothing when the
// shape or frame is missing.
void draw_screen_frame(Surface8& layer, ShapeCache& cache, std::uint16_t shape, std::size_t frame, std::int32_t x,
                       std::int32_t y);

}  // namespace halvrost
