/*
 * Builds and runs a centred message box. The constructor translates the text, sizes the panel from
 * the measured text and the Ok label, centres it on the screen and places the button relative to
 * the panel's corner. Drawing lays down the bevelled panel, then the centred lines, then the
 * button. Keys close the box at once. The mouse follows a press, drag and release on the button
 * through the two pressed flags, which also choose the button's sunk or raised look.
 */
#include "ui/message_dialog.h"

#include <string_view>

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_text.h"

namespace halvrost {

namespace {

constexpr const char* ok_label = "Ok";
constexpr std::int32_t panel_colour = 20;
constexpr std::int32_t button_colour = 22;
constexpr std::uint8_t sunk_outline = 0;
constexpr std::uint8_t sunk_fill = 22;
constexpr std::uint8_t sunk_edge = 24;
constexpr std::int32_t text_top = 4;

TextSize ok_size(const FontSet& fonts) { return Font(fonts, menu_font::message_box).text_size(translate(ok_label)); }

// The text in the interface language: its own translation when it has one, else each line's, so a
// heading is translated above a reason that has none.
std::string translated(const std::string& text) {
    // translate returns a pointer other than the one it was given only when the whole text has a
    // translation, and in that case the per-line pass is skipped.
    if (const char* whole = translate(text.c_str()); whole != text.c_str()) return whole;
    std::string shown;
    std::string_view rest = text;
    for (;;) {
        const std::size_t end = rest.find('\n');
        shown += translate(std::string(rest.substr(0, end)).c_str());
        if (end == std::string_view::npos) return shown;
        shown += '\n';
        rest.remove_prefix(end + 1);
    }
}

}  // namespace

MessageDialog::MessageDialog(const FontSet& fonts, std::string text, std::int32_t screen_width,
                             std::int32_t screen_height)
    : fonts_(&fonts), text_(translated(text)) {
    const TextSize ok = ok_size(fonts);
    const TextSize body = Font(fonts, menu_font::message_box).text_size(text_);
    // The width is the larger of label + 17 and text + 8. With a label 20 wide and a text 100
    // wide, 38 < 108, so bw is 108.
    const std::int32_t bw = ok.width + 18 >= body.width + 8 ? ok.width + 17 : body.width + 8;
    const std::int32_t bh = body.height + ok.height + 17;
    // This centres a button ok.width + 8 wide. With bw 108 and a label 20 wide, x0 is 54 - 14 = 40
    // and x1 is 68.
    button_.x0 = ((bw + 1) >> 1) - ((ok.width + 9) >> 1);
    button_.x1 = button_.x0 + ok.width + 8;
    button_.y0 = bh - ok.height - 8;
    button_.y1 = bh - 4;
    // Halving puts the odd pixel on the left. On a screen 640 wide with bw 108, x0 is 320 - 54 =
    // 266 and x1 is 374.
    frame_.x0 = (screen_width >> 1) - ((bw + 1) >> 1);
    frame_.y0 = (screen_height >> 1) - ((bh + 1) >> 1);
    frame_.x1 = frame_.x0 + bw;
    frame_.y1 = frame_.y0 + bh;
}

bool MessageDialog::on_button(std::int32_t x, std::int32_t y) const {
    return LayerRect{frame_.x0 + button_.x0, frame_.y0 + button_.y0, frame_.x0 + button_.x1, frame_.y0 + button_.y1}
        .contains(x, y);
}

void MessageDialog::draw(Surface8& layer) const {
    draw_bevel_panel(layer, frame_, panel_colour);
    Font font(*fonts_, menu_font::message_box);
    draw_text_lines(layer, font);
    draw_button(layer, font);
}

void MessageDialog::draw_text_lines(Surface8& layer, Font& font) const {
    const std::int32_t centre = frame_.x0 + ((frame_.x1 - frame_.x0 + 1) >> 1);
    std::string_view rest = text_;
    for (std::int32_t k = 1;; ++k) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const TextSize size = font.text_size(line);
        // Each line is centred on its own width. Line k's pen sits k times that line's height
        // below the frame top, plus 4, so the first line clears the top edge.
        font.draw_text(layer, centre - (size.width >> 1), frame_.y0 + k * size.height + text_top, line, 0);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void MessageDialog::draw_button(Surface8& layer, Font& font) const {
    const LayerRect box{frame_.x0 + button_.x0, frame_.y0 + button_.y0, frame_.x0 + button_.x1 + 1,
                        frame_.y0 + button_.y1 + 1};
    if (pressed_inside_) {
        draw_box_outline(layer, box, sunk_outline);
        // For the sunk look, the outline is black, the fill is 22, and the left column and top row
        // are 24. That is the dark shade the raised bevel of 22 puts on the opposite edges.
        layer.fill_rect(box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1, sunk_fill);
        layer.fill_rect(box.x0 + 1, box.y0 + 1, box.x0 + 1, box.y1 - 1, sunk_edge);
        layer.fill_rect(box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y0 + 1, sunk_edge);
    } else {
        draw_bevel_panel(layer, box, button_colour);
    }
    // The label moves one pixel right and down with the button while it is held in.
    const std::int32_t shift = pressed_inside_ ? 1 : 0;
    const char* label = translate(ok_label);
    const std::int32_t label_height = font.text_size(label).height;
    font.draw_text(layer, box.x0 + 4 + shift, box.y0 + label_height + 2 + shift, label, 0);
}

void MessageDialog::key(std::uint16_t code) {
    if (code != 0) closed_ = true;
}

void MessageDialog::mouse_down(std::int32_t x, std::int32_t y) {
    if (closed_ || !on_button(x, y)) return;
    pressed_ = true;
    pressed_inside_ = true;
}

void MessageDialog::mouse_move(std::int32_t x, std::int32_t y) {
    // Only a press that began on the button is followed, and this tracks whether the pointer is
    // still over it.
    if (pressed_) pressed_inside_ = on_button(x, y);
}

void MessageDialog::mouse_up(std::int32_t x, std::int32_t y) {
    if (!pressed_) return;
    pressed_ = false;
    // Both flags are cleared before the hit test, so a release off the button leaves the box open
    // and unpressed.
    pressed_inside_ = false;
    if (on_button(x, y)) closed_ = true;
}

}  // namespace halvrost
