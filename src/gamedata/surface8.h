#pragma once
// An 8-bit picture: palette indices row by row, each row exactly `width` bytes. There is no clip
// rectangle; everything that writes into it clips against width and height itself.

#include <cstdint>
#include <vector>

namespace halvrost {

struct Surface8 {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height bytes

    Surface8() = default;
    // A negative size is taken as 0, which gives an empty picture.
    Surface8(std::int32_t width, std::int32_t height, std::uint8_t fill);

    // Colours every pixel with x0 <= x <= x1 and y0 <= y <= y1 that lies inside the picture.
    void fill_rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint8_t colour);
};

}  // namespace halvrost
