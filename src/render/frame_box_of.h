#pragma once
// Frame sizes and hot spots from the shape cache, in the form the World's frame-box hook hands
// them out.

#include <cstdint>
#include <optional>

#include "world/frame_box.h"

namespace halvrost {

class ShapeCache;

// The box of frame `frame` of shape `shape`; none when the cache lacks the shape or the frame.
std::optional<FrameBox> frame_box_of(ShapeCache& cache, std::uint16_t shape, std::uint16_t frame);

}  // namespace halvrost
