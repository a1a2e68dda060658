#pragma once
// Size and hot spot of one frame of a shape, as the drawing side reports it.

#include <cstdint>

namespace halvrost {

struct FrameBox {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t hot_x = 0;
    std::int32_t hot_y = 0;
};

}  // namespace halvrost
