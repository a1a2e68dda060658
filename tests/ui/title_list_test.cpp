// The title list's font, size and drawing, and the new-game chooser.

#include <gtest/gtest.h>

#include <cstddef>

#include "ui/edition.h"
#include "ui/new_game_menu.h"
#include "ui/screen_fixture.h"
#include "ui/screen_keys.h"
#include "ui/title_font.h"
#include "ui/title_list.h"

namespace halvrost {
namespace {

using screen_key::down, screen_key::enter, screen_key::escape, screen_key::right, screen_key::up;

// Each letter's glyph is 4 to 20 wide and every row matches that width. 'Z' has no glyph yet
// counts as 8, and letters are 2 apart: "ZZ" = 8 + 2 + 8 = 18.
TEST(TitleFont, EveryLetterOfTheTitlesHasAnEvenGlyphAndWidthsAddUp) {
    for (const char c : std::string_view("HALVROSTVASTMARK")) {
        const TitleGlyph* glyph = title_glyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_GE(glyph->width(), 4) << c;
        EXPECT_LE(glyph->width(), 20) << c;
        for (const std::string_view row : glyph->rows) EXPECT_EQ(static_cast<std::int32_t>(row.size()), glyph->width()) << c;
    }
    EXPECT_EQ(title_glyph('Z'), nullptr);
    EXPECT_EQ(title_text_width(""), 0);
    EXPECT_EQ(title_text_width("Z"), 8);
    EXPECT_EQ(title_text_width("ZZ"), 18);
    EXPECT_EQ(title_text_width("AZ"), title_glyph('A')->width() + 8 + 2);
}

TEST(TitleList, PanelSizeBackgroundAndLetterColours) {
    const TitleList list({"HALVROST", "VASTMARK"});
    // The panel is 28 high and as wide as the wider title plus 2.
    EXPECT_EQ(list.height(), 28);
    EXPECT_EQ(list.width(), std::max(title_text_width("HALVROST"), title_text_width("VASTMARK")) + 2);

    constexpr std::array<std::uint8_t, 6> speckle{52, 3, 4, 52, 3, 57};
    for (const bool highlighted : {false, true}) {
        Surface8 surface(list.width() + 20, 40, 200);
        list.draw(surface, 10, 5, highlighted);
        int main = 0, shade = 0;
        for (std::int32_t i = 0; i < list.height(); ++i)
            for (std::int32_t j = 0; j < list.width(); ++j) {
                const std::uint8_t c = testing::pixel(surface, 10 + j, 5 + i);
                // The background speckle is recomputed per pixel; at i = 1, j = 1 the index is (1
                // + 7 + 13) % 6 = 3, giving colour 52. Any pixel that is neither background nor
                // letter colour fails the test.
                const std::uint8_t background = speckle[((i * j) % 5 + 7 * j + 13 * i) % 6];
                if (c == background) continue;
                // Highlighted letters are 12 with a 28 shade; otherwise they are 28 with a 127
                // shade.
                if (c == (highlighted ? 12 : 28)) ++main;
                else if (c == (highlighted ? 28 : 127)) ++shade;
                else ADD_FAILURE() << "colour " << int(c) << " at " << j << "," << i;
            }
        EXPECT_GT(main, 100);
        EXPECT_GT(shade, 20);
        EXPECT_EQ(testing::pixel(surface, 9, 5), 200);  // nothing outside the panel
        EXPECT_EQ(testing::pixel(surface, 10, 5 + list.height()), 200);
    }
    Surface8 tiny(3, 3, 0);
    // With a 3 x 3 surface and an origin far up and left, drawing must stay within the surface's
    // bounds.
    list.draw(tiny, -50, -10, true);  // clipped, no writes outside
}

// The menu writes its current row into the fixture's row, which the tests read directly after each
// input.
class NewGameMenuTest : public testing::LanguageTest {
protected:
    testing::SampleScreenShapes shapes;
    std::int32_t row = 0;
};

// The rows go from 1 to 4: up at 0 and '8' at 1 leave the row as is, and five '2' presses stop at
// 4. Row 0 means none chosen, so Enter there or Escape from row 3 gives result 0.
TEST_F(NewGameMenuTest, KeysMoveWithinTheFourRowsAndAnUnsetRowCancels) {
    NewGameMenu menu(shapes.cache, row);
    menu.key(up);
    EXPECT_EQ(row, 0);
    menu.key(down);
    EXPECT_EQ(row, 1);
    menu.key('8');
    EXPECT_EQ(row, 1);
    for (int i = 0; i < 5; ++i) menu.key('2');
    EXPECT_EQ(row, 4);
    menu.key(enter);
    EXPECT_TRUE(menu.done());
    EXPECT_EQ(menu.result(), 4);
    menu.key(up);
    EXPECT_EQ(row, 4);  // ignored once done

    row = 0;
    NewGameMenu unset(shapes.cache, row);
    unset.key(enter);
    EXPECT_TRUE(unset.done());
    EXPECT_EQ(unset.result(), 0);
    row = 3;
    NewGameMenu backed_out(shapes.cache, row);
    backed_out.key(escape);
    EXPECT_EQ(backed_out.result(), 0);
}

// Rows span x 159 to 479, and their tops are 59 apart: 120 + 3 * 59 = 297. Without shapes, row 1
// keeps its top at 179 but is one pixel tall.
TEST_F(NewGameMenuTest, RowsFromTheirShapesAndMissingShapesGiveOnePixelRows) {
    NewGameMenu menu(shapes.cache, row);
    EXPECT_EQ(menu.rows()[0], (LayerRect{159, 120, 479, 159}));
    EXPECT_EQ(menu.rows()[3], (LayerRect{159, 297, 479, 336}));
    FlexArchive empty(Bytes(128 + 8, 0), "EMPTY");
    ShapeCache none(empty, shape_header_form::screen);
    NewGameMenu bare(none, row);
    EXPECT_EQ(bare.rows()[1], (LayerRect{159, 179, 479, 179}));
}

// The press itself selects row 2, but a release over row 3 picks nothing. A press on row 3 that
// leaves the row and comes back before release does pick it.
TEST_F(NewGameMenuTest, PressDragReleasePicksOnlyWhereThePressWas) {
    NewGameMenu menu(shapes.cache, row);
    const LayerRect two = menu.rows()[1], three = menu.rows()[2];
    menu.mouse_down(two.x0 + 5, two.y0 + 5);
    EXPECT_EQ(row, 2);
    menu.mouse_move(three.x0 + 5, three.y0 + 5);
    menu.mouse_up(three.x0 + 5, three.y0 + 5);
    EXPECT_FALSE(menu.done());
    EXPECT_EQ(row, 2);
    menu.mouse_down(three.x0 + 5, three.y0 + 5);
    menu.mouse_move(0, 0);
    menu.mouse_move(three.x0 + 1, three.y0 + 1);
    menu.mouse_up(three.x0 + 1, three.y0 + 1);
    EXPECT_TRUE(menu.done());
    EXPECT_EQ(menu.result(), 3);
}

TEST_F(NewGameMenuTest, TitlePlacedByEditionAndChosenRowOutlined) {
    row = 2;
    const NewGameMenu menu(shapes.cache, row);
    for (const int language : {0, 1}) {
        set_game_data_language(language);
        Surface8 layer(640, 480, 9);
        menu.draw(layer);
        // The sample title is 180 wide: centred at 230 for English; French halves at 139 and 331.
        const bool french = data_edition() == Edition::french;
        EXPECT_NE(testing::pixel(layer, french ? 139 : 230, 80), 0) << language;
        EXPECT_EQ(testing::pixel(layer, french ? 331 + 179 : 229, 80) != 0, french) << language;
        // x 479 is the right edge of every row rect. y 200 lies in the second rect, which is row
        // value 2 and outlined in 68, while y 140 lies in the first rect and is not outlined.
        EXPECT_EQ(testing::pixel(layer, 479, 200), 68);  // outline of row 2's right edge
        EXPECT_NE(testing::pixel(layer, 479, 140), 68);
    }
}

}  // namespace
}  // namespace halvrost
