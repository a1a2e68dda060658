/*
 * Builds the help and credits data files. bmp8_bytes is the single BMP writer: it takes a pixel
 * callback addressed from the top row and a colour callback for the 256 table entries, then writes
 * the headers, the table and the rows bottom up with 4-byte padding. bmp8_file feeds it the
 * computable pattern of bmp_pixel and bmp_colour, while help_page_file draws a page's words into a
 * Picture and feeds its pixels with the menu palette widened to 8 bits. write_help_and_credits
 * writes the normal files and the damaged variants.
 */
#include "sample-data/help_credits_data.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sample-data/palette_data.h"
#include "sample-data/picture_text.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

// A 14-byte file header, a 40-byte info header and 256 four-byte colour entries put the pixels at
// byte 1078.
constexpr std::uint32_t pixel_offset = 14 + 40 + 1024;

Bytes script_bytes(std::string_view script) { return Bytes(script.begin(), script.end()); }

}  // namespace

std::uint8_t bmp_pixel(const BmpLayout& layout, std::int32_t x, std::int32_t y) {
    // The cast to uint8_t wraps the sum, giving the header's mod 256; e.g. x 300, y 0, seed 0
    // gives 44.
    return static_cast<std::uint8_t>(x + 3 * y + layout.seed);
}

BmpColour bmp_colour(const BmpLayout& layout, int n) {
    // The red byte wraps the same way: with seed 4 and n 40, 7 * 40 + 4 = 284 becomes 28.
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(255 - n),
            static_cast<std::uint8_t>(7 * n + layout.seed)};
}

namespace {

// A BMP of width x height pixels, rows given from the top, written bottom-up; `colour` gives the
// colour-table entries.
template <typename Pixel, typename Colour>
Bytes bmp8_bytes(std::int32_t width, std::int32_t height, std::uint16_t bit_count, Pixel pixel, Colour colour) {
    // A negative height still gives |height| rows, while the stored height field keeps its sign.
    const std::int32_t rows = std::abs(height);
    // Rows round up to 4 bytes, so width 641 gives stride 644; the stride counts one byte per
    // pixel whatever bit_count says.
    const auto stride = static_cast<std::uint32_t>((width + 3) / 4 * 4);
    const std::uint32_t image_size = stride * static_cast<std::uint32_t>(rows);
    Bytes out;
    append_u8(out, 'B');
    append_u8(out, 'M');
    // The file size field is the offset plus the pixel bytes, e.g. 1078 + 640 * 480 = 308278.
    append_u32(out, pixel_offset + image_size);
    append_u32(out, 0);
    append_u32(out, pixel_offset);
    append_u32(out, 40);
    append_u32(out, static_cast<std::uint32_t>(width));
    append_u32(out, static_cast<std::uint32_t>(height));
    append_u16(out, 1);  // planes
    append_u16(out, bit_count);
    append_u32(out, 0);  // no compression
    append_u32(out, image_size);
    // 2835 pixels per metre on both axes, then 256 colours used and 0 important.
    append_u32(out, 2835);
    append_u32(out, 2835);
    append_u32(out, 256);
    append_u32(out, 0);
    for (int n = 0; n < 256; ++n) {
        const BmpColour c = colour(n);
        // Each table entry is stored as blue, green, red, then a zero byte.
        for (std::uint8_t b : {c.blue, c.green, c.red, std::uint8_t{0}}) append_u8(out, b);
    }
    for (std::int32_t stored = 0; stored < rows; ++stored) {
        // BMP rows go bottom up: stored row 0 is picture row rows - 1, so the pixel callbacks can
        // keep top-down y.
        const std::int32_t y = rows - 1 - stored;  // bottom row first
        for (std::int32_t x = 0; x < width; ++x) append_u8(out, pixel(x, y));
        for (auto pad = static_cast<std::uint32_t>(width); pad < stride; ++pad) append_u8(out, 0);
    }
    return out;
}

constexpr int help_page_width = 640, help_page_height = 480;
// The help pages show in the menu palette, as the help screen's buttons are drawn in their palette.
constexpr int menu_palette = 1;
// Lines fall at y 80, 104, 128 and so on; page 1's 15 lines put the last at 80 + 24 * 14 = 416,
// inside 480.
constexpr int text_scale = 2, text_left = 24, title_top = 24, first_line_top = 80, line_step = 24;

// The help pages' words: a title, then the keys of the game and what each does.
struct HelpPage {
    std::string_view title;
    std::vector<std::string_view> lines;
};

const HelpPage& help_page(int page) {
    static const HelpPage pages[] = {
        {"HELP: PLAYING (1 OF 2)",
         {"UP           WALK FORWARD", "DOWN         STEP BACK", "LEFT, RIGHT  TURN; AIM AFTER DOWN OR A RUN",
          "SHIFT+UP     RUN", "SPACE        DRAW THE WEAPON, FIRE",
          "S            MARK THE NEAREST ITEM", ". AND ,      MARK THE NEXT, THE LAST",
          "ENTER        TAKE THE MARKED ITEM", "U            USE THE MARKED ITEM",
          "G            TAKE EVERY ITEM AROUND", "W, Q         NEXT, LAST WEAPON", "L            FLASHLIGHT",
          "R            TARGETING RETICLE", "", "N: NEXT PAGE     ESC: CLOSE"}},
        {"HELP: THE GAME (2 OF 2)",
         {"F1, ?        THIS HELP", "F2           OPTIONS", "ESC          MENU", "F5, F4       QUICK SAVE, QUICK LOAD",
          "F9, F8       SAVE LIST, LOAD LIST", "F6           LOAD THE AUTOSAVE", "F11          PERFORMANCE FIGURES",
          "F12          ORIGINAL DISPLAY", "ALT+ENTER    FULL SCREEN", "ALT+X        QUIT", "", "N, ESC: CLOSE"}},
        {"HIDDEN PAGE", {"FOUND WITH E - - -", "", "ANY PAGE KEY: BACK"}},
    };
    // page must be 1 to 3, since it indexes pages[page - 1].
    return pages[page - 1];
}

}  // namespace

Bytes bmp8_file(const BmpLayout& layout) {
    return bmp8_bytes(
        layout.width, layout.height, layout.bit_count,
        [&](std::int32_t x, std::int32_t y) { return bmp_pixel(layout, x, y); },
        [&](int n) { return bmp_colour(layout, n); });
}

Bytes help_page_file(int page) {
    Picture picture(help_page_width, help_page_height, 0, 0, 0);
    const int ink = readable_ink(0, menu_palette);
    const HelpPage& words = help_page(page);
    write_text(picture, words.title, ink, text_left, title_top, text_scale);
    for (std::size_t i = 0; i < words.lines.size(); ++i)
        write_text(picture, words.lines[i], ink, text_left, first_line_top + line_step * static_cast<int>(i),
                   text_scale);
    const Bytes palette = palette_file(menu_palette);
    // The colour table holds 8-bit components, four times the palette's 6-bit ones.
    const auto widened = [&](int n, int k) {
        // Palette bytes hold three components per index, so component k of index n sits at 3n + k;
        // e.g. a 6-bit 63 becomes 252.
        return static_cast<std::uint8_t>(4 * palette[static_cast<std::size_t>(3 * n + k)]);
    };
    return bmp8_bytes(
        help_page_width, help_page_height, 8,
        [&](std::int32_t x, std::int32_t y) { return static_cast<std::uint8_t>(picture.at(x, y)); },
        [&](int n) { return BmpColour{widened(n, 2), widened(n, 1), widened(n, 0)}; });
}

void write_help_and_credits(const std::filesystem::path& out) {
    // Pages 1-3 become HELP1.DAT to HELP3.DAT.
    for (int page = 1; page <= 3; ++page)
        write_data_file(out, "STATIC/HELP" + std::to_string(page) + ".DAT", help_page_file(page));
    // The credits picture uses seed 4, and its palette file is palette 1.
    write_data_file(out, "STATIC/CRED.DAT", bmp8_file({.seed = 4}));
    write_data_file(out, "STATIC/CRED.PAL", palette_file(1));
    write_data_file(out, "STATIC/CREDITS.DAT", script_bytes(example_credits_script));

    const std::filesystem::path variants = out / "help-variants";
    // The default layout with bit_count 4 in the header; the rows are still written one byte per
    // pixel.
    write_data_file(variants, "BITCOUNT4.DAT", bmp8_file({.bit_count = 4}));
    // The height field reads -480, and 480 rows are still stored bottom up.
    write_data_file(variants, "NEGATIVE.DAT", bmp8_file({.height = -480}));
    Bytes truncated = bmp8_file({});
    // Dropping the last byte cuts the final stored row, which is picture row 0.
    truncated.resize(truncated.size() - 1);
    write_data_file(variants, "TRUNCATED.DAT", truncated);
    // At 320 wide the stride is 320, so the rows need no padding.
    write_data_file(variants, "SMALL.DAT", bmp8_file({.width = 320, .height = 200, .seed = 5}));
    write_data_file(variants, "CREDITS-TRUNCATED.DAT", script_bytes(truncated_credits_script));
}

}  // namespace halvrost::sample
