// Gamma, palette and the overlap copies into a texture.
#include "game/present_convert.h"

#include <algorithm>
#include <cmath>

namespace halvrost {

namespace {

// The top of an 8-bit channel, kept as a double so gamma_table's ratio and product stay in
// floating point.
constexpr double channel_max = 255.0;

// Steps by pitch in bytes rather than by width in pixels, since a locked texture's rows may be
// padded; the byte pointer is cast back to 32-bit pixels only after the offset.
std::uint32_t* target_row(const PixelTarget& target, std::int32_t y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target.pitch);
}

// True only when every entry maps i to itself, as the table of gamma 1.0 does; copy_rgb then skips
// the table lookups.
bool is_identity(const OutputGamma& gamma) {
    for (std::size_t i = 0; i < gamma.size(); ++i)
        if (gamma[i] != i) return false;
    return true;
}

}  // namespace

OutputGamma gamma_table(double gamma) {
    // Written as a negated test so that NaN, for which every comparison is false, also falls back
    // to 1.0.
    if (!(gamma > 0)) gamma = 1.0;
    OutputGamma table{};
    // With gamma 2.2, entry 128 is lround(pow(128 / 255, 0.4545) * 255) = 186, so mid tones
    // brighten; entries 0 and 255 stay 0 and 255 for any gamma.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(std::lround(std::pow(static_cast<double>(i) / channel_max, 1.0 / gamma) *
                                                         channel_max));
    return table;
}

PalettePixels palette_pixels(const Palette& palette, const OutputGamma& gamma) {
    PalettePixels table{};
    // Entry i reads palette bytes i*3, i*3+1 and i*3+2 as red, green and blue; with the identity
    // table, red 255, green 0, blue 0 gives 0xFFFF0000.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = opaque_alpha | std::uint32_t{gamma[palette[i * 3]]} << 16 |
                   std::uint32_t{gamma[palette[i * 3 + 1]]} << 8 | gamma[palette[i * 3 + 2]];
    return table;
}

void copy_indexed(const Surface8& frame, const PalettePixels& table, const PixelTarget& target) {
    // Clipping to the smaller size on each axis writes only the shared top-left part; a zero or
    // negative size on either side leaves the loops empty.
    const std::int32_t rows = std::min(target.height, frame.height);
    const std::int32_t columns = std::min(target.width, frame.width);
    for (std::int32_t y = 0; y < rows; ++y) {
        // Source rows are frame.width apart even when fewer columns are copied.
        const std::uint8_t* source = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        std::uint32_t* out = target_row(target, y);
        for (std::int32_t x = 0; x < columns; ++x) out[x] = table[source[x]];
    }
}

void copy_rgb(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height, const OutputGamma& gamma,
              const PixelTarget& target) {
    const std::int32_t rows = std::min(target.height, height);
    const std::int32_t columns = std::min(target.width, width);
    // Returns before writing anything; the size check uses the full width x height, not the
    // overlap.
    if (rows <= 0 || columns <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    // Per-channel tables already in place keep the loop to three loads and two ors a pixel; the
    // identity gamma of most runs needs only the alpha.
    const bool identity = is_identity(gamma);
    // Red carries the alpha so the or of three lookups gives a whole opaque pixel; blue reads
    // gamma directly since it sits in bits 0 to 7.
    std::array<std::uint32_t, 256> red{}, green{};
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = opaque_alpha | std::uint32_t{gamma[i]} << 16;
        green[i] = std::uint32_t{gamma[i]} << 8;
    }
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(y) * width;
        std::uint32_t* out = target_row(target, y);
        if (identity) {
            // The or sets all of the top byte, so whatever the source held there becomes 0xFF.
            for (std::int32_t x = 0; x < columns; ++x) out[x] = source[x] | opaque_alpha;
            continue;
        }
        for (std::int32_t x = 0; x < columns; ++x) {
            const std::uint32_t p = source[x];
            // Each channel is masked out before lookup, so the source's top byte never reaches the
            // output.
            out[x] = red[(p >> 16) & 0xFF] | green[(p >> 8) & 0xFF] | gamma[p & 0xFF];
        }
    }
}

}  // namespace halvrost
