// The save and load menu: rows, selection, picking, the description editor and its adapter.

#include <gtest/gtest.h>

#include <string>

#include "gamedata/languages.h"
#include "ui/screen_fixture.h"
#include "ui/load_gump.h"
#include "ui/save_load_menu.h"
#include "ui/screen_keys.h"

namespace halvrost {
namespace {

using screen_key::backspace, screen_key::down, screen_key::enter, screen_key::escape, screen_key::left, screen_key::up;

// Slots 0, 2 and 11 hold names; the rest are empty.
class SaveLoadMenuTest : public testing::LanguageTest {
protected:
    SaveLoadMenuTest() {
        names[0] = "Base";
        names[2] = "Third";
        names[11] = "Autosave";
    }

    // The tests read selection after building a menu and after keys, so the menu writes its
    // selection back into this fixture field.
    SaveLoadMenu menu(std::int32_t mode) { return SaveLoadMenu(shapes.cache, fonts, names, selection, mode); }

    testing::SampleScreenShapes shapes;
    FontSet fonts = testing::sample_font_set();
    SlotNames names;
    std::int32_t selection = 0;
};

void type(SaveLoadMenu& m, std::string_view text) {
    for (char c : text) m.key(static_cast<std::uint8_t>(c));
}

TEST_F(SaveLoadMenuTest, SelectionClampedToTheModesRowsAndMoved) {
    struct Case {
        std::int32_t mode, start, clamped;
    };
    // Save mode offers rows 0 to 10 and load mode rows 0 to 11, so 11 in save clamps to 10, -1 to
    // 0, and 40 in load to 11.
    for (const Case c : {Case{save_menu_mode::save, 11, 10}, Case{save_menu_mode::save, -1, 0},
                         Case{save_menu_mode::load, 11, 11}, Case{save_menu_mode::load, 40, 11}}) {
        selection = c.start;
        const SaveLoadMenu m = menu(c.mode);
        EXPECT_EQ(selection, c.clamped) << c.mode << " " << c.start;
    }
    selection = 10;
    SaveLoadMenu m = menu(save_menu_mode::save);
    // Down stays at the last save row. '8' then moves up and '2' down, like arrows: 10, then 9 by
    // '8', 8 by up, and 9 by '2'.
    m.key(down);
    EXPECT_EQ(selection, 10);
    m.key('8');
    m.key(up);
    EXPECT_EQ(selection, 8);
    m.key('2');
    EXPECT_EQ(selection, 9);
}

TEST_F(SaveLoadMenuTest, RowsLaidOutFromTheRowShape) {
    const SaveLoadMenu m = menu(save_menu_mode::load);
    // Rows start at (183, 109) and step 27 down; corners are inclusive, so each row is 280 by 20
    // pixels and row 11 spans y 406 to 425.
    EXPECT_EQ(m.rows()[0], (LayerRect{183, 109, 183 + 279, 109 + 19}));
    EXPECT_EQ(m.rows()[11], (LayerRect{183, 109 + 27 * 11, 183 + 279, 108 + 27 * 11 + 20}));
}

TEST_F(SaveLoadMenuTest, LoadPicksOnlyFilledSlots) {
    SaveLoadMenu m = menu(save_menu_mode::load);
    // Enter on an empty row leaves the menu open; a click inside row 11's band selects that filled
    // row and picks it at once with result 1.
    m.key(down);
    m.key(enter);
    EXPECT_FALSE(m.finished()) << "slot 2 is empty";
    m.mouse_down(190, 109 + 27 * 11 + 5);
    EXPECT_EQ(selection, 11);
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(m.result(), 1);

    SaveLoadMenu left = menu(save_menu_mode::load);
    left.key(escape);
    EXPECT_TRUE(left.finished());
    EXPECT_EQ(left.result(), 0);
}

TEST_F(SaveLoadMenuTest, SaveClicksNeverReachTheAutosaveRow) {
    selection = 0;
    SaveLoadMenu m = menu(save_menu_mode::save);
    // Save mode ignores a click on row 11, while a click on a lower row selects it and opens the
    // editor on that slot's name.
    m.mouse_down(190, 109 + 27 * 11 + 5);
    EXPECT_EQ(selection, 0);
    EXPECT_FALSE(m.editing());
    m.mouse_down(190, 109 + 27 * 2 + 5);
    EXPECT_EQ(selection, 2);
    EXPECT_TRUE(m.editing());
    EXPECT_EQ(m.description(), "Third");
    m.mouse_down(190, 109 + 5);
    EXPECT_EQ(selection, 2) << "clicks are ignored while editing";
}

// Letters become upper case, an empty description cannot be entered, and Esc drops the edit
// without closing the menu.
TEST_F(SaveLoadMenuTest, EditorTakesUpperCaseLettersAndLeavesOnEsc) {
    set_game_data_language(1);
    selection = 1;
    SaveLoadMenu m = menu(save_menu_mode::save);
    m.key(enter);
    ASSERT_TRUE(m.editing());
    EXPECT_EQ(m.description(), "");
    m.key(enter);
    EXPECT_TRUE(m.editing()) << "an empty description keeps the editor open";
    type(m, "abc");
    EXPECT_EQ(m.description(), "ABC");
    m.key(backspace);
    // Only codes up to 255 are typed, so 0x141 adds nothing despite its low byte.
    m.key(0x141);  // a key code above 255 with a letter's low byte
    EXPECT_EQ(m.description(), "AB");
    m.key(escape);
    EXPECT_FALSE(m.editing());
    EXPECT_FALSE(m.finished()) << "Esc leaves only the editor";
    m.key(enter);
    // Re-entering starts again from the slot's own text, so the earlier "AB" is gone.
    EXPECT_EQ(m.description(), "") << "a fresh edit starts from the slot's description";
    type(m, "x1");
    m.key(enter);
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(m.result(), 1);
    EXPECT_EQ(m.description(), "X1");
}

TEST_F(SaveLoadMenuTest, DefaultNameStartsTheEdit) {
    SaveLoadMenu m = menu(save_menu_mode::save);
    // Slot 0 holds "Base", yet the edit starts from the set function's text.
    m.set_default_name([] { return std::string("05/31/2024 14:05"); });
    m.key(enter);
    EXPECT_EQ(m.description(), "05/31/2024 14:05");
}

TEST_F(SaveLoadMenuTest, DescriptionLimitedTo25CharactersAndTheRowWidth) {
    set_game_data_language(1);
    selection = 1;
    SaveLoadMenu m = menu(save_menu_mode::save);
    m.key(enter);
    type(m, std::string(30, '1'));
    // The text plus its "_" cursor must fit in the row width less 3: 462 - 183 - 3 = 276 pixels.
    const std::int32_t room = m.rows()[0].x1 - m.rows()[0].x0 - 3;
    const Font font(fonts, 14);
    EXPECT_LE(m.description().size(), 25u);
    EXPECT_LE(font.text_size(m.description() + "_").width, room);
    // The sample font 14 is narrow enough for 25 characters of '1' but not of 'W'.
    EXPECT_EQ(m.description(), std::string(25, '1'));
    m.key(escape);
    m.key(enter);
    type(m, std::string(30, 'W'));
    EXPECT_LE(font.text_size(m.description() + "_").width, room);
    const std::string fitted = m.description();
    // Once the row is full a further 'W' is refused.
    m.key('W');
    EXPECT_EQ(m.description(), fitted);
}

TEST_F(SaveLoadMenuTest, LanguageDecidesUmlautsAndPunctuation) {
    struct Case {
        int language;
        std::uint8_t typed, entered;
    };
    // description_character returns 0 for a rejected byte. Language 2 turns 0x81 into 0x9A and
    // 0x84 into 0x8E, keeps 0x99 and '.', and rejects ':' and '"'; language 0 keeps ':', '<' and
    // ';' but rejects 0x81; language 1 rejects ':', '_' and 0x8E and upper-cases 'z'.
    const Case cases[] = {
        {2, 0x81, 0x9A}, {2, 0x84, 0x8E}, {2, 0x99, 0x99}, {2, ':', 0},   {2, '"', 0},  {2, '.', '.'},
        {0, ':', ':'},   {0, '<', '<'},   {0, 0x81, 0},    {1, ':', 0},   {1, '\'', '\''}, {1, 0x8E, 0},
        {1, '_', 0},     {1, 'z', 'Z'},   {1, '7', '7'},   {0, ';', ';'}, {1, 0, 0},
    };
    for (const Case c : cases)
        EXPECT_EQ(description_character(c.typed, c.language), c.entered) << c.language << " " << int(c.typed);
    set_game_data_language(2);
    selection = 1;
    SaveLoadMenu m = menu(save_menu_mode::save);
    m.key(enter);
    m.key(0x81);
    m.key(':');
    // In the menu the mapped byte is stored and the rejected ':' adds nothing.
    EXPECT_EQ(m.description(), "\x9A");
}

TEST_F(SaveLoadMenuTest, DrawsBackgroundRowsOutlineAndEditorCursor) {
    set_game_data_language(1);
    selection = 2;
    LoadGump gump(shapes.cache, fonts, names, selection, save_menu_mode::save);
    Surface8 layer(640, 480, 9);
    gump.draw(layer);
    // Drawing replaces the layer's fill of 9, at least at (0, 0).
    EXPECT_EQ(testing::pixel(layer, 0, 0), 0);
    EXPECT_EQ(testing::pixel(layer, 111 + 5, 66 + 5), 100) << "shape 64's fill";
    // Only the selected row, row 2 at y 163, gets the outline colour 253.
    EXPECT_EQ(testing::pixel(layer, 183, 109 + 54), 253) << "the selected row's outline";
    EXPECT_NE(testing::pixel(layer, 183, 109), 253);
    EXPECT_EQ(gump.result(), 0);
    EXPECT_FALSE(gump.shows_world());
    gump.key(enter);
    gump.key('q');
    gump.draw(layer);
    Surface8 expected(640, 480, 0);
    // The expected text is the slot's name, the upper-cased 'q' and the cursor, drawn 4 pixels
    // into row 2; only non-zero glyph pixels are compared.
    Font(fonts, 14).draw_text(expected, 187, 109 + 54 + 12, "ThirdQ_", 187);
    std::int32_t glyph_pixels = 0;
    for (std::int32_t y = 109 + 54; y < 109 + 54 + 20; ++y)
        for (std::int32_t x = 187; x < 210; ++x)
            if (const std::uint8_t c = testing::pixel(expected, x, y); c != 0) {
                ++glyph_pixels;
                EXPECT_EQ(testing::pixel(layer, x, y), c) << x << ", " << y;
            }
    // Guards against the comparison passing with no glyph pixel at all.
    EXPECT_GT(glyph_pixels, 0);
    gump.key(enter);
    EXPECT_TRUE(gump.finished());
    EXPECT_EQ(gump.result(), 1);

    LoadGump load(shapes.cache, fonts, names, selection, save_menu_mode::load);
    load.draw(layer);
    // Load mode draws shape 69 in place of shape 64.
    EXPECT_EQ(testing::pixel(layer, 111 + 5, 66 + 5), 102) << "shape 69's fill";
}

}  // namespace
}  // namespace halvrost
