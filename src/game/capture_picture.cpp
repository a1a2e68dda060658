/*
 * Writes the capture picture in one of two ways. With no lit pixels it is an indexed PNG of the
 * 8-bit frame and palette. Otherwise it is an RGB PNG of the lit 32-bit pixels.
 */
#include "game/capture_picture.h"

#include <cassert>

#include "game/png_writer.h"

namespace halvrost {

Bytes rgb_from_pixels(std::span<const std::uint32_t> pixels) {
    Bytes rgb;
    rgb.reserve(pixels.size() * 3);
    for (const std::uint32_t pixel : pixels) {
        // Each cast keeps the low byte of its shift, so alpha is dropped: 0xFF102030 gives 0x10,
        // 0x20, 0x30.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

void write_capture_picture(const std::filesystem::path& path, const Surface8& frame, const Palette& palette,
                           std::span<const std::uint32_t> lit) {
    if (lit.empty()) {
        write_png_indexed(path, frame, palette);
        return;
    }
    assert(lit.size() == frame.pixels.size());
    write_png_rgb(path, static_cast<std::uint32_t>(frame.width), static_cast<std::uint32_t>(frame.height),
                  rgb_from_pixels(lit));
}

}  // namespace halvrost
