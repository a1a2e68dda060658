// The gamma table, the palette's pixels and the overlap copies into texture pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/present_convert.h"

namespace halvrost {
namespace {

struct GammaCase {
    const char* name;
    double gamma;
    // Each pair is an index into the table and the value expected there.
    std::vector<std::pair<int, int>> entries;  // index, value
};

// The expected values match round(255 × (i/255)^(1/gamma)). With gamma 2, index 64 gives √(64×255)
// ≈ 127.7, so 128. With gamma 0.5, index 128 gives 128²/255 ≈ 64.3, so 64. A gamma of zero, below
// zero or NaN must give the identity table.
const GammaCase gamma_cases[] = {
    {"identity", 1.0, {{0, 0}, {1, 1}, {64, 64}, {128, 128}, {255, 255}}},
    {"brighter", 2.0, {{0, 0}, {1, 16}, {64, 128}, {128, 181}, {255, 255}}},
    {"darker", 0.5, {{0, 0}, {64, 16}, {128, 64}, {255, 255}}},
    {"zero_is_identity", 0.0, {{1, 1}, {64, 64}, {128, 128}}},
    {"negative_is_identity", -1.0, {{1, 1}, {64, 64}, {200, 200}}},
    {"not_a_number_is_identity", std::nan(""), {{1, 1}, {64, 64}}},
};

TEST(PresentConvert, GammaTable) {
    for (const GammaCase& c : gamma_cases) {
        SCOPED_TRACE(c.name);
        const OutputGamma table = gamma_table(c.gamma);
        for (const auto& [index, value] : c.entries) EXPECT_EQ(table[index], value) << "entry " << index;
    }
}

Palette test_palette() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        // Entry i gets red i, green 255−i and blue i/2; for example, entry 64 becomes 0x40, 0xBF,
        // 0x20.
        palette[i * 3] = static_cast<std::uint8_t>(i);
        palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i);
        palette[i * 3 + 2] = static_cast<std::uint8_t>(i / 2);
    }
    return palette;
}

TEST(PresentConvert, PalettePixelsAreOpaqueAndPassTheGamma) {
    const PalettePixels plain = palette_pixels(test_palette(), gamma_table(1.0));
    // Pixels are expected as 0xAARRGGBB with alpha always 0xFF. Entry 0 (red 0, green 255, blue 0)
    // gives 0xFF00FF00, and entry 255 gives 0xFFFF007F.
    EXPECT_EQ(plain[0], 0xFF00FF00u);
    EXPECT_EQ(plain[64], 0xFF40BF20u);
    EXPECT_EQ(plain[255], 0xFFFF007Fu);
    const PalettePixels bright = palette_pixels(test_palette(), gamma_table(2.0));
    EXPECT_EQ(bright[1], 0xFF10FE00u);  // red 1 -> 16, green 254 -> 254, blue 0
    EXPECT_EQ(bright[128], 0xFFB5B480u);  // 128 -> 181, 127 -> 180, 64 -> 128
}

// A texture of w x h pixels with a row pitch wider than its rows, pre-filled with a marker.
struct FakeTexture {
    // Any pixel the copy does not touch keeps this value, so writes outside the overlap or into
    // row padding show up.
    static constexpr std::uint32_t marker = 0x12345678;
    std::int32_t width, height, stride;
    std::vector<std::uint32_t> pixels;
    // Three spare pixels per row; pitch is in bytes, so it is stride×4 for 32-bit pixels.
    FakeTexture(std::int32_t w, std::int32_t h) : width(w), height(h), stride(w + 3), pixels(stride * h, marker) {}
    PixelTarget target() {
        return {.pixels = pixels.data(), .width = width, .height = height, .pitch = stride * 4};
    }
    // Indexes through the stride, not the visible width.
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixels[y * stride + x]; }
};

Surface8 numbered_frame(std::int32_t width, std::int32_t height) {
    Surface8 frame(width, height, 0);
    // Pixel i holds i+1 wrapped to a byte, so no pixel is 0 and neighbours differ; a 6×5 frame
    // holds 1 to 30.
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i + 1);
    return frame;
}

struct OverlapCase {
    const char* name;
    std::int32_t frame_w, frame_h, texture_w, texture_h;
};

// Only the overlap of the frame and the texture is copied. For wider_but_shorter that is 4×2, so
// texture row 2 must stay all marker.
const OverlapCase overlap_cases[] = {
    {"same_size", 4, 3, 4, 3},
    {"frame_larger", 6, 5, 4, 3},
    {"frame_smaller", 2, 2, 4, 3},
    {"wider_but_shorter", 6, 2, 4, 3},
};

TEST(PresentConvert, IndexedCopyWritesOnlyTheOverlap) {
    PalettePixels table{};
    // Index i maps to i×3 under an opaque alpha, so each index gives a different pixel; the
    // largest, 765, still fits below the alpha byte.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 3);
    for (const OverlapCase& c : overlap_cases) {
        SCOPED_TRACE(c.name);
        const Surface8 frame = numbered_frame(c.frame_w, c.frame_h);
        FakeTexture texture(c.texture_w, c.texture_h);
        copy_indexed(frame, table, texture.target());
        for (std::int32_t y = 0; y < c.texture_h; ++y) {
            // The loop runs over the full stride, so the three padding columns of every row must
            // also keep the marker.
            for (std::int32_t x = 0; x < texture.stride; ++x) {
                const bool inside = x < c.texture_w && x < c.frame_w && y < c.frame_h;
                const std::uint32_t expected =
                    inside ? table[frame.pixels[static_cast<std::size_t>(y * c.frame_w + x)]] : FakeTexture::marker;
                EXPECT_EQ(texture.pixels[y * texture.stride + x], expected) << x << "," << y;
            }
        }
    }
}

TEST(PresentConvert, RgbCopyAppliesGammaAndAlphaOnTheOverlap) {
    for (const double gamma : {1.0, 2.0}) {
        const OutputGamma table = gamma_table(gamma);
        for (const OverlapCase& c : overlap_cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.frame_w * c.frame_h));
            // Pixel i holds (i+1)×0x010203, so the first two are 01 02 03 and 02 04 06. With at
            // most 30 pixels no channel passes 90, so no channel carries into the next. The top
            // byte is 0, yet the output must be opaque.
            for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(0x00010203u * (i + 1));
            FakeTexture texture(c.texture_w, c.texture_h);
            copy_rgb(pixels, c.frame_w, c.frame_h, table, texture.target());
            for (std::int32_t y = 0; y < c.texture_h; ++y) {
                for (std::int32_t x = 0; x < texture.stride; ++x) {
                    std::uint32_t expected = FakeTexture::marker;
                    if (x < c.texture_w && x < c.frame_w && y < c.frame_h) {
                        const std::uint32_t p = pixels[static_cast<std::size_t>(y * c.frame_w + x)];
                        // Each of red, green and blue passes through the gamma table on its own,
                        // and alpha is forced to 0xFF.
                        expected = 0xFF000000u | std::uint32_t{table[(p >> 16) & 0xFF]} << 16 |
                                   std::uint32_t{table[(p >> 8) & 0xFF]} << 8 | table[p & 0xFF];
                    }
                    EXPECT_EQ(texture.pixels[y * texture.stride + x], expected) << gamma << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(PresentConvert, RgbCopyOfTooFewPixelsWritesNothing) {
    // A 4×3 copy needs 12 pixels; with only 5, nothing may be written, padding included.
    const std::vector<std::uint32_t> pixels(5, 0x00FFFFFF);
    FakeTexture texture(4, 3);
    copy_rgb(pixels, 4, 3, gamma_table(1.0), texture.target());
    for (std::uint32_t p : texture.pixels) EXPECT_EQ(p, FakeTexture::marker);
}

}  // namespace
}  // namespace halvrost
