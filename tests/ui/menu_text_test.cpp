/*
 * Tests text drawing and wrapping for menus. draw_text_in_colour is compared with what
 * Font::draw_text draws, recoloured so every inked pixel has one colour. The sample fonts are
 * checked for legible, distinct glyphs. Hand-built fonts show what happens to glyphs that reach
 * past the drawing area and to glyph data cut short. wrap_text is traced case by case with a font
 * whose characters are all 6 pixels wide.
 */
#include "ui/menu_text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sample-data/flex_image.h"
#include "screen_fixture.h"
#include "support/error_text.h"

namespace halvrost::testing {
namespace {

// Any nonzero colour works here, since the reference turns every inked pixel into it.
constexpr std::uint8_t colour = 99;

// What Font::draw_text puts on a surface of zeros, every drawn pixel in `colour`.
Surface8 reference_text(const FontSet& fonts, std::int32_t font, LayerPoint pen, const std::string& text,
                        std::int32_t w, std::int32_t h) {
    Surface8 s(w, h, 0);
    // The last argument is the x a line feed returns the pen to, here the pen's own x.
    Font(fonts, font).draw_text(s, pen.x, pen.y, text, pen.x);
    // The font's own colours vary, so every inked pixel is set to `colour` before comparing.
    for (std::uint8_t& p : s.pixels)
        if (p != 0) p = colour;
    return s;
}

TEST(MenuText, TextInColourLandsWhereTheFontDrawsIt) {
    const FontSet fonts = sample_font_set();
    struct Case {
        const char* name;
        std::int32_t font;
        LayerPoint pen;
        std::string text;
    };
    // The cases place the pen so that glyphs cross each edge of the 64 x 40 surface, lie wholly
    // off it, or are absent.
    const Case cases[] = {
        {"inside", menu_font::text, {10, 20}, "Ab j"},
        {"glyph left of a pen at x 0", menu_font::banner, {0, 8}, "jab"},
        {"cut on the right", menu_font::message_box, {58, 5}, "xyz"},
        {"cut at the top", menu_font::text, {5, 3}, "Top"},
        {"cut at the bottom", menu_font::text, {5, 42}, "low"},
        {"line feeds move the pen down", menu_font::text, {10, 8}, "a\nb\nc"},
        {"far off the left", menu_font::text, {-5000, 20}, "gone"},
        {"empty", menu_font::text, {10, 20}, ""},
    };
    for (const Case& c : cases) {
        Surface8 s(64, 40, 0);
        draw_text_in_colour(s, fonts, c.font, c.pen, c.text, colour);
        EXPECT_EQ(s.pixels, reference_text(fonts, c.font, c.pen, c.text, 64, 40).pixels) << c.name;
    }
    Surface8 s(64, 40, 0);
    draw_text_in_colour(s, fonts, menu_font::banner, {0, 8}, "jab", colour);
    // "jab" from a pen at x 0 reaches left of column 0; that part is dropped, not drawn at the
    // right end of the row above.
    for (std::int32_t y = 0; y < s.height; ++y) EXPECT_EQ(pixel(s, 63, y), 0) << "nothing wraps round, row " << y;
}

// The rows of a one-line text's glyph box (0 at its top) that hold ink. The pen goes the font's
// line height below the box's top, where a font that hangs its glyphs from the pen has 0.
std::set<std::int32_t> inked_rows(const FontSet& fonts, std::int32_t font, std::string_view text) {
    Surface8 s(32, 32, 0);
    // The pen sits line_height below row 8, so row 8 is the top of the glyph box and rows are
    // counted from there.
    draw_text_in_colour(s, fonts, font, {8, 8 + Font(fonts, font).line_height()}, text, colour);
    std::set<std::int32_t> rows;
    for (std::int32_t y = 0; y < s.height; ++y)
        for (std::int32_t x = 0; x < s.width; ++x)
            if (pixel(s, x, y) == colour) rows.insert(y - 8);
    return rows;
}

// Every font of the sample data draws letters a reader can tell apart: a full stop sits low, an
// apostrophe high, a hyphen in between, and no two letters or digits look the same.
TEST(MenuText, SampleFontsDrawLetters) {
    const FontSet fonts = sample_font_set();
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (std::int32_t font = 0; font < static_cast<std::int32_t>(fonts.count()); ++font) {
        // height is one line of text, as text_size reports it.
        const std::int32_t height = Font(fonts, font).text_size("A").height;
        // Doubling the row avoids rounding: with height 9, row 4 fails (8 < 9) and row 5 passes.
        for (const std::int32_t row : inked_rows(fonts, font, "."))
            EXPECT_GE(2 * row, height) << "full stop in the upper half, font " << font;
        for (const std::int32_t row : inked_rows(fonts, font, "'"))
            EXPECT_LT(2 * row, height) << "apostrophe in the lower half, font " << font;
        // The hyphen must be exactly one inked row, strictly between the box's first and last row.
        const std::set<std::int32_t> hyphen = inked_rows(fonts, font, "-");
        ASSERT_EQ(hyphen.size(), 1u) << font;
        EXPECT_TRUE(*hyphen.begin() > 0 && *hyphen.begin() < height - 1) << "hyphen at the edge, font " << font;

        std::map<std::vector<std::uint8_t>, char> seen;
        for (const char c : characters) {
            Surface8 s(16, 16, 0);
            draw_text_in_colour(s, fonts, font, {4, 4 + Font(fonts, font).line_height()}, std::string(1, c), colour);
            // Images are keyed by their whole pixel vector and all drawn at the same pen, so
            // emplace fails exactly when a character's image repeats an earlier one.
            const auto [earlier, added] = seen.emplace(s.pixels, c);
            EXPECT_TRUE(added) << c << " looks like " << earlier->second << " in font " << font;
        }
    }
}

// A font whose glyph 'A' reaches 6 pixels left of the pen, whose 'B' stands 40 rows high and
// whose 'C' hangs 20 rows below it.
FontSet far_reaching_font() {
    // Every other glyph is the same small picture, so only these three reach far.
    std::vector<sample::Picture> glyphs(128, sample::Picture(2, 3, 0, 3, 4));
    glyphs['A'] = sample::Picture(10, 3, 6, 3, 4);
    glyphs['B'] = sample::Picture(2, 40, 0, 40, 4);
    glyphs['C'] = sample::Picture(2, 20, 0, 0, 4);
    // The font archive holds one shape, so it is font 0.
    return FontSet(FlexArchive(sample::flex_image({sample::encode_shape(glyphs, {})}), "FONTS.FLX"));
}

TEST(MenuText, GlyphPixelsOutsideTheScratchSurfaceAreLost) {
    const FontSet fonts = far_reaching_font();
    Surface8 s(64, 64, 0);
    draw_text_in_colour(s, fonts, 0, {20, 50}, "A", colour);
    // Of the 6 columns left of the pen, only the nearest 4 are kept.
    EXPECT_EQ(pixel(s, 15, 48), 0) << "5 left of the pen";
    EXPECT_EQ(pixel(s, 16, 48), colour) << "4 left of the pen";
    EXPECT_EQ(pixel(s, 23, 48), colour);

    Surface8 t(64, 64, 0);
    draw_text_in_colour(t, fonts, 0, {20, 50}, "B", colour);
    // Of the 40 rows, only the 32 above the pen are kept: rows 18 to 49 with the pen on row 50.
    EXPECT_EQ(pixel(t, 20, 17), 0) << "33 rows above the pen";
    EXPECT_EQ(pixel(t, 20, 18), colour) << "32 rows above the pen";
    EXPECT_EQ(pixel(t, 20, 49), colour);

    Surface8 u(64, 80, 0);
    // The short 'a' goes first, and the 'C' then draws from x 23.
    draw_text_in_colour(u, fonts, 0, {20, 30}, "aC", colour);
    EXPECT_EQ(pixel(u, 20, 27), colour) << "the short glyph before it";
    EXPECT_EQ(pixel(u, 23, 30), colour);
    // Of the 20 rows 'C' hangs below the pen, 15 are kept: rows 31 to 45 with the pen on row 30.
    EXPECT_EQ(pixel(u, 23, 45), colour) << "15 rows below the pen";
    EXPECT_EQ(pixel(u, 23, 46), 0) << "16 rows below the pen";
}

TEST(MenuText, DamagedGlyphFailsEvenWhereItIsLost) {
    std::vector<sample::Picture> glyphs(128, sample::Picture(2, 3, 0, 3, 4));
    glyphs[127] = sample::Picture(2, 3, 0, 100, 4);  // far above the pen, and last in the data
    Bytes font = sample::encode_shape(glyphs, {});
    // Dropping the last two bytes cuts the data of glyph 127, the last glyph stored.
    font.resize(font.size() - 2);
    const FontSet fonts(FlexArchive(sample::flex_image({font}), "FONTS.FLX"));
    Surface8 s(64, 64, 0);
    // Decoding glyph 127 fails even though it would be drawn 100 rows above the pen and lost, and
    // the surface is left all zeros.
    EXPECT_EQ(error_text([&] { draw_text_in_colour(s, fonts, 0, {20, 50}, "\x7f", colour); }),
              "read past end of data");
    EXPECT_EQ(s.pixels, std::vector<std::uint8_t>(64u * 64u, 0));
}

TEST(MenuText, WrapText) {
    // Every character of font 14, the space included, is 6 pixels wide.
    const FontSet fonts = sample_font_set();
    struct Case {
        const char* name;
        std::string text;
        std::int32_t max_width;
        std::vector<std::string> lines;
    };
    // Words are split at spaces and joined again with single spaces; a line takes words while
    // their width fits, so "ab cd" (5 x 6 = 30) fits 30 but breaks at 29. A word wider than the
    // line is cut into pieces of as many characters as fit, 4 at width 24, and the last piece
    // shares its line with what follows. A line always takes at least one character, so any width
    // below 6, negative included, gives one character per line with the spaces dropped.
    const Case cases[] = {
        {"empty text", "", 100, {""}},
        {"trailing newline", "word\n", 100, {"word", ""}},
        {"empty paragraph", "one\n\ntwo", 100, {"one", "", "two"}},
        {"double space", "ab  cd", 100, {"ab cd"}},
        {"leading and trailing spaces", " ab ", 100, {"ab"}},
        {"exact fit", "ab cd", 30, {"ab cd"}},
        {"one pixel short", "ab cd", 29, {"ab", "cd"}},
        {"paragraphs", "aa bb cc\ndd", 30, {"aa bb", "cc", "dd"}},
        {"word twice the width", "abcdefgh xy", 24, {"abcd", "efgh", "xy"}},
        {"last piece goes on", "abcdefghij k", 24, {"abcd", "efgh", "ij k"}},
        {"glyph wider than the maximum", "abc", 3, {"a", "b", "c"}},
        {"negative width", "ab cd", -5, {"a", "b", "c", "d"}},
        {"two-character word just too wide", "abc ab", 11, {"a", "b", "c", "a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_text(fonts, menu_font::text, c.text, c.max_width), c.lines) << c.name;
}

}  // namespace
}  // namespace halvrost::testing
