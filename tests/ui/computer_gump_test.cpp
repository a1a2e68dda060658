// The computer terminal: wrapping, typing one character a tick with its sounds and pauses, pages
// behind "<MORE>", and the keys and clicks that hurry it along or close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "ui/computer_gump.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

constexpr std::int32_t terminal_font = 6;
// Every glyph pixel is compared with this colour, so a cell counts as drawn only where the font's
// own ink shows.
constexpr std::uint8_t glyph_colour = 1 + terminal_font;  // the sample glyphs' colour

class ComputerGumpTest : public ::testing::Test {
protected:
    ComputerGump open(std::string text) {
        // Each sound the gump asks for is recorded in `sounds`, and the screen is 640 x 480.
        return ComputerGump(shapes.cache, fonts, std::move(text), [this](int s) { sounds.push_back(s); }, 640, 480);
    }

    // Updates once a tick from `from` until the whole text is shown (or `limit` ticks have gone);
    // the tick at which each character was revealed.
    std::vector<std::uint32_t> type_out(ComputerGump& gump, std::uint32_t from = 0, std::uint32_t limit = 2000) {
        std::vector<std::uint32_t> revealed;
        // Stops as soon as more() reports a full page. A tick that reveals several characters is
        // pushed once for each of them.
        for (std::uint32_t tick = from; tick < from + limit && !gump.more(); ++tick) {
            const std::size_t before = gump.shown();
            gump.update(tick);
            for (std::size_t i = before; i < gump.shown(); ++i) revealed.push_back(tick);
        }
        return revealed;
    }

    // The glyph pixels of a cell, row by row: the glyph's box above the cell's pen.
    std::vector<bool> cell_glyph(const Surface8& layer, const ComputerGump& gump, std::int32_t column,
                                 std::int32_t row) const {
        // Cells are 8 pixels wide and 9 tall, starting 41 and 38 pixels in from the gump's corner.
        const std::int32_t x = gump.x() + 41 + 8 * column;
        // The row position is the pen's baseline, so the glyph box starts one glyph height above
        // it.
        const std::int32_t y = gump.y() + 38 + 9 * row - sample::sample_glyph_height(terminal_font);
        std::vector<bool> out;
        for (std::int32_t dy = 0; dy < sample::sample_glyph_height(terminal_font); ++dy)
            for (std::int32_t dx = 0; dx < sample::sample_glyph_width(terminal_font, 'A'); ++dx)
                out.push_back(pixel(layer, x + dx, y + dy) == glyph_colour);
        return out;
    }

    // Whether a glyph is drawn in the cell.
    bool glyph_in(const Surface8& layer, const ComputerGump& gump, std::int32_t column, std::int32_t row) const {
        const std::vector<bool> cell = cell_glyph(layer, gump, column, row);
        return std::find(cell.begin(), cell.end(), true) != cell.end();
    }

    Surface8 drawn(ComputerGump& gump) {
        // The layer starts at 0, which is never the glyph colour, so anything found is the gump's
        // drawing.
        Surface8 layer(640, 480, 0);
        gump.draw(layer);
        return layer;
    }

    SampleScreenShapes shapes;
    FontSet fonts = sample_font_set();
    std::vector<int> sounds;
};

TEST_F(ComputerGumpTest, TheTerminalSitsCentredOverItsTwoFrames) {
    const ComputerGump gump = open("");
    // Frame 0 is 240 x 160, frame 1 240 x 40.
    EXPECT_EQ(gump.x(), (640 - 240) >> 1);
    // The two frames are stacked, so their 200 rows are centred: (480 - 200) >> 1 = 140, and x is
    // (640 - 240) >> 1 = 200.
    EXPECT_EQ(gump.y(), (480 - 40 - 160) >> 1);
}

TEST_F(ComputerGumpTest, WrappingBreaksAtTheLastSpaceBeforeColumnTwenty) {
    struct Case {
        const char* name;
        std::string text;
        std::string wrapped;
    };
    // '^' is the line break in the wrapped text. "AAAAA BBBBB CCCCC DDDDD" would need 23 columns,
    // so the break replaces the space after CCCCC at column 17. The byte-1 case would need 22
    // columns if those bytes counted, yet it stays unwrapped.
    const Case cases[] = {
        {"eleven characters", "HELLO THERE", "HELLO THERE"},
        {"six five-letter words", "AAAAA BBBBB CCCCC DDDDD EEEEE FFFFF", "AAAAA BBBBB CCCCC^DDDDD EEEEE FFFFF"},
        {"a caret starts the count again", "AAAAA BBBBB^CCCCC DDDDD EEEEE", "AAAAA BBBBB^CCCCC DDDDD EEEEE"},
        {"byte 1 takes no column", "AAAAA BBBBB CCC\x01\x01\x01\x01 DD", "AAAAA BBBBB CCC\x01\x01\x01\x01 DD"},
        {"a long word is not broken", std::string(25, 'W'), std::string(25, 'W')},
        {"nothing after the 0 byte", std::string("AB\0CCCCC DDDDD EEEEE FFFFF GGGGG", 32),
         std::string("AB\0CCCCC DDDDD EEEEE FFFFF GGGGG", 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open(c.text).text(), c.wrapped);
    }
}

TEST_F(ComputerGumpTest, CharactersAppearOneATickWithTheirSoundsAndPauses) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::uint32_t> ticks;  // when each character appears
        std::size_t sounds;
    };
    // "A*B" shows that '*' is revealed silently at tick 1 and holds the next character back until
    // tick 45. Every sound is number 51, one for each character that makes one.
    const Case cases[] = {
        {"eleven characters", "HELLO THERE", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
        {"a pause", "A*B", {0, 1, 45}, 2},
        {"a newline is silent", "A\nB", {0, 1, 2}, 2},
        {"byte 1 and a caret type", "A\x01^B", {0, 1, 2, 3}, 4},
        {"the text ends at a 0 byte", std::string("AB\0C", 4), {0, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        ComputerGump gump = open(c.text);
        EXPECT_EQ(type_out(gump), c.ticks);
        EXPECT_EQ(sounds, std::vector<int>(c.sounds, 51));
    }
}

TEST_F(ComputerGumpTest, TheLayoutPutsCharactersInTheirCells) {
    // The 25 W's overflow the 20 columns, so on screen they split 20 and 5 even though the wrapped
    // text keeps the word whole.
    ComputerGump gump = open(std::string(25, 'W') + "^A*\x01" "B\nC");
    type_out(gump);
    gump.update(5000);  // takes the cursor away
    const Surface8 layer = drawn(gump);
    // 20 letters on row 0, 5 on row 1; then A B and (after the newline's column) C on row 2.
    EXPECT_TRUE(glyph_in(layer, gump, 19, 0));
    EXPECT_TRUE(glyph_in(layer, gump, 4, 1));
    EXPECT_FALSE(glyph_in(layer, gump, 5, 1));
    EXPECT_TRUE(glyph_in(layer, gump, 0, 2));
    EXPECT_TRUE(glyph_in(layer, gump, 1, 2)) << "'*' and byte 1 take no column";
    EXPECT_FALSE(glyph_in(layer, gump, 2, 2)) << "a newline draws nothing";
    EXPECT_TRUE(glyph_in(layer, gump, 3, 2));
}

TEST_F(ComputerGumpTest, TheFourteenthLineWaitsBehindMore) {
    std::string text;
    // This builds 14 lines: L1 to L13 fill a page of rows 0 to 12, and L14 must wait.
    for (int line = 1; line <= 14; ++line) text += "L" + std::to_string(line) + (line < 14 ? "^" : "");
    ComputerGump gump = open(text);
    type_out(gump);
    ASSERT_TRUE(gump.more());
    const std::size_t line14 = text.find("L14");
    EXPECT_EQ(gump.shown(), line14);
    const Surface8 page = drawn(gump);
    EXPECT_TRUE(glyph_in(page, gump, 0, 12));
    EXPECT_TRUE(glyph_in(page, gump, 0, 13)) << "\"<MORE>\" on the row below the page";
    // "<MORE>" is six characters, so column 10 of that row stays empty.
    EXPECT_FALSE(glyph_in(page, gump, 10, 13));

    gump.mouse_down(0, 0);
    type_out(gump, 3000, 5);
    EXPECT_TRUE(gump.more()) << "a click turns no page";
    // Any key turns the page, where the click above did not.
    gump.key('x');
    EXPECT_FALSE(gump.more());
    type_out(gump, 4000);
    EXPECT_EQ(gump.shown(), text.size());
    gump.update(9000);
    const Surface8 next = drawn(gump);
    // "L14" fills columns 0 to 2, with nothing on the next row.
    EXPECT_TRUE(glyph_in(next, gump, 2, 0)) << "line 14 at the top of the new page";
    EXPECT_FALSE(glyph_in(next, gump, 0, 1));
}

TEST_F(ComputerGumpTest, EscAndClicksHurryTheTypingAndCloseAtTheEnd) {
    struct Case {
        const char* name;
        std::uint16_t key;  // 0: a click
        bool while_typing_hurries;
        bool at_end_closes;
    };
    // Esc and a click both hurry the typing and close the finished text. Enter only closes it, and
    // other keys do neither.
    const Case cases[] = {
        {"Esc", screen_key::escape, true, true},
        {"Enter", screen_key::enter, false, true},
        {"a click", 0, true, true},
        {"another key", 'a', false, false},
    };
    const auto press = [](ComputerGump& gump, std::uint16_t key) {
        if (key == 0) gump.mouse_down(10, 10);
        else gump.key(key);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        ComputerGump gump = open("ABC*DEFGHIJ");
        gump.update(0);
        press(gump, c.key);
        EXPECT_FALSE(gump.finished());
        gump.update(1);
        // Hurried: the rest at once, and one sound for the step right after.
        EXPECT_EQ(gump.shown(), c.while_typing_hurries ? 11u : 2u);
        EXPECT_EQ(sounds.size(), 2u);
        type_out(gump, 2);
        gump.update(5000);
        press(gump, c.key);
        EXPECT_EQ(gump.finished(), c.at_end_closes);
    }
}

// An empty text makes no sound and needs no typing before Enter closes it.
TEST_F(ComputerGumpTest, AnEmptyTextClosesAtOnce) {
    ComputerGump gump = open("");
    gump.update(0);
    EXPECT_TRUE(sounds.empty());
    drawn(gump);
    gump.key(screen_key::enter);
    EXPECT_TRUE(gump.finished());
}

TEST_F(ComputerGumpTest, TheCursorStandsInForTheLastCharacter) {
    ComputerGump gump = open("AB");
    gump.update(0);
    gump.update(1);
    // The cursor '[' is drawn where B goes, then B itself: the cells of the two texts typed out.
    const auto typed_cell = [&](std::string text) {
        ComputerGump whole = open(std::move(text));
        type_out(whole);
        return cell_glyph(drawn(whole), whole, 1, 0);
    };
    EXPECT_EQ(cell_glyph(drawn(gump), gump, 1, 0), typed_cell("A["));
    gump.update(2);
    EXPECT_EQ(cell_glyph(drawn(gump), gump, 1, 0), typed_cell("AB"));
    // This guards the comparisons above: if '[' and 'B' looked alike, they would prove nothing.
    EXPECT_NE(typed_cell("AB"), typed_cell("A["));
    EXPECT_TRUE(glyph_in(drawn(gump), gump, 0, 0));
}

}  // namespace
}  // namespace halvrost::testing
