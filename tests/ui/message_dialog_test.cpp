/*
 * Tests a message box that sizes itself around its text and one button, centres itself on a 640 x
 * 480 layer, draws each text line centred on its own width, and closes on a release over its
 * button or on any nonzero key. Two helpers read a drawn layer. One finds the span of font 0's
 * glyph colour, and the other reads the button's edge colours and label position. Mouse cases call
 * mouse_down, mouse_move and mouse_up in that order and check pressed and pressed_inside in
 * between. Translated cases write the sample languages to a temporary folder and apply French
 * before any box is built.
 */
#include "ui/message_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sample-data/fonts_data.h"
#include "sample-data/languages_data.h"
#include "screen_fixture.h"
#include "support/temp_dir.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

// Font 0 of the sample fonts: printable glyphs 3 x 5 in its own colour advancing 4 pixels, lines
// 6 high, a line feed 1 pixel wide; "Ok" measures 8 x 6.
const auto font_0_glyph_colour = static_cast<std::uint8_t>(sample::sample_glyph_colour(0));

// Fixture that gives each test the sample fonts, which every box is measured with.
class MessageDialogTest : public ::testing::Test {
protected:
    FontSet fonts = sample_font_set();
};

TEST_F(MessageDialogTest, TheBoxFitsTheTextAndTheButton) {
    struct Case {
        const char* name;
        std::string text;
        LayerRect frame;
        LayerRect button;
    };
    // Frame x0 and y0 centre the box: in the first case 307 = (640 - 25) / 2 and 225 = (480 - 29)
    // / 2, where 25 and 29 are x1 - x0 and y1 - y0. The button is relative to the frame, and its
    // y0 moves from 15 to 27, 12 pixels for the two extra lines of 6.
    const Case cases[] = {
        // 8 + 18 >= 8 + 8: the button sets the width, 8 + 17.
        {"one line narrower than the button", "Hi", {307, 225, 332, 254}, {5, 15, 21, 25}},
        // Widest line 41 (the line feed's pixel included), three lines of 6.
        {"three lines", "A\nBBBBBBBBBB\nCC", {295, 219, 344, 260}, {17, 27, 33, 37}},
    };
    // Each case builds a fresh box, so no state carries over between cases.
    for (const Case& c : cases) {
        const MessageDialog box(fonts, c.text, 640, 480);
        EXPECT_EQ(box.frame(), c.frame) << c.name;
        EXPECT_EQ(box.button(), c.button) << c.name;
        // A freshly built box starts open.
        EXPECT_FALSE(box.closed());
    }
}

// The leftmost and rightmost glyph pixels of the layer rows y0 to y1, if any.
std::optional<std::pair<std::int32_t, std::int32_t>> glyph_span(const Surface8& s, std::int32_t y0, std::int32_t y1,
                                                                std::int32_t x0 = 0, std::int32_t x1 = 639) {
    // Columns are scanned left to right, so the first hit sets both ends and later hits only move
    // the right end; with no hit the result stays empty.
    std::optional<std::pair<std::int32_t, std::int32_t>> span;
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t y = y0; y <= y1; ++y)
            if (pixel(s, x, y) == font_0_glyph_colour) span = span ? std::pair{span->first, x} : std::pair{x, x};
    return span;
}

TEST_F(MessageDialogTest, EachLineIsCentredOnItsOwnWidth) {
    const MessageDialog box(fonts, "A\nBBBBBBBBBB\nCC", 640, 480);
    // The layer is filled with 200 so that any pixel the box does not touch still reads 200.
    Surface8 layer(640, 480, 200);
    box.draw(layer);
    // Line k's pen is at y0 + 6k + 4, so its glyphs stand on the 5 rows above it.
    using Span = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(glyph_span(layer, 224, 228), (Span{318, 320}));  // "A": 295 + 25 - 2
    EXPECT_EQ(glyph_span(layer, 230, 234), (Span{300, 338}));  // ten B: 295 + 25 - 20
    EXPECT_EQ(glyph_span(layer, 236, 240), (Span{316, 322}));  // "CC": 295 + 25 - 4
    // Colour 0 is on the frame's corner, 18 one pixel in at the top left and 22 one pixel in at
    // the bottom right.
    EXPECT_EQ(pixel(layer, 295, 219), 0) << "outline";
    EXPECT_EQ(pixel(layer, 296, 220), 18) << "light edge";
    EXPECT_EQ(pixel(layer, 343, 259), 22) << "dark edge";
    // These pixels lie just outside the frame (295, 219)-(344, 260), so drawing must not spill
    // past it.
    EXPECT_EQ(pixel(layer, 294, 219), 200);
    EXPECT_EQ(pixel(layer, 345, 261), 200);
}

// What one drawing shows of the button: the colours at its (1, 1) and (3, 3) and the top-left
// pixel of its label.
struct ButtonLook {
    std::uint8_t inner_top_left;
    std::uint8_t inside;
    std::int32_t label_left;
    std::int32_t label_top;
};

// The button rect is relative to the frame, so adding the frame's origin gives layer coordinates.
ButtonLook button_look(const MessageDialog& box) {
    Surface8 layer(640, 480, 200);
    box.draw(layer);
    const std::int32_t x = box.frame().x0 + box.button().x0, y = box.frame().y0 + box.button().y0;
    std::int32_t label_top = -1;
    // This finds the first row with a label pixel within 21 columns of the button's left edge and
    // stops there; label_top stays -1 if there is none.
    for (std::int32_t row = y; row <= box.frame().y0 + box.button().y1 && label_top < 0; ++row)
        if (glyph_span(layer, row, row, x, x + 20)) label_top = row;
    // The label's five glyph rows start at label_top, so the span over them gives its left edge.
    const auto span = glyph_span(layer, label_top, label_top + 4, x, x + 20);
    return {pixel(layer, x + 1, y + 1), pixel(layer, x + 3, y + 3), span ? span->first : -1, label_top};
}

TEST_F(MessageDialogTest, PressDragOffDragBackAndReleaseClosesTheBox) {
    MessageDialog box(fonts, "Hi", 640, 480);
    // The button is hit from (312, 240) to (328, 250).
    const ButtonLook up = button_look(box);
    EXPECT_EQ(up.inner_top_left, 20) << "raised: light edge";
    EXPECT_EQ(up.inside, 22);
    // 316 = 312 + 4, which centres the 8-pixel "Ok" in a button whose x1 - x0 is 16.
    EXPECT_EQ(up.label_left, 316);
    EXPECT_EQ(up.label_top, 240 + 6 + 2 - 5);

    // One column left of the button, so the press is not taken at all.
    box.mouse_down(311, 240);
    EXPECT_FALSE(box.pressed());
    box.mouse_down(312, 240);
    EXPECT_TRUE(box.pressed_inside());
    // Pressed, the button sinks and its label shifts one pixel right and down.
    const ButtonLook down = button_look(box);
    EXPECT_EQ(down.inner_top_left, 24) << "sunk: inner edge";
    EXPECT_EQ(down.inside, 22);
    EXPECT_EQ(down.label_left, up.label_left + 1);
    EXPECT_EQ(down.label_top, up.label_top + 1);

    // 329 is one past the right edge: the press is kept but is no longer inside.
    box.mouse_move(329, 250);
    EXPECT_TRUE(box.pressed());
    EXPECT_FALSE(box.pressed_inside());
    EXPECT_EQ(button_look(box).inner_top_left, 20) << "pops up off the button";
    box.mouse_move(328, 250);
    EXPECT_TRUE(box.pressed_inside());
    // A release inside closes the box and clears the press.
    box.mouse_up(328, 250);
    EXPECT_TRUE(box.closed());
    EXPECT_FALSE(box.pressed());

    // Once closed, the box ignores presses even over its button.
    box.mouse_down(320, 245);
    EXPECT_FALSE(box.pressed()) << "a closed box takes no presses";
}

TEST_F(MessageDialogTest, AReleaseOffTheButtonLeavesTheBoxOpenAndUnpressed) {
    MessageDialog box(fonts, "Hi", 640, 480);
    box.mouse_down(320, 245);
    // 251 is one row below the button's bottom of 250, so this release closes nothing and still
    // ends the press.
    box.mouse_up(320, 251);
    EXPECT_FALSE(box.closed());
    EXPECT_FALSE(box.pressed());
    EXPECT_FALSE(box.pressed_inside());
    // With no press held, moving back over the button does not press it.
    box.mouse_move(320, 245);
    EXPECT_FALSE(box.pressed_inside()) << "moves without a press change nothing";
}

TEST_F(MessageDialogTest, AnyKeyButZeroClosesTheBox) {
    // Only code 0 leaves the box open; 0x42F checks that codes above a byte still close it.
    const std::pair<std::uint16_t, bool> cases[] = {
        {0, false}, {'x', true}, {screen_key::enter, true}, {screen_key::up, true}, {0x42F, true}};
    for (const auto& [code, closes] : cases) {
        // A new box per case, since a closed box stays closed.
        MessageDialog box(fonts, "Hi", 640, 480);
        box.key(code);
        EXPECT_EQ(box.closed(), closes) << code;
    }
}

// The sample's languages, with French the interface language.
class TranslatedMessageDialogTest : public LanguageTest {
protected:
    // This runs before each test body, so every box in it is built with French applied.
    TranslatedMessageDialogTest() {
        sample::write_sample_languages(languages.path());
        set_languages_folder(languages.path());
        apply_language_setting("fr");
    }

    // A member, so the written language files last for the whole test.
    TempDir languages;
    const FontSet fonts = sample_font_set();
};

TEST_F(TranslatedMessageDialogTest, TheTextAndTheLabelAreMeasuredTranslated) {
    // "\x90chec de la sauvegarde." is 23 characters (92 pixels), "D'accord" 8 (32 pixels).
    const MessageDialog box(fonts, "Saving failed.", 640, 480);
    // 100 = 92 + 8 for the frame's x1 - x0 and 40 = 32 + 8 for the button's, so the translated
    // text and label set both widths.
    EXPECT_EQ(box.frame(), (LayerRect{270, 225, 370, 254}));
    EXPECT_EQ(box.button(), (LayerRect{30, 15, 70, 25}));
}

// A text with a translation of its own shows it, line breaks and all; any other shows each line's
// translation, and a line without one as it is.
TEST_F(TranslatedMessageDialogTest, TheTextIsTranslatedWholeElseLineByLine) {
    struct Case {
        const char* name;
        std::string text, shown;
    };
    // The third case keeps the blank lines and translates each heading while "no file" stays as
    // written.
    const Case cases[] = {
        {"a translated line", "Saving failed.",
         "\x90"
         "chec de la sauvegarde."},
        {"a translated text of two lines", "PRESS ANY KEY\nTO CONTINUE", "APPUYEZ SUR UNE TOUCHE\nPOUR CONTINUER"},
        {"headings above a reason without a translation", "ERROR:\n\nUnable to load game.\n\nno file",
         "ERREUR :\n\nImpossible de charger la partie.\n\nno file"},
        {"no translation", "Door locked\nfrom inside", "Door locked\nfrom inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // text() gives what the box shows after translation, not the text it was given.
        EXPECT_EQ(MessageDialog(fonts, c.text, 640, 480).text(), c.shown);
    }
}

}  // namespace
}  // namespace halvrost::testing
