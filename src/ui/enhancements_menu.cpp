/*
 * Draws and drives the enhancement pages from the row tables in enhancement_rows. Keys and clicks
 * go first to an open binding screen through offer_binding_screens and reach page navigation only
 * when none is open; the open screen also takes over drawing. Each call re-reads the page's rows,
 * so selected_ is an index into the list that rows() returns at that moment, and every row change
 * writes straight into the shared Config.
 */
#include "ui/enhancements_menu.h"

#include <algorithm>
#include <utility>

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

using namespace enhancement_row;

// The vertical step between rows; every row-dependent y below is a base value plus row_pitch times
// the row index.
constexpr std::int32_t row_pitch = 26;
constexpr std::int32_t frame_x0 = 100, frame_y0 = 34, frame_x1 = 539;
constexpr std::int32_t frame_inset = 3;
// The frame's bottom is 109 below the rows' total height, at most 465: the 11-row DISPLAY page
// gives 286 + 109 = 395, and the cap only bites from 14 rows (364 + 109 = 473).
constexpr std::int32_t frame_below_rows = 109;
constexpr std::int32_t frame_bottom_limit = 465;
// Notes start 139 below the rows' height, 30 below the frame's bottom, and keep that distance when
// the frame is capped.
constexpr std::int32_t note_below_rows = 139;
constexpr std::int32_t note_pitch = 26;
// Clicks hit only inside a row box; the 2-pixel gaps between boxes (y 114 and 115 after row 0)
// match no row.
constexpr std::int32_t row_x0 = 130, row_x1 = 509, row_top = 90, row_bottom = 113, text_below = 107;
constexpr std::int32_t label_x = 148, value_right = 492;
constexpr std::int32_t title_plus_y = 54, title_plus_side = 14, title_gap = 22, title_y = 66;
constexpr std::int32_t layer_width = 640;

// Disabled rows keep separate colours for selected and unselected, so the cursor stays visible on
// a greyed row.
std::uint8_t row_colour(bool selected, bool enabled) {
    if (!enabled) return selected ? menu_colour::disabled_selected : menu_colour::disabled;
    return selected ? menu_colour::highlighted : menu_colour::normal;
}

}  // namespace

EnhancementsMenu::EnhancementsMenu(const FontSet& fonts, Config& settings, std::int32_t& controller_row,
                                   std::function<void()> rumble_test)
    : fonts_(&fonts), settings_(&settings), controller_row_(&controller_row), rumble_test_(std::move(rumble_test)) {}

template <typename Event>
bool EnhancementsMenu::offer_binding_screens(Event&& event) {
    // The controller screen is offered first and only one screen gets the event; a screen that
    // reports finished afterwards is destroyed here, handing input back to the page from the next
    // event on.
    if (controller_ != nullptr) {
        event(*controller_);
        if (controller_->finished()) controller_.reset();
        return true;
    }
    if (keyboard_ != nullptr) {
        event(*keyboard_);
        if (keyboard_->finished()) keyboard_.reset();
        return true;
    }
    return false;
}

std::int32_t EnhancementsMenu::selected_id() const {
    const std::vector<std::int32_t> ids = rows();
    // at() throws if selected_ is outside the page's rows; key moves keep it between 0 and the
    // last index.
    return ids.at(static_cast<std::size_t>(selected_));
}

void EnhancementsMenu::open_page(std::int32_t page, std::int32_t row) {
    page_ = page;
    selected_ = row;
}

void EnhancementsMenu::back() {
    // Esc or BACK on the top page only marks the menu closed; the owner reads closed().
    if (page_ == enhancement_page::top) {
        closed_ = true;
        return;
    }
    const std::vector<std::int32_t> top = enhancement_page_rows(enhancement_page::top);
    // Page ids are group row ids plus one (see activate_row), so page_ - 1 finds the group row to
    // reselect: leaving CHEATS, page 5, selects row id 4. If that group is not listed, row 0 is
    // selected.
    const auto at = std::find(top.begin(), top.end(), page_ - 1);
    open_page(enhancement_page::top, at == top.end() ? 0 : static_cast<std::int32_t>(at - top.begin()));
}

void EnhancementsMenu::activate_row(std::int32_t i) {
    const std::vector<std::int32_t> ids = rows();
    if (i < 0 || i >= static_cast<std::int32_t>(ids.size())) return;
    // The selection moves to a clicked row even when it is disabled; the disabled row then does
    // nothing.
    selected_ = i;
    const std::int32_t id = ids[static_cast<std::size_t>(i)];
    if (!enhancement_row_enabled(*settings_, id)) return;
    // Group rows 0 to 5 open page id+1 at its first row; each binding row builds a fresh screen,
    // the keyboard one sharing keyboard_row_ kept here. LANGUAGE is cycled here, not in
    // activate_setting_row.
    if (id <= coldmere) open_page(id + 1, 0);
    else if (id == keyboard) keyboard_ = std::make_unique<KeyboardScreen>(*fonts_, *settings_, keyboard_row_);
    else if (id == controller) controller_ = std::make_unique<ControllerScreen>(*fonts_, *settings_, *controller_row_);
    else if (id == language) cycle_language(*settings_);
    else if (id == enhancement_row::back) back();
    else activate_setting_row(*settings_, id, rumble_test_);
}

void EnhancementsMenu::key(std::uint16_t code) {
    if (offer_binding_screens([code](auto& screen) { screen.key(code); })) return;
    if (closed_) return;
    // last is the page's final index; Down and Up stop at the ends instead of wrapping.
    const std::int32_t last = static_cast<std::int32_t>(rows().size()) - 1;
    switch (menu_key_of(code)) {
    case MenuKey::enter: activate_row(selected_); break;
    case MenuKey::escape: back(); break;
    case MenuKey::down: selected_ = std::min(selected_ + 1, last); break;
    case MenuKey::up: selected_ = std::max(selected_ - 1, 0); break;
    case MenuKey::left:
    case MenuKey::right: {
        // Left and Right act only on an enabled row and never move the selection.
        const std::int32_t id = selected_id();
        if (enhancement_row_enabled(*settings_, id))
            step_setting_row(*settings_, id, menu_key_of(code) == MenuKey::left ? -1 : 1, rumble_test_);
        break;
    }
    default: break;
    }
}

void EnhancementsMenu::mouse_down(std::int32_t x, std::int32_t y) {
    if (offer_binding_screens([x, y](auto& screen) { screen.mouse_down(x, y); })) return;
    // Clicks left of x 130 or right of x 509 are dropped before any row test.
    if (closed_ || x < row_x0 || x > row_x1) return;
    const std::int32_t count = static_cast<std::int32_t>(rows().size());
    for (std::int32_t i = 0; i < count; ++i) {
        // Row i is hit for y from 90+26i to 113+26i inclusive: y 120 falls in row 1, which spans
        // 116 to 139.
        if (y >= row_pitch * i + row_top && y <= row_pitch * i + row_bottom) {
            activate_row(i);
            return;
        }
    }
}

void EnhancementsMenu::update(std::uint32_t frame) {
    // Frame counts go to whichever binding screens exist; the page itself holds no timed state.
    if (controller_ != nullptr) controller_->update(frame);
    if (keyboard_ != nullptr) keyboard_->update(frame);
}

void EnhancementsMenu::key_capture(std::uint16_t code) {
    // Capture codes go only to the keyboard screen and pad inputs only to the controller screen;
    // with neither open they are dropped.
    if (keyboard_ != nullptr) keyboard_->key_capture(code);
}

void EnhancementsMenu::pad_capture(std::int32_t input) {
    if (controller_ != nullptr) controller_->capture_pad(input);
}

void EnhancementsMenu::draw(Surface8& layer) const {
    // An open binding screen is drawn instead of the page, the controller screen first, as for
    // events.
    if (controller_ != nullptr) return controller_->draw(layer);
    if (keyboard_ != nullptr) return keyboard_->draw(layer);
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, menu_colour::black);
    const std::vector<std::int32_t> ids = rows();
    const std::int32_t d = row_pitch * static_cast<std::int32_t>(ids.size());
    const bool capped = d + frame_below_rows >= frame_bottom_limit;
    const std::int32_t bottom = capped ? frame_bottom_limit : d + frame_below_rows;
    draw_rounded_box(layer, {frame_x0, frame_y0, frame_x1, bottom}, -1, menu_colour::panel_frame);
    // A second outline 3 pixels inside the first gives the double frame.
    const LayerRect inner{frame_x0 + frame_inset, frame_y0 + frame_inset, frame_x1 - frame_inset, bottom - frame_inset};
    draw_rounded_box(layer, inner, -1, menu_colour::panel_frame);

    const char* title = translate(enhancement_page_title(page_));
    // Centres the plus box and title together on the 640-wide layer: the title starts 22 pixels
    // right of the plus box's left edge.
    const std::int32_t tx = (layer_width - text_width(*fonts_, menu_font::text, title) - title_gap) / 2;
    draw_plus_box(layer, {tx, title_plus_y}, title_plus_side, menu_colour::highlighted);
    draw_text_in_colour(layer, *fonts_, menu_font::text, {tx + title_gap, title_y}, title, menu_colour::highlighted);

    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        const std::int32_t y = row_pitch * static_cast<std::int32_t>(i);
        const std::uint8_t colour =
            row_colour(static_cast<std::int32_t>(i) == selected_, enhancement_row_enabled(*settings_, id));
        draw_rounded_box(layer, {row_x0, y + row_top, row_x1, y + row_bottom}, -1, colour);
        const char* label = translate(enhancement_row_label(id));
        if (is_link_row(id)) {
            // Link labels are centred in the 380-pixel-wide row box; setting rows put the label at
            // x 148 and right-align the value to x 492.
            const std::int32_t x = row_x0 + (row_x1 - row_x0 + 1 - text_width(*fonts_, menu_font::text, label)) / 2;
            draw_text_in_colour(layer, *fonts_, menu_font::text, {x, y + text_below}, label, colour);
            continue;
        }
        draw_text_in_colour(layer, *fonts_, menu_font::text, {label_x, y + text_below}, label, colour);
        const std::string value = enhancement_row_value(*settings_, id);
        draw_text_in_colour(layer, *fonts_, menu_font::text,
                            {value_right - text_width(*fonts_, menu_font::text, value), y + text_below}, value, colour);
    }

    // Capped, the notes sit at 465 + 139 - 109 = 495; otherwise, for the 3-row COLDMERE page, at
    // 78 + 139 = 217, with the second line at 243.
    const std::int32_t note_y = capped ? frame_bottom_limit + note_below_rows - frame_below_rows : d + note_below_rows;
    if (page_ == enhancement_page::game && language_change_pending())
        draw_centred_text(layer, *fonts_, note_y, "RESTART TO LOAD ITS GAME FILES", menu_colour::normal);
    if (page_ == enhancement_page::coldmere) {
        draw_centred_text(layer, *fonts_, note_y, "CTRL + UP: FRONT ROLL", menu_colour::normal);
        draw_centred_text(layer, *fonts_, note_y + note_pitch, "KNEELING, ALT + ARROWS: STEPS", menu_colour::normal);
    }
}

}  // namespace halvrost
