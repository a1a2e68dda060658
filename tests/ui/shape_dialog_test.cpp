/*
 * Tests ShapeDialog, a modal dialog made of one screen shape and its shape buttons.
 * make_notice_dialog centres the picture with one OK button, and make_question_dialog adds yes and
 * no buttons whose columns depend on the game data language and the shape. Keys answer by letter,
 * the mouse answers through the buttons' press and release, and once finished the result stays
 * fixed. Drawing paints the picture and then the buttons over it.
 */
#include "ui/shape_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sample-data/dialog_shapes_data.h"
#include "screen_fixture.h"
#include "ui/screen_keys.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t notice_shape = sample::dialog_gump::notice;  // 400 x 100
constexpr std::uint16_t quit_shape = sample::dialog_gump::quit_question;  // 300 x 90

// Language numbers passed to set_game_data_language.
constexpr int french = 0, english = 1, german = 2;

class ShapeDialogTest : public LanguageTest {
protected:
    SampleScreenShapes shapes;
};

// Each button's left edge, in the order they were added.
std::vector<std::int32_t> button_columns(const ShapeDialog& dialog) {
    std::vector<std::int32_t> xs;
    for (const ShapeButton& b : dialog.buttons().buttons()) xs.push_back(b.rect.x0);
    return xs;
}

TEST_F(ShapeDialogTest, ThePictureIsCentredWithItsButtonsFortySevenRowsDown) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        LayerRect rect;
        std::int32_t ok_x;
    };
    // The 400 by 100 picture spans x 120 to 519 and y 189 to 288, and its OK button sits 91
    // columns in and 47 rows down (x 211). An absent picture collapses to the point (319, 239),
    // with OK at 319 + 91 = 410.
    const Case cases[] = {
        {"400 x 100 picture", notice_shape, {120, 189, 519, 288}, 211},
        {"300 x 90 picture", quit_shape, {170, 194, 469, 283}, 261},
        {"absent picture", missing_shape, {319, 239, 319, 239}, 410},
    };
    for (const Case& c : cases) {
        const ShapeDialog dialog = make_notice_dialog(shapes.cache, c.shape);
        EXPECT_EQ(dialog.rect(), c.rect) << c.name;
        ASSERT_EQ(dialog.buttons().buttons().size(), 1u) << c.name;
        const ShapeButton& ok = dialog.buttons().buttons()[0];
        EXPECT_EQ(ok.shape, screen_shape::ok_button) << c.name;
        EXPECT_EQ(ok.id, 1) << c.name;
        EXPECT_EQ(ok.rect.x0, c.ok_x) << c.name;
        EXPECT_EQ(ok.rect.y0, c.rect.y0 + 47) << c.name;
    }
}

TEST_F(ShapeDialogTest, PicturesLargerThanTheLayerRoundTowardMinusInfinity) {
    static const Bytes big = sample::encode_shape({sample::Picture(641, 482, 0, 0, 5)}, {});
    // The cache holds bytes only for shape 3 and returns empty bytes for any other number.
    ShapeCache cache([](std::uint64_t n) { return n == 3 ? ByteSpan(big) : ByteSpan(); }, shape_header_form::screen);
    // The 641 by 482 picture overflows by 1 column and 2 rows, giving x0 -1 and y0 -2, so its far
    // corner stays at (639, 479).
    EXPECT_EQ(make_notice_dialog(cache, 3).rect(), (LayerRect{-1, -2, 639, 479}));
}

TEST_F(ShapeDialogTest, AnswerButtonsDependOnTheEditionAndTheQuitQuestion) {
    struct Case {
        int language;
        std::uint16_t shape;
        std::int32_t yes_offset, no_offset;
    };
    // English first, then the quit question, then German, then French.
    const Case cases[] = {
        {english, notice_shape, 55, 135}, {english, quit_shape, 55, 135}, {german, quit_shape, 57, 125},
        {french, quit_shape, 57, 125},    {german, notice_shape, 52, 116}, {french, notice_shape, 49, 121},
    };
    for (const Case& c : cases) {
        set_game_data_language(c.language);
        const ShapeDialog dialog = make_question_dialog(shapes.cache, c.shape);
        const std::int32_t x0 = dialog.rect().x0;
        EXPECT_EQ(button_columns(dialog), (std::vector{x0 + c.yes_offset, x0 + c.no_offset}))
            << "language " << c.language << ", shape " << c.shape;
        const auto& buttons = dialog.buttons().buttons();
        EXPECT_EQ(buttons[0].shape, screen_shape::yes_button);
        EXPECT_EQ(buttons[0].id, 1);
        EXPECT_EQ(buttons[1].shape, screen_shape::no_button);
        EXPECT_EQ(buttons[1].id, 0);
        for (const ShapeButton& b : buttons) EXPECT_EQ(b.rect.y0, dialog.rect().y0 + 47);
    }
}

TEST_F(ShapeDialogTest, AnswerKeys) {
    struct Case {
        bool question;
        std::vector<std::uint16_t> codes;
        bool finished;
        std::int32_t result;
    };
    // For a question, J, O or Y in either case answer 1, while Esc, N or S answer 0. Enter, other
    // keys and a code above 255 with 'Y' in its low byte leave it open. A notice closes with 0 on
    // Enter or Esc only.
    const Case cases[] = {
        {true, {'J', 'O', 'Y', 'j', 'o', 'y'}, true, 1},
        {true, {screen_key::escape, 'N', 'S', 'n', 's'}, true, 0},
        {true, {screen_key::enter, 'x', ' ', screen_key::up, 'Y' + 0x800}, false, 0},
        {false, {screen_key::enter, screen_key::escape}, true, 0},
        {false, {'y', 'n', ' ', screen_key::down}, false, 0},
    };
    for (const Case& c : cases)
        for (const std::uint16_t code : c.codes) {
            // Each code gets a fresh dialog, so one key cannot affect the next.
            ShapeDialog dialog(shapes.cache, notice_shape, c.question);
            dialog.key(code);
            EXPECT_EQ(dialog.finished(), c.finished) << "code " << code;
            EXPECT_EQ(dialog.result(), c.result) << "code " << code;
        }
}

TEST_F(ShapeDialogTest, ANoticeClosedByItsButtonAnswersOne) {
    std::unique_ptr<ModalGump> screen = std::make_unique<ShapeDialog>(make_notice_dialog(shapes.cache, notice_shape));
    EXPECT_TRUE(screen->shows_world());
    EXPECT_EQ(screen->palette(), nullptr);
    EXPECT_FALSE(screen->wants_key_capture());
    EXPECT_FALSE(screen->wants_pad_capture());
    // (216, 241) lies 5 pixels inside the OK button at (211, 236).
    screen->mouse_down(216, 241);
    screen->mouse_up(216, 241);
    EXPECT_TRUE(screen->finished());
    EXPECT_EQ(screen->result(), 1);
}

TEST_F(ShapeDialogTest, AQuestionTakesItsAnswerFromAReleaseOnAButton) {
    set_game_data_language(english);
    std::unique_ptr<ModalGump> screen =
        std::make_unique<ShapeDialog>(make_question_dialog(shapes.cache, notice_shape));
    // Both buttons start at y 189 + 47 = 236, no at x0 + 135 and yes at x0 + 55.
    const std::int32_t no_x = 120 + 135 + 5, yes_x = 120 + 55 + 5, y = 236 + 5;

    screen->mouse_down(no_x, y);
    screen->mouse_move(0, 0);
    screen->mouse_up(0, 0);
    EXPECT_FALSE(screen->finished()) << "released off the button";

    screen->mouse_down(no_x, y);
    screen->mouse_move(0, 0);
    // Dragging off and back relights the no button, so the release answers with its id, 0.
    screen->mouse_move(no_x, y);
    screen->mouse_up(no_x, y);
    EXPECT_TRUE(screen->finished());
    EXPECT_EQ(screen->result(), 0);

    // Once answered, nothing changes the answer.
    screen->key('y');
    screen->mouse_down(yes_x, y);
    screen->mouse_up(yes_x, y);
    EXPECT_TRUE(screen->finished());
    EXPECT_EQ(screen->result(), 0);
    // The later press on yes did not even light it.
    EXPECT_FALSE(static_cast<const ShapeDialog&>(*screen).buttons().buttons()[0].lit);
}

TEST_F(ShapeDialogTest, DrawingShowsThePictureThenTheButtons) {
    const std::uint8_t untouched = 200;
    const auto fill_of = [](int shape, int frame) {
        return static_cast<std::uint8_t>(sample::dialog_shape_picture(shape, frame).at(5, 5));
    };
    Surface8 layer(640, 480, untouched);
    make_notice_dialog(shapes.cache, notice_shape).draw(layer);
    // (125, 194) is 5 pixels inside the picture and (216, 241) inside its OK button; column 119,
    // just left of the picture, keeps the fill.
    EXPECT_EQ(pixel(layer, 125, 194), fill_of(notice_shape, 0));
    EXPECT_EQ(pixel(layer, 216, 241), fill_of(sample::dialog_gump::ok, 0));
    EXPECT_EQ(pixel(layer, 119, 194), untouched);

    // An absent picture draws nothing of its own; its button still shows.
    Surface8 bare(640, 480, untouched);
    const ShapeDialog dialog = make_notice_dialog(shapes.cache, missing_shape);
    ShapeDialog(dialog).draw(bare);
    const LayerRect ok = dialog.buttons().buttons()[0].rect;
    int changed = 0;
    // Every changed pixel must lie inside the OK rectangle, and at least one must change.
    for (std::int32_t y = 0; y < bare.height; ++y)
        for (std::int32_t x = 0; x < bare.width; ++x)
            if (pixel(bare, x, y) != untouched) {
                ++changed;
                EXPECT_TRUE(ok.contains(x, y)) << x << ", " << y;
            }
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace halvrost::testing
