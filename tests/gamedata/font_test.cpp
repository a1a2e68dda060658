#include "gamedata/font.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"
#include "sample-data/flex_image.h"
#include "sample-data/fonts_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using namespace std::string_literals;

FontSet sample_fonts() { return FontSet(FlexArchive(sample::fonts_file(), "FONTS.FLX")); }

// Fonts whose glyphs stop at code 40, for missing glyphs.
FontSet short_fonts(int count) {
    std::vector<std::optional<Bytes>> entries;
    for (int font = 0; font < count; ++font) {
        std::vector<sample::Picture> glyphs;
        for (int code = 0; code < 40; ++code) glyphs.push_back(sample::glyph_picture(font, code));
        entries.push_back(sample::encode_shape(glyphs, {}));
    }
    return FontSet(FlexArchive(sample::flex_image(entries), "FONTS.FLX"));
}

TEST(Font, SetLoadsAtMost32FontsFromAFile) {
    testing::TempDir dir;
    std::vector<std::optional<Bytes>> entries(40, sample::font_shape(1));
    entries[2] = std::nullopt;
    entries[3] = Bytes{};
    write_file_replacing(dir / "FONTS.FLX", sample::flex_image(entries));
    const FontSet set = read_font_set(dir / "FONTS.FLX");
    ASSERT_EQ(set.count(), 32u);
    EXPECT_EQ(set.font(1).frames.size(), 256u);
    EXPECT_TRUE(set.font(2).frames.empty());
    EXPECT_TRUE(set.font(3).frames.empty());
    EXPECT_EQ(set.bad_glyphs(), 0);
    EXPECT_EQ(short_fonts(5).count(), 5u);
}

TEST(Font, BadGlyphsAreCountedAcrossFonts) {
    Bytes broken = sample::encode_frame(sample::glyph_picture(0, 65), {});
    broken.resize(21);
    const Bytes font = sample::shape_from_frames({broken, broken, sample::encode_frame(sample::glyph_picture(0, 65), {})});
    const FontSet set(FlexArchive(sample::flex_image({font, font}), "FONTS.FLX"));
    EXPECT_EQ(set.bad_glyphs(), 4);
    EXPECT_EQ(set.font(1).frames[2].width, 3);
}

// A byte names a glyph, so a font keeps 256 frames whatever its count; yet every frame that
// fails counts as a bad glyph, past the 256th too.
TEST(Font, FontKeepsOnly256GlyphsButCountsEveryBadFrame) {
    const sample::FrameCoding coding{.compressed = false};
    const Bytes good = sample::encode_frame(sample::Picture(2, 3, 0, 3, 7), coding);
    Bytes cut = good;
    cut.resize(21);  // the header ends early
    Bytes too_wide = good;
    put_u32(too_wide, 4, 4097);
    const auto font_of = [&](std::size_t count, std::vector<std::pair<std::size_t, Bytes>> bad) {
        std::vector<Bytes> frames(count, good);
        for (auto& [n, frame] : bad) frames[n] = std::move(frame);
        return sample::shape_from_frames(frames);
    };
    // A header claiming frames that not even the frame table holds.
    const Bytes no_table{0, 0, 0, 0, 0xFF, 0xFF};
    struct Case {
        const char* name;
        Bytes font;
        std::size_t kept;
        std::int64_t bad;
    } cases[] = {
        {"300 good frames", font_of(300, {}), 256, 0},
        {"bad frames on both sides of 256", font_of(300, {{10, cut}, {256, too_wide}, {299, cut}}), 256, 3},
        {"only past 256", font_of(258, {{257, cut}}), 256, 1},
        {"65535 frames without a table", no_table, 256, 65535},
    };
    for (const Case& c : cases) {
        const FontSet set(FlexArchive(sample::flex_image({c.font, c.font}), "FONTS.FLX"));
        EXPECT_EQ(set.font(1).frames.size(), c.kept) << c.name;
        EXPECT_EQ(set.bad_glyphs(), 2 * c.bad) << c.name;
    }
    const FontSet three_hundred(FlexArchive(sample::flex_image({font_of(300, {})}), "FONTS.FLX"));
    EXPECT_EQ(Font(three_hundred, 0).text_size("AB"), (TextSize{6, 4}));
}

// Fonts are decoded on first use, yet a font too short for its frame count is refused at once.
TEST(Font, SetRefusesAFontTooShortForItsFrameCount) {
    struct Case {
        const char* name;
        Bytes second_font;
        const char* error;
    };
    const Bytes font = sample::font_shape(1);
    for (const Case& c : {Case{"whole", font, ""}, Case{"empty", Bytes{}, ""},
                          Case{"five bytes", Bytes(font.begin(), font.begin() + 5), "read past end of data"}}) {
        EXPECT_EQ(testing::error_text([&] {
                      FontSet(FlexArchive(sample::flex_image({font, c.second_font}), "FONTS.FLX"));
                  }),
                  c.error)
            << c.name;
    }
}

TEST(Font, FontNumbers) {
    const FontSet set = sample_fonts();
    EXPECT_EQ(Font(set, 32).index(), 0);
    EXPECT_EQ(Font(set, 100).index(), 0);
    EXPECT_EQ(Font(set, -1).index(), -1);
    EXPECT_EQ(Font(set, 31).index(), 31);
}

TEST(Font, AdvanceAndLineHeight) {
    const FontSet set = sample_fonts();
    const FontSet few = short_fonts(2);
    struct Case {
        const FontSet* set;
        int font;
        std::uint8_t code;
        int advance;
    } cases[] = {
        {&set, 7, 'A', 7},   // 6 wide plus spacing 1
        {&set, 3, 'A', 6},   // 6 wide, no spacing
        {&set, 0, 'A', 4},
        {&set, 18, 'A', 5},  // 5 wide, no spacing from 18 on
        {&set, 17, 'A', 5},  // 4 wide plus spacing 1
        {&set, 0, 10, 1},    // control glyphs are 0 wide
        {&few, 0, 200, 1},   // missing glyph: spacing only
        {&few, 1, 200, 0},
        {&few, 9, 'A', 1},   // absent font 9: spacing of fonts 4-17
        {&set, -1, 'A', 0},
    };
    for (auto c : cases) EXPECT_EQ(Font(*c.set, c.font).advance(c.code), c.advance) << c.font << " " << int(c.code);

    EXPECT_EQ(Font(set, 0).line_height(), 5);
    EXPECT_EQ(Font(set, 2).line_height(), 7);
    EXPECT_EQ(Font(set, -1).line_height(), 0);
    EXPECT_EQ(Font(few, 9).line_height(), 0);
}

TEST(Font, TextSize) {
    const FontSet set = sample_fonts();
    struct Case {
        int font;
        std::string text;
        TextSize size;
    } cases[] = {
        {0, "", {0, 0}},
        {0, "A", {4, 6}},              // advance wide, glyph height + line spacing high
        {0, "A\nB", {5, 12}},          // max(4, 1 + 4); (5 + 1) + (5 + 1)
        {0, "ABCD\nB", {16, 12}},
        {0, "A\n", {4, 12}},           // the last byte's line height is the line feed's
        {1, "AB\nC", {8, 12}},         // no spacing in font 1: 4 + 4, 6 + 6
        {0, "\r\r", {2, 6}},           // carriage returns only advance like any control glyph
        {-1, "AB\nC", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Font(set, c.font).text_size(c.text), c.size) << c.font << " " << c.text;
}

// The rows as '0' for nothing drawn, '1' for font 0's glyph colour and '?' for any other.
std::string rows_of(const Surface8& s, int x0, int y0, int w, int h) {
    std::string out;
    for (int y = y0; y < y0 + h; ++y) {
        if (y > y0) out += '/';
        for (int x = x0; x < x0 + w; ++x) {
            const int colour = s.pixels[y * s.width + x];
            out += colour == 0 ? '0' : colour == sample::sample_glyph_colour(0) ? '1' : '?';
        }
    }
    return out;
}

TEST(Font, DrawTextGlyphsAndLineFeeds) {
    const FontSet set = sample_fonts();
    Font font(set, 0);
    Surface8 s(120, 20, 0);
    font.draw_text(s, 100, 7, "A\nB", 0);
    // The letter A stands on the baseline above the pen.
    EXPECT_EQ(rows_of(s, 100, 2, 3, 5), "010/101/111/101/101");
    // B follows on the next line, which restarts at line_x, not at 100.
    EXPECT_EQ(rows_of(s, 0, 8, 3, 5), "110/101/110/101/110");
    EXPECT_EQ(font.pen_x, 4);
    EXPECT_EQ(font.pen_y, 13);

    font.draw_char(s, '\r', 50);
    EXPECT_EQ(font.pen_x, 50);
    EXPECT_EQ(font.pen_y, 13);

    Font none(set, -1);
    none.pen_y = 9;
    none.draw_char(s, '\n', 3);
    EXPECT_EQ(none.pen_x, 3);
    EXPECT_EQ(none.pen_y, 9);
}

TEST(Font, TextPastTheEdgesIsClipped) {
    const FontSet set = sample_fonts();
    Font font(set, 2);
    Surface8 s(10, 4, 0);
    font.draw_text(s, -5, 2, "WWWWWWWWWW\nWWWW\rWW", -7);
    int drawn = 0;
    for (auto p : s.pixels) drawn += p != 0;
    EXPECT_GT(drawn, 0);
    // The pen stops at the end of the 32-bit range instead of overflowing.
    font.pen_x = 2147483645;
    font.draw_char(s, 'W', 0);
    EXPECT_EQ(font.pen_x, 2147483647);
}

}  // namespace
}  // namespace halvrost
