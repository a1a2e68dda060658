/*
 * Builds the colour tables: rebuild reads the palette as 256 r, g, b byte triples and fills the
 * linear, luminance and packed arrays, and the gamma table maps a linear value back to a display
 * byte. gamma_positions turns a value into an index 0..4095, for example 0.5 into 2047.5,
 * truncated to 2047.
 */
#include "lighting/palette_tables.h"

#include <cmath>

namespace halvrost {

GammaTable make_gamma_table() {
    GammaTable table{};
    for (std::size_t j = 0; j < table.size(); ++j)
        table[j] = static_cast<std::uint8_t>(std::lround(std::pow(static_cast<double>(j) / 4095.0, 1.0 / 2.2) * 255.0));
    return table;
}

void PaletteTables::rebuild(const Palette& palette) {
    for (std::size_t c = 0; c < 256; ++c) {
        float* rgb = &linear[c * 3];
        for (std::size_t k = 0; k < 3; ++k)
            rgb[k] = std::pow(static_cast<float>(palette[c * 3 + k]) / 255.0f, 2.2f);
        luminance[c] = std::sqrt(0.3f * rgb[0] + 0.59f * rgb[1] + 0.11f * rgb[2]);
        packed[c] = 0xFF000000u + (std::uint32_t{palette[c * 3]} << 16) + (std::uint32_t{palette[c * 3 + 1]} << 8) +
                    palette[c * 3 + 2];
    }
}

Int4 gamma_positions(Float4 values) {
    // Values of 1 or more map to exactly 4095, the last entry, so the index never runs past the
    // table.
    Float4 scaled = select4(values >= splat(1.0f), splat(4095.0f), values * splat(4095.0f));
    // NaN fails the comparison too, so it never reaches the conversion.
    scaled = select4(values > splat(0.0f), scaled, splat(0.0f));
    return __builtin_convertvector(scaled, Int4);
}

std::uint8_t gamma_byte(const GammaTable& gamma, float value) {
    return gamma[static_cast<std::size_t>(gamma_positions(splat(value))[0])];
}

std::uint32_t output_pixel(const GammaTable& gamma, float r, float g, float b) {
    return 0xFF000000u + (std::uint32_t{gamma_byte(gamma, r)} << 16) + (std::uint32_t{gamma_byte(gamma, g)} << 8) +
           gamma_byte(gamma, b);
}

}  // namespace halvrost
