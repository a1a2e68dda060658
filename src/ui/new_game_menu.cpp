/*
 * Runs the new game screen: rows stacked under a title, one of which the keys or the mouse choose.
 * The chosen row lives in an integer the caller owns, so moves made here persist after the screen
 * closes. Enter, or a release on the row that was pressed, finishes with that row as the result;
 * Esc finishes with 0. Row rectangles are fixed at construction from each row's shape.
 */
#include "ui/new_game_menu.h"

#include <cstddef>

#include "ui/edition.h"
#include "ui/menu_boxes.h"
#include "ui/menu_keys.h"
#include "ui/screen_frames.h"

namespace halvrost {

namespace {

constexpr std::array<std::int32_t, NewGameMenu::row_count> row_tops{120, 179, 238, 297};
constexpr std::int32_t row_left = 159;
constexpr std::int32_t row_right = 479;
constexpr std::int32_t second_half_x = 329;
constexpr std::int32_t title_y = 76;
constexpr std::uint8_t chosen_outline = 68;

// Row 1 uses the shape just after the title's shape, row 2 the next one, and so on.
std::uint16_t row_shape(std::int32_t row) { return static_cast<std::uint16_t>(screen_shape::new_game_title + row); }

}  // namespace

NewGameMenu::NewGameMenu(ShapeCache& cache, std::int32_t& chosen_row) : cache_(&cache), chosen_row_(&chosen_row) {
    for (std::int32_t row = 1; row <= row_count; ++row) {
        const std::int32_t top = row_tops[static_cast<std::size_t>(row - 1)];
        // Each row is as tall as the first frame of its shape, starting at its fixed top.
        rows_[static_cast<std::size_t>(row - 1)] = {row_left, top, row_right,
                                                    top + first_frame_size(cache, row_shape(row)).height - 1};
    }
}

void NewGameMenu::draw(Surface8& layer) const {
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, 0);
    if (data_edition() == Edition::french) {
        draw_screen_frame(layer, *cache_, screen_shape::new_game_title, 0, 139, title_y);
        draw_screen_frame(layer, *cache_, screen_shape::new_game_title, 1, 331, title_y);
    } else {
        const ShapeFrame* title = screen_frame(*cache_, screen_shape::new_game_title, 0);
        // A missing title frame counts as 1 wide. A frame 300 wide lands at x 170.
        const std::int32_t width = title != nullptr ? title->width : 1;
        draw_screen_frame(layer, *cache_, screen_shape::new_game_title, 0, (640 - width) >> 1, title_y);
    }
    for (std::int32_t row = 1; row <= row_count; ++row) {
        const LayerRect& rect = rows_[static_cast<std::size_t>(row - 1)];
        draw_screen_frame(layer, *cache_, row_shape(row), 0, row_left, rect.y0);
        draw_screen_frame(layer, *cache_, row_shape(row), 1, second_half_x, rect.y0);
        // The outline is drawn after both halves of the row so they do not cover it.
        if (row == *chosen_row_) draw_box_outline(layer, rect, chosen_outline);
    }
}

void NewGameMenu::key(std::uint16_t code) {
    if (done_) return;
    switch (menu_key_of(code)) {
    case MenuKey::enter:
        result_ = *chosen_row_;
        done_ = true;
        break;
    case MenuKey::escape:
        result_ = 0;
        done_ = true;
        break;
    case MenuKey::down:
        // Up and down stop at row 1 and at row_count; they do not wrap.
        if (*chosen_row_ < row_count) ++*chosen_row_;
        break;
    case MenuKey::up:
        if (*chosen_row_ > 1) --*chosen_row_;
        break;
    default: break;
    }
}

std::int32_t NewGameMenu::row_at(std::int32_t x, std::int32_t y) const {
    for (std::int32_t row = 1; row <= row_count; ++row)
        if (rows_[static_cast<std::size_t>(row - 1)].contains(x, y)) return row;
    return 0;
}

void NewGameMenu::mouse_down(std::int32_t x, std::int32_t y) {
    // A second press before the release is ignored, so only one row is held at a time.
    if (done_ || pressed_row_ != 0) return;
    const std::int32_t row = row_at(x, y);
    if (row == 0) return;
    pressed_row_ = row;
    *chosen_row_ = row;
}

void NewGameMenu::mouse_move(std::int32_t x, std::int32_t y) {
    // Moving back onto the held row chooses it again, and moving off it leaves the choice as it
    // was.
    if (pressed_row_ != 0 && rows_[static_cast<std::size_t>(pressed_row_ - 1)].contains(x, y))
        *chosen_row_ = pressed_row_;
}

void NewGameMenu::mouse_up(std::int32_t x, std::int32_t y) {
    if (done_ || pressed_row_ == 0) return;
    const std::int32_t row = pressed_row_;
    // The held row is let go before the test, so a release elsewhere ends the press without
    // finishing the screen.
    pressed_row_ = 0;
    if (rows_[static_cast<std::size_t>(row - 1)].contains(x, y)) {
        result_ = row;
        done_ = true;
    }
}

}  // namespace halvrost
