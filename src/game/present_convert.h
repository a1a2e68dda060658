#pragma once
// The pixel conversion behind presenting a frame: the gamma table, the palette's 256 ARGB pixels
// through it, and the copies of an 8-bit frame or a 32-bit picture into a texture's locked
// pixels. Only the top-left part that frame and texture share is written; the rest of the texture
// keeps what it held. Every pixel written has alpha 0xFF. Pure.

#include <array>
#include <cstdint>
#include <span>

#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

// The output value of each 8-bit channel value.
using OutputGamma = std::array<std::uint8_t, 256>;
// Palette entry i as 0xFFRRGGBB after gamma.
using PalettePixels = std::array<std::uint32_t, 256>;

inline constexpr std::uint32_t opaque_alpha = 0xFF000000u;

// Entry i = lround(pow(i / 255, 1 / gamma) * 255); a gamma of 0 or below (or not a number) counts
// as 1.0, the identity.
OutputGamma gamma_table(double gamma);

PalettePixels palette_pixels(const Palette& palette, const OutputGamma& gamma);

// Locked texture pixels: width x height 32-bit pixels, rows `pitch` bytes apart.
struct PixelTarget {
    void* pixels = nullptr;
    std::int32_t width = 0, height = 0;
    std::int32_t pitch = 0;
};

// Writes table[frame pixel] for the overlap of frame and target.
void copy_indexed(const Surface8& frame, const PalettePixels& table, const PixelTarget& target);

// Writes the gamma-corrected 0x00RRGGBB pixels of a width x height picture (rows of `width`) for
// the overlap of picture and target; nothing when `pixels` holds fewer than width x height.
void copy_rgb(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height, const OutputGamma& gamma,
              const PixelTarget& target);

}  // namespace halvrost
