#pragma once
// The colour tables of the lighting: the palette made linear, its luminance and packed 32-bit
// form, and the gamma table that turns a linear value back into a display byte.

#include <array>
#include <cstdint>

#include "gamedata/palette.h"
#include "lighting/float4.h"

namespace halvrost {

using GammaTable = std::array<std::uint8_t, 4096>;

// Entry j = lround(pow(j / 4095, 1 / 2.2) x 255).
GammaTable make_gamma_table();

struct PaletteTables {
    std::array<float, 768> linear{};       // pow(c / 255, 2.2) per component
    std::array<float, 256> luminance{};    // sqrt(0.3 r + 0.59 g + 0.11 b) of the linear colour
    std::array<std::uint32_t, 256> packed{};  // 0xFF000000 + (r << 16) + (g << 8) + b

    void rebuild(const Palette& palette);
};

// The gamma table positions of linear values, lane by lane: clamped to 0..1 (NaN reads as 0),
// x 4095, truncated.
Int4 gamma_positions(Float4 values);

// The display byte of one linear component.
std::uint8_t gamma_byte(const GammaTable& gamma, float value);

// A 0xFFRRGGBB pixel from a linear colour.
std::uint32_t output_pixel(const GammaTable& gamma, float r, float g, float b);

}  // namespace halvrost
