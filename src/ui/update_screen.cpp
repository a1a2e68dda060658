/*
 * Runs the update dialog as a small state machine, offer, then installing, then failed, with
 * buttons_ holding the ids currently shown and selected_ indexing into it. key and mouse_down both
 * go through press, which calls MenuOnline and either changes the state and button list or sets
 * done_. update polls install_progress each frame while installing: it empties the buttons once
 * installation starts, asks for a single restart, or switches to the failure view. After done_ is
 * set, key, mouse_down and update do nothing.
 */
#include "ui/update_screen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

// Indexed by the update_button ids 0 to 4 through label_of.
constexpr std::array<const char*, 5> button_labels{"INSTALL", "WEB PAGE", "LATER", "CANCEL", "BACK"};
constexpr std::int32_t button_gap = 14;
constexpr std::int32_t bar_length = 354;

const char* label_of(std::int32_t button) { return translate(button_labels[static_cast<std::size_t>(button)]); }

// Any error code not listed falls back to the generic installation failure.
const char* failure_reason(std::int32_t error) {
    switch (error) {
    case install_error::no_package: return "NO PACKAGE FOR THIS SYSTEM";
    case install_error::download_failed: return "THE DOWNLOAD FAILED";
    case install_error::download_corrupted: return "THE DOWNLOAD IS CORRUPTED";
    default: return "THE INSTALLATION FAILED";
    }
}

}  // namespace

UpdateScreen::UpdateScreen(const FontSet& fonts, MenuOnline& online, std::string title)
    : fonts_(&fonts), online_(&online), title_(std::move(title)) {}

std::int32_t UpdateScreen::button_width(std::int32_t button) const {
    // Example: an 80-wide label gives max(132, 108) = 132, and a 150-wide one gives 178.
    return std::max(132, text_width(*fonts_, menu_font::text, label_of(button)) + 28);
}

LayerRect UpdateScreen::button_rect(std::size_t i) const {
    // Example: three 132-wide buttons give total = 14 * 2 + 396 = 424. The first x0 is (640 - 424)
    // / 2 = 108 and the second is 108 + 132 + 14 = 254.
    std::int32_t total = button_gap * (static_cast<std::int32_t>(buttons_.size()) - 1);
    for (const std::int32_t button : buttons_) total += button_width(button);
    std::int32_t x0 = (640 - total) / 2;
    for (std::size_t k = 0; k < i; ++k) x0 += button_width(buttons_[k]) + button_gap;
    return {x0, 276, x0 + button_width(buttons_[i]) - 1, 299};
}

void UpdateScreen::draw_progress(Surface8& layer) const {
    // The idle phase counts as downloading, so with total 0 the bar is empty and 0% is shown.
    const bool downloading = progress_.phase == install_phase::idle || progress_.phase == install_phase::downloading;
    const char* heading = downloading ? "DOWNLOADING..."
                          : progress_.phase == install_phase::installed ? "RESTARTING..."
                                                                         : "INSTALLING...";
    draw_centred_text(layer, *fonts_, 186, heading, menu_colour::highlighted);
    // Installing and installed phases keep fraction 1: a full bar and no percentage.
    double fraction = 1.0;
    if (downloading)
        fraction = progress_.total == 0 ? 0.0
                                        : std::min(1.0, static_cast<double>(progress_.done) /
                                                            static_cast<double>(progress_.total));
    draw_rounded_box(layer, {140, 214, 499, 231}, -1, menu_colour::normal);
    // Example: done 50 of total 200 gives 0.25 * 354 = 88, filling x 143 to 230 inside the box.
    const auto filled = static_cast<std::int32_t>(fraction * bar_length);
    if (filled > 0) layer.fill_rect(143, 217, 143 + filled - 1, 228, menu_colour::highlighted);
    if (downloading) {
        // The cast truncates, so 99.9% shows as 99%.
        const std::string percent = std::to_string(static_cast<int>(fraction * 100)) + "%";
        draw_text_in_colour(layer, *fonts_, menu_font::text,
                            {(640 - text_width(*fonts_, menu_font::text, percent)) / 2, 244}, percent,
                            menu_colour::normal);
    }
}

void UpdateScreen::draw(Surface8& layer) const {
    draw_rounded_box(layer, {40, 150, 599, 329}, menu_colour::black, menu_colour::panel_frame);
    draw_rounded_box(layer, {43, 153, 596, 326}, -1, menu_colour::panel_frame);
    switch (state_) {
    case update_state::offer:
        // The title is drawn as given, without translate, unlike draw_centred_text.
        draw_text_in_colour(layer, *fonts_, menu_font::text,
                            {(640 - text_width(*fonts_, menu_font::text, title_)) / 2, 186}, title_,
                            menu_colour::highlighted);
        draw_centred_text(layer, *fonts_, 222, "INSTALL IT NOW?", menu_colour::normal);
        draw_centred_text(layer, *fonts_, 244, "THE GAME RESTARTS AFTERWARDS", menu_colour::normal);
        break;
    case update_state::installing: draw_progress(layer); break;
    // The default case covers the failed state.
    default:
        draw_centred_text(layer, *fonts_, 186, "UPDATE FAILED", menu_colour::warning);
        draw_centred_text(layer, *fonts_, 230, failure_reason(progress_.error), menu_colour::normal);
        break;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        draw_text_button(layer, *fonts_, menu_font::text, button_rect(i), label_of(buttons_[i]), i == selected_);
}

void UpdateScreen::press(std::int32_t button) {
    switch (button) {
    // progress_ is set to downloading straight away so the first draw shows the bar before update
    // polls. Only Cancel remains, and selected_ is reset to 0 to stay inside the shorter list.
    case update_button::install:
        online_->start_install();
        progress_ = {.phase = install_phase::downloading};
        state_ = update_state::installing;
        buttons_ = {update_button::cancel};
        selected_ = 0;
        break;
    case update_button::web_page:
        online_->open_release_page();
        done_ = true;
        break;
    case update_button::cancel:
        online_->cancel_install();
        done_ = true;
        break;
    // Later and Back, like Web Page and Cancel, end the screen.
    default: done_ = true; break;
    }
}

void UpdateScreen::key(std::uint16_t code) {
    // buttons_ is empty once installation has started. Returning here keeps the modulo away from
    // zero and keeps buttons_[selected_] in range.
    if (done_ || buttons_.empty()) return;
    const std::size_t count = buttons_.size();
    switch (menu_key_of(code)) {
    case MenuKey::enter: press(buttons_[selected_]); break;
    // Escape presses the last button: Later while offering, Cancel while downloading, Back after a
    // failure.
    case MenuKey::escape: press(buttons_.back()); break;
    case MenuKey::down:
    // With three buttons, right from index 2 wraps to 0. Left from 0 gives (0 + 3 - 1) % 3 = 2.
    case MenuKey::right: selected_ = (selected_ + 1) % count; break;
    case MenuKey::up:
    case MenuKey::left: selected_ = (selected_ + count - 1) % count; break;
    default: break;
    }
}

void UpdateScreen::mouse_down(std::int32_t x, std::int32_t y) {
    if (done_) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // The first rect containing the point wins.
        if (!button_rect(i).contains(x, y)) continue;
        selected_ = i;
        press(buttons_[i]);
        return;
    }
}

void UpdateScreen::update() {
    if (state_ != update_state::installing || done_) return;
    progress_ = online_->install_progress();
    if (progress_.phase == install_phase::installing || progress_.phase == install_phase::installed) {
        buttons_.clear();
        selected_ = 0;
        // update keeps running in the installed phase, and restart_asked_ makes restart be called
        // only once.
        if (progress_.phase == install_phase::installed && !restart_asked_) {
            restart_asked_ = true;
            online_->restart();
        }
    } else if (progress_.phase == install_phase::failed) {
        state_ = update_state::failed;
        // Web Page and Back replace Cancel, and selected_ is reset so it stays in range of the new
        // list.
        buttons_ = {update_button::web_page, update_button::back};
        selected_ = 0;
    }
}

}  // namespace halvrost
