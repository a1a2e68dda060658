/*
 * Centres the dialog's picture, adds either one OK button or a yes/no pair below it, and then
 * passes keys and mouse events to the buttons. Once finish records a result, every later input is
 * ignored, so only the first answer counts.
 */
#include "ui/shape_dialog.h"

#include "gamedata/languages.h"
#include "ui/screen_frames.h"
#include "ui/screen_keys.h"

namespace halvrost {

namespace {

constexpr std::int32_t layer_width = 640;
constexpr std::int32_t centring_height = 479;  // one short of the layer: the pictures sit a row higher
constexpr std::int32_t button_row = 47;
constexpr std::int32_t ok_button_x = 91;

// game_data_language values; every other one is French.
constexpr int english_data = 1;
constexpr int german_data = 2;

struct AnswerColumns {
    std::int32_t yes = 0;
    std::int32_t no = 0;
};

// The answer buttons sit where the edition's picture leaves room for them.
AnswerColumns answer_columns(std::uint16_t shape) {
    // English uses the same columns for every shape. For other languages the quit question has its
    // own columns first, then German, and any other language falls through to the last pair.
    const int language = game_data_language();
    if (language == english_data) return {55, 135};
    if (shape == screen_shape::quit_question) return {57, 125};
    if (language == german_data) return {52, 116};
    return {49, 121};
}

bool is_no_key(std::uint16_t code) {
    switch (code) {
        // Escape and both cases of N and S count as no.
        case screen_key::escape: case 'N': case 'S': case 'n': case 's': return true;
        default: return false;
    }
}

}  // namespace

ShapeDialog::ShapeDialog(ShapeCache& cache, std::uint16_t shape, bool question)
    : cache_(&cache), shape_(shape), question_(question) {
    const FrameSize size = first_frame_size(cache, shape);
    // Arithmetic shifts: a picture larger than the layer rounds toward minus infinity.
    rect_.x0 = (layer_width - size.width) >> 1;
    rect_.y0 = (centring_height - size.height) >> 1;
    rect_.x1 = rect_.x0 + size.width - 1;
    rect_.y1 = rect_.y0 + size.height - 1;
    const std::int32_t y = rect_.y0 + button_row;
    if (question) {
        const AnswerColumns columns = answer_columns(shape);
        buttons_.add(cache, screen_shape::yes_button, dialog_answer::yes, rect_.x0 + columns.yes, y);
        buttons_.add(cache, screen_shape::no_button, dialog_answer::no, rect_.x0 + columns.no, y);
    } else {
        // The OK button carries the yes id, so clicking it answers 1.
        buttons_.add(cache, screen_shape::ok_button, dialog_answer::yes, rect_.x0 + ok_button_x, y);
    }
}

void ShapeDialog::draw(Surface8& layer) {
    draw_screen_frame(layer, *cache_, shape_, 0, rect_.x0, rect_.y0);
    buttons_.draw(layer);
}

void ShapeDialog::finish(std::int32_t result) {
    finished_ = true;
    result_ = result;
}

void ShapeDialog::key(std::uint16_t code) {
    if (finished_) return;
    if (question_) {
        if (screen_key::is_yes_letter(code)) finish(dialog_answer::yes);
        else if (is_no_key(code)) finish(dialog_answer::no);
    } else if (code == screen_key::enter || code == screen_key::escape) {
        // A notice has no key for yes: Enter and Escape both answer no.
        finish(dialog_answer::no);
    }
}

void ShapeDialog::mouse_down(std::int32_t x, std::int32_t y) {
    if (!finished_) buttons_.mouse_down(x, y);
}

void ShapeDialog::mouse_move(std::int32_t x, std::int32_t y) {
    if (!finished_) buttons_.mouse_move(x, y);
}

void ShapeDialog::mouse_up(std::int32_t x, std::int32_t y) {
    if (finished_) return;
    const std::int32_t id = buttons_.release(x, y);
    // The test is >= 0 rather than > 0 because the no button's id is 0; release reports -1 when
    // nothing was hit.
    if (id >= 0) finish(id);
}

ShapeDialog make_notice_dialog(ShapeCache& cache, std::uint16_t shape) { return ShapeDialog(cache, shape, false); }

ShapeDialog make_question_dialog(ShapeCache& cache, std::uint16_t shape) { return ShapeDialog(cache, shape, true); }

}  // namespace halvrost
