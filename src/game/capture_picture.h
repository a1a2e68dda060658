#pragma once
// The picture a capture run writes: the 8-bit frame with its palette, or the lit 32-bit pixels
// (0xAARRGGBB) as RGB when lighting or the laser beams produced them.

#include <cstdint>
#include <filesystem>
#include <span>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

// Three bytes per pixel, row after row: red = bits 16-23, green = bits 8-15, blue = bits 0-7.
Bytes rgb_from_pixels(std::span<const std::uint32_t> pixels);

// With no 32-bit pixels: write_png_indexed of the frame and palette. Otherwise `lit` holds one
// pixel per frame pixel and goes out through write_png_rgb with the frame's size. Fails as those
// do ("cannot write " + path).
void write_capture_picture(const std::filesystem::path& path, const Surface8& frame, const Palette& palette,
                           std::span<const std::uint32_t> lit);

}  // namespace halvrost
