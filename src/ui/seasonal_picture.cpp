// The seasonal decoration of the title menu: a wreath of dark and light green with red berries
// and a gold star at the top, worked out once from circles so it needs no picture file.

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/clipped_pixels.h"
#include "ui/main_menu.h"

namespace halvrost {

namespace {

constexpr std::int32_t picture_width = 73;
constexpr std::int32_t picture_height = 52;
constexpr std::uint8_t clear = 255;
constexpr std::uint8_t dark_green = 66;
constexpr std::uint8_t light_green = 64;
constexpr std::uint8_t berry_red = 40;
constexpr std::uint8_t star_gold = 152;

using Picture = std::array<std::uint8_t, picture_width * picture_height>;

Picture make_picture() {
    Picture p{};
    p.fill(clear);
    constexpr std::int32_t cx = 36, cy = 28;
    for (std::int32_t y = 0; y < picture_height; ++y)
        for (std::int32_t x = 0; x < picture_width; ++x) {
            const std::int32_t dx = x - cx, dy = y - cy;
            // An ellipse ring, wider than high, with the leaves alternating in shade.
            const std::int32_t r = dx * dx * 4 + dy * dy * 9;
            std::uint8_t c = clear;
            if (r >= 2500 && r <= 4600) c = ((x / 3 + y / 2) % 2 == 0) ? dark_green : light_green;
            if ((dx * 7 + dy * 11) % 29 == 0 && r >= 3100 && r <= 4000) c = berry_red;
            const std::int32_t sx = x - cx, sy = y - 4;
            if ((sx == 0 && sy >= -4 && sy <= 4) || (sy == 0 && sx >= -4 && sx <= 4) ||
                (sx * sx + sy * sy <= 4))
                c = star_gold;
            p[static_cast<std::size_t>(y * picture_width + x)] = c;
        }
    return p;
}

}  // namespace

void draw_seasonal_picture(Surface8& layer) {
    static const Picture picture = make_picture();
    constexpr std::int32_t left = 250, top = 133;
    for (std::int32_t y = 0; y < picture_height; ++y)
        for (std::int32_t x = 0; x < picture_width; ++x) {
            const std::uint8_t c = picture[static_cast<std::size_t>(y * picture_width + x)];
            if (c != clear) put_clipped(layer, left + x, top + y, c);
        }
}

}  // namespace halvrost
