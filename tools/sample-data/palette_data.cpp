#include "sample-data/palette_data.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "sample-data/flex_image.h"
#include "sample-data/lighting_data.h"

namespace halvrost::sample {

namespace {

struct MenuColour {
    int index;
    std::uint8_t r, g, b;
};

// The palette indices with fixed roles in the menus, each clearly visible on black and apart from
// the others: the menu palettes' ramps would make several of them dark blue or dark grey.
constexpr MenuColour menu_colours[] = {
    {12, 63, 58, 16},   // highlighted: selected row, focused button, titles
    {68, 63, 58, 16},   // the new-game chooser's outline of the chosen row
    {117, 52, 56, 63},  // normal text and borders
    {87, 22, 34, 60},   // panel frames
    {24, 63, 18, 14},   // warnings
    {127, 34, 34, 36},  // a disabled row
    {28, 46, 34, 10},   // a disabled row that is selected
    // Glyphs drawn in their fonts' own colours: font 0 (message boxes), font 14 (saved-game rows,
    // bindings), fonts 16 and 17 (the credits, whose palette this is too); colour 1 is also the
    // pointer's.
    {1, 56, 56, 48},
    {63, 56, 56, 48},
    {15, 58, 58, 58},
    {17, 63, 60, 50},
    {18, 50, 58, 63},
};

void set_menu_colours(Bytes& palette) {
    for (const MenuColour& c : menu_colours) {
        const auto at = static_cast<std::size_t>(3 * c.index);
        palette[at] = c.r;
        palette[at + 1] = c.g;
        palette[at + 2] = c.b;
    }
}

}  // namespace

Bytes palette_file(int variant) {
    static constexpr int ramp_order[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}};
    Bytes file;
    for (int i = 0; i < 256; ++i) {
        const int ramp = ramp_order[variant % 3][i / 64];
        const auto level = static_cast<std::uint8_t>(i % 64);
        append_u8(file, ramp == 0 || ramp == 1 ? level : 0);
        append_u8(file, ramp == 0 || ramp == 2 ? level : 0);
        append_u8(file, ramp == 0 || ramp == 3 ? level : 0);
    }
    if (variant == 0)
        set_glow_colours(file);
    else
        set_menu_colours(file);
    return file;
}

namespace {

// Relative luminance of a palette entry (6-bit components), 0 for black to 1 for white.
double luminance(const Bytes& palette, int colour) {
    constexpr double weights[] = {0.2126, 0.7152, 0.0722};
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double c = palette[static_cast<std::size_t>(3 * colour + k)] / 63.0;
        sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

}  // namespace

int readable_ink(int fill, int variant) {
    const Bytes palette = palette_file(variant);
    // Colour 0 is left to the pictures' backgrounds.
    int darkest = 1, brightest = 1;
    for (int c = 2; c < 256; ++c) {
        if (luminance(palette, c) < luminance(palette, darkest)) darkest = c;
        if (luminance(palette, c) > luminance(palette, brightest)) brightest = c;
    }
    const double ground = luminance(palette, fill);
    const double on_dark = (ground + 0.05) / (luminance(palette, darkest) + 0.05);
    const double on_bright = (luminance(palette, brightest) + 0.05) / (ground + 0.05);
    return on_bright >= on_dark ? brightest : darkest;
}

std::uint8_t sample_blend_table_number(int colour) {
    return colour >= 249 ? static_cast<std::uint8_t>(colour - 248) : 255;
}

namespace {

std::uint8_t nearest_colour(const Bytes& palette, int r, int g, int b) {
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[3 * i] - r, dg = palette[3 * i + 1] - g, db = palette[3 * i + 2] - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace

Bytes xformpal_file(const Bytes& palette) {
    Bytes entry(256, 0);
    for (int c = 0; c < 256; ++c) append_u8(entry, sample_blend_table_number(c));
    for (int t = 1; t <= 7; ++t) {
        const int tint = 248 + t;
        for (int d = 0; d < 256; ++d) {
            auto average = [&](int k) { return (palette[3 * tint + k] + palette[3 * d + k]) / 2; };
            append_u8(entry, nearest_colour(palette, average(0), average(1), average(2)));
        }
    }
    return flex_image({entry}, "blend tables");
}

Bytes trig_file() {
    Bytes file;
    for (auto function : {static_cast<double (*)(double)>(std::sin), static_cast<double (*)(double)>(std::cos)})
        for (int i = 0; i < 256; ++i) {
            const double value = function(2.0 * std::numbers::pi * i / 256.0) * 65536.0;
            const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
            append_u32(file, static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded)));
        }
    return file;
}

}  // namespace halvrost::sample
