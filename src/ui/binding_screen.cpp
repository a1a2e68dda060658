/*
 * Holds the behaviour that binding pages share: key handling, the capture and its timeout, click
 * hit-testing and drawing of the boxed rows. Subclasses supply the row texts and the per-row
 * actions through the virtual calls. The host must feed the kernel frame count through update,
 * because activate stamps the capture's start with the last frame seen there.
 */
#include "ui/binding_screen.h"

#include <algorithm>

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/screen_keys.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

constexpr std::int32_t title_y = 34;
constexpr std::int32_t footer_y = 456;
constexpr std::int32_t text_below_box_top = 11;
constexpr std::int32_t box_height = 12;

}  // namespace

BindingScreen::BindingScreen(const FontSet& fonts, Config& settings, std::int32_t& selection,
                             std::int32_t row_count, const PageLayout& layout)
    : fonts_(&fonts), settings_(&settings), selection_(&selection), row_count_(row_count), layout_(layout) {
    // row_count must be at least 1, since clamp needs its low bound no greater than its high
    // bound.
    selection = std::clamp(selection, 0, row_count - 1);
}

void BindingScreen::key(std::uint16_t code) {
    if (finished_) return;
    const MenuKey move = menu_key_of(code);
    // While capturing, every key other than Esc is dropped here; the host sends those inputs to
    // the page's capture call.
    if (capturing_) {
        if (move == MenuKey::escape) capturing_ = false;
        return;
    }
    switch (move) {
    case MenuKey::enter: activate(*selection_); break;
    case MenuKey::escape: finished_ = true; break;
    // Up and Down stop at the ends: Down on the last row leaves the selection where it is.
    case MenuKey::down: *selection_ = std::min(*selection_ + 1, row_count_ - 1); break;
    case MenuKey::up: *selection_ = std::max(*selection_ - 1, 0); break;
    case MenuKey::left: side_key(-1); break;
    case MenuKey::right: side_key(1); break;
    default:
        // Delete clears only action rows; any other unmapped key is ignored.
        if (code == screen_key::del && *selection_ < action_rows()) clear_action(*selection_);
        break;
    }
}

void BindingScreen::update(std::uint32_t frame) {
    now_ = frame;
    // The unsigned difference stays correct across a wrap of the frame counter. A capture started
    // at 100 ends at frame 700.
    if (capturing_ && now_ - capture_start_ >= capture_frames) capturing_ = false;
}

void BindingScreen::activate(std::int32_t row) {
    if (row < action_rows()) {
        capturing_ = true;
        // now_ is the frame last given to update, so a page that is never updated times its
        // captures from 0.
        capture_start_ = now_;
    } else {
        activate_other(row);
    }
}

bool BindingScreen::take_capture() {
    const bool was = capturing_;
    capturing_ = false;
    return was;
}

std::int32_t BindingScreen::select_clicked_row(std::int32_t x, std::int32_t y) {
    if (finished_) return -1;
    // Any click ends a running capture, even one that misses every row.
    capturing_ = false;
    if (x < layout_.row_x0 || x > layout_.row_x1) return -1;
    for (std::int32_t r = 0; r < row_count_; ++r) {
        // Row r's box spans first_row_y + 14r to 12 pixels lower: row 0 is 44 to 56 and row 1 is
        // 58 to 70, so y 57 hits no row.
        const std::int32_t top = first_row_y + row_pitch * r;
        if (y >= top && y <= top + box_height) {
            *selection_ = r;
            return r;
        }
    }
    return -1;
}

void BindingScreen::draw(Surface8& layer) const {
    // Each draw clears the whole layer first, so nothing from the previous frame remains.
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, menu_colour::black);
    draw_box_outline(layer, layout_.outer, menu_colour::panel_frame);
    draw_box_outline(layer, layout_.inner, menu_colour::panel_frame);
    draw_centred_text(layer, *fonts_, menu_font::text, title_y, layout_.title, menu_colour::highlighted);
    // The value font is set up once, outside the row loop.
    Font value_font(*fonts_, menu_font::text);
    for (std::int32_t r = 0; r < row_count_; ++r) {
        const std::int32_t top = first_row_y + row_pitch * r;
        const std::int32_t text_y = top + text_below_box_top;
        const bool selected = r == *selection_;
        const std::uint8_t colour = selected ? menu_colour::highlighted : menu_colour::normal;
        draw_box_outline(layer, {layout_.row_x0, top, layout_.row_x1, top + box_height}, colour);
        draw_text_in_colour(layer, *fonts_, menu_font::text, {layout_.label_x, text_y}, label(r), colour);
        // Only the selected action row swaps its value for the prompt while a capture runs.
        if (selected && capturing_ && r < action_rows()) {
            draw_text_in_colour(layer, *fonts_, menu_font::text, {layout_.value_x, text_y}, translate("PRESS A KEY..."),
                                menu_colour::highlighted);
            continue;
        }
        const std::string shown = value(r);
        // Values are drawn by the font itself rather than in the row's colour, so the highlight
        // does not recolour them.
        if (!shown.empty()) value_font.draw_text(layer, layout_.value_x, text_y, shown, layout_.value_x);
    }
    // The footer switches to the capture text for as long as the capture runs.
    draw_centred_text(layer, *fonts_, menu_font::banner, footer_y, capturing_ ? layout_.capture_footer : layout_.footer,
                 menu_colour::normal);
}

}  // namespace halvrost
