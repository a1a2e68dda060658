/*
 * Builds the shell's autosave icon and display-mode notice. The icon starts as a letter picture,
 * becomes an RGBA array once on first use, is mapped to palette indices by nearest colour among 15
 * to 254, and is drawn doubled onto the layer. The notice draws its text in font 7 into a scratch
 * mask, then copies the mask's set pixels into the frame twice, shadow first and text over it,
 * each in the index nearest black or white. Every pixel goes through put, which drops writes
 * outside the surface.
 */
#include "game/shell_notices.h"

#include <limits>
#include <tuple>
#include <string>

namespace halvrost {

namespace {

// Indices below 15 and 255 are never chosen; since 255 is icon_transparent, a matched colour
// cannot be mistaken for a skipped pixel.
constexpr std::uint32_t first_index = 15, last_index = 254;
constexpr std::int32_t notice_font = 7;
constexpr std::int32_t mask_margin = 8, mask_height = 48, text_x = 4, text_y = 32;
// The shadow lands one pixel right of and one below the text (5 - 4 and -7 - -8), so it shows at
// the lettering's lower right.
constexpr std::int32_t shadow_dx = 5, shadow_dy = -7, text_dx = 4, text_dy = -8;
constexpr std::uint8_t mask_clear = 0;

// A saving sign: a disk with its label and shutter, drawn in five colours.
constexpr std::array<std::string_view, autosave_icon_height> icon_rows{
    "......................", ".KKKKKKKKKKKKKKKKKKK..", ".KBBBGGGGGGGGGGGGBBBK.", ".KBBBGGGGGGGGKKGGBBBK.",
    ".KBBBGGGGGGGGKKGGBBBK.", ".KBBBGGGGGGGGKKGGBBBK.", ".KBBBGGGGGGGGGGGGBBBK.", ".KBBBBBBBBBBBBBBBBBBK.",
    ".KBBBBBBBBBBBBBBBBBBK.", ".KBBWWWWWWWWWWWWWWBBK.", ".KBBWWWWWWWWWWWWWWBBK.", ".KBBWKKKKKKKKKKKKWBBK.",
    ".KBBWWWWWWWWWWWWWWBBK.", ".KBBWKKKKKKKKKKKKWBBK.", ".KBBWWWWWWWWWWWWWWBBK.", ".KBBWKKKKKKKKKKKKWBBK.",
    ".KBBWWWWWWWWWWWWWWBBK.", ".KBBWWWWWWWWWWWWWWBBK.", ".KKKKKKKKKKKKKKKKKKKK.", "......................",
    "......................",
};

// Each picture letter gives its RGBA colour; '.' and any other letter give 0, whose zero alpha
// makes the pixel transparent.
constexpr std::uint32_t rgba(char code) {
    switch (code) {
    case 'K': return 0x202830FF;
    case 'B': return 0x2850C8FF;
    case 'G': return 0x9696A0FF;
    case 'W': return 0xE6E6E6FF;
    default: return 0;  // transparent
    }
}

void put(Surface8& surface, std::int32_t x, std::int32_t y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) + static_cast<std::size_t>(x)] =
        colour;
}

}  // namespace

const std::array<std::uint32_t, autosave_icon_size>& autosave_icon_picture() {
    // Built by a static initialiser on the first call; later calls return the same array.
    static const std::array<std::uint32_t, autosave_icon_size> picture = [] {
        std::array<std::uint32_t, autosave_icon_size> pixels{};
        for (std::size_t y = 0; y < icon_rows.size(); ++y)
            for (std::size_t x = 0; x < autosave_icon_width; ++x) pixels[y * autosave_icon_width + x] = rgba(icon_rows[y][x]);
        return pixels;
    }();
    return picture;
}

std::uint8_t nearest_palette_index(const Palette& palette, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::uint32_t best = first_index;
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    for (std::uint32_t i = first_index; i <= last_index; ++i) {
        const std::int64_t dr = palette[3 * i] - red, dg = palette[3 * i + 1] - green, db = palette[3 * i + 2] - blue;
        // The squares are summed in 64 bits, so three 8-bit differences cannot overflow.
        const std::int64_t distance = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the lowest index on a tie.
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::vector<std::uint8_t> autosave_icon_indices(const std::array<std::uint32_t, autosave_icon_size>& picture,
                                                const Palette& palette) {
    std::vector<std::uint8_t> indices;
    indices.reserve(picture.size());
    for (const std::uint32_t pixel : picture) {
        // Only the alpha byte is tested; a transparent pixel's colour bytes are ignored.
        if ((pixel & 0xFF) == 0) {
            indices.push_back(icon_transparent);
            continue;
        }
        indices.push_back(nearest_palette_index(palette, static_cast<std::uint8_t>(pixel >> 24),
                                                static_cast<std::uint8_t>(pixel >> 16),
                                                static_cast<std::uint8_t>(pixel >> 8)));
    }
    return indices;
}

void draw_autosave_icon(Surface8& layer, const std::vector<std::uint8_t>& indices) {
    // Stops at the shorter of the vector and the 462 icon pixels, so a short vector draws only
    // part of the icon.
    for (std::size_t i = 0; i < indices.size() && i < autosave_icon_size; ++i) {
        if (indices[i] == icon_transparent) continue;
        // Each source pixel covers a 2 x 2 block: pixel 23 (row 1, column 1) fills x 590 to 591
        // and y 10 to 11.
        const auto x = autosave_icon_x + 2 * static_cast<std::int32_t>(i % autosave_icon_width);
        const auto y = autosave_icon_y + 2 * static_cast<std::int32_t>(i / autosave_icon_width);
        for (std::int32_t d = 0; d < 4; ++d) put(layer, x + d % 2, y + d / 2, indices[i]);
    }
}

void draw_display_notice(Surface8& frame, const FontSet& fonts, std::string_view text, const Palette& palette) {
    Font font(fonts, notice_font);
    // Any non-zero pixel the font leaves in the mask counts as set, whatever its colour.
    Surface8 mask(font.text_size(text).width + mask_margin, mask_height, mask_clear);
    font.draw_text(mask, text_x, text_y, text, text_x);
    const std::uint8_t dark = nearest_palette_index(palette, 0, 0, 0);
    const std::uint8_t light = nearest_palette_index(palette, 255, 255, 255);
    // The shadow pass runs first so the light pass overwrites it where the two overlap.
    for (const auto& [dx, dy, colour] : {std::tuple{shadow_dx, shadow_dy, dark}, std::tuple{text_dx, text_dy, light}})
        for (std::int32_t y = 0; y < mask.height; ++y)
            for (std::int32_t x = 0; x < mask.width; ++x)
                if (mask.pixels[static_cast<std::size_t>(y * mask.width + x)] != mask_clear) put(frame, x + dx, y + dy, colour);
}

}  // namespace halvrost
