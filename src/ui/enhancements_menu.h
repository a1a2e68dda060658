#pragma once
// EnhancementsMenu: the engine's own settings pages, opened from the options menu's ENHANCEMENTS
// button and drawn in its place. A top page of groups (CONTROLS, DISPLAY, EFFECTS, GAME, CHEATS
// and, with the sequel's moves imported, COLDMERE) leads to pages of setting rows; every change
// goes straight into the settings. The CONTROLS page opens the KEYBOARD AND MOUSE and CONTROLLER
// screens, which then take the keys, presses, frame counts and the drawing until they finish.
//
// Capture route: while `wants_key_capture` is true the host sends every key or mouse-button press
// except Esc to `key_capture` as a binding code instead of to `key`; while `wants_pad_capture` is
// true it sends raw controller inputs 0 to 23 to `pad_capture`.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gamedata/config.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "ui/controller_screen.h"
#include "ui/enhancement_rows.h"
#include "ui/keyboard_screen.h"

namespace halvrost {

class EnhancementsMenu {
public:
    // Fonts, settings and the controller screen's row (lent by the options menu) must outlive the
    // menu; the rumble test may be empty. Opens on the top page with row 0 selected.
    EnhancementsMenu(const FontSet& fonts, Config& settings, std::int32_t& controller_row,
                     std::function<void()> rumble_test);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    void update(std::uint32_t frame);

    bool closed() const { return closed_; }
    std::int32_t page() const { return page_; }
    std::int32_t selected() const { return selected_; }
    // The row ids of the open page in screen order.
    std::vector<std::int32_t> rows() const { return enhancement_page_rows(page_); }
    // Enter or a click on row index i of the open page; ignored outside the page.
    void activate_row(std::int32_t i);

    // The open binding screens, null when closed.
    KeyboardScreen* keyboard_screen() { return keyboard_.get(); }
    ControllerScreen* controller_screen() { return controller_.get(); }
    bool wants_key_capture() const { return keyboard_ != nullptr && keyboard_->capturing(); }
    void key_capture(std::uint16_t code);
    bool wants_pad_capture() const { return controller_ != nullptr && controller_->capturing(); }
    void pad_capture(std::int32_t input);

private:
    // Passes the event to the open binding screen and destroys it once it is done; false when no
    // screen is open.
    template <typename Event>
    bool offer_binding_screens(Event&& event);
    void back();
    void open_page(std::int32_t page, std::int32_t row);
    std::int32_t selected_id() const;

    const FontSet* fonts_;
    Config* settings_;
    std::int32_t* controller_row_;
    std::function<void()> rumble_test_;
    std::int32_t page_ = 0;
    std::int32_t selected_ = 0;
    bool closed_ = false;
    std::unique_ptr<ControllerScreen> controller_;
    std::int32_t keyboard_row_ = 0;
    std::unique_ptr<KeyboardScreen> keyboard_;
};

}  // namespace halvrost
