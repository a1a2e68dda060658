/*
 * ShapeButtons tracks one press at a time. mouse_down stores the index of the first button hit, in
 * the order the buttons were added, in pressed_. mouse_move re-lights that button from a fresh hit
 * test on each move, and release clears pressed_ and reports the button's id only if the pointer
 * is still over it. Each hit test rejects points outside the rectangle before it asks the cache
 * for a frame.
 */
#include "ui/shape_buttons.h"

#include <stdexcept>

#include "ui/screen_frames.h"

namespace halvrost {

namespace {

constexpr std::size_t normal_frame = 0;
constexpr std::size_t lit_frame = 1;

// Drawing and hit testing both use this, so a lit button is tested against the same frame it
// shows.
std::size_t shown_frame(const ShapeButton& button) { return button.lit ? lit_frame : normal_frame; }

}  // namespace

bool ShapeButton::hit_test(std::int32_t x, std::int32_t y) const {
    if (!rect.contains(x, y)) return false;
    const ShapeFrame* frame = screen_frame(*cache, shape, shown_frame(*this));
    if (!frame) return false;
    try {
        // The point is made relative to the rectangle's corner; a negative pixel value means
        // transparent, so it does not count as a hit.
        return frame->pixel_at(x - rect.x0, y - rect.y0) >= 0;
    } catch (const std::out_of_range&) {
        return false;  // damaged run data: a click must never end the program
    }
}

ShapeButton make_shape_button(ShapeCache& cache, std::uint16_t shape, std::int32_t id, std::int32_t x0,
                              std::int32_t y0) {
    const FrameSize size = first_frame_size(cache, shape);
    // The rectangle is inclusive: a 40 x 20 frame placed at (100, 50) covers (100, 50) to (139,
    // 69).
    return {.cache = &cache, .shape = shape, .id = id, .rect = {x0, y0, x0 + size.width - 1, y0 + size.height - 1},
            .lit = false};
}

void ShapeButtons::add(ShapeCache& cache, std::uint16_t shape, std::int32_t id, std::int32_t x0, std::int32_t y0) {
    buttons_.push_back(make_shape_button(cache, shape, id, x0, y0));
}

void ShapeButtons::draw(Surface8& layer) const {
    for (const ShapeButton& button : buttons_)
        draw_screen_frame(layer, *button.cache, button.shape, shown_frame(button), button.rect.x0, button.rect.y0);
}

void ShapeButtons::mouse_down(std::int32_t x, std::int32_t y) {
    // A second mouse_down while a button is pressed is ignored, so the press that started first
    // decides the release.
    if (pressed_ >= 0) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i].hit_test(x, y)) continue;
        pressed_ = static_cast<std::int32_t>(i);
        buttons_[i].lit = true;
        return;
    }
}

void ShapeButtons::mouse_move(std::int32_t x, std::int32_t y) {
    if (pressed_ < 0) return;
    ShapeButton& button = buttons_[static_cast<std::size_t>(pressed_)];
    button.lit = button.hit_test(x, y);
}

std::int32_t ShapeButtons::release(std::int32_t x, std::int32_t y) {
    if (pressed_ < 0) return -1;
    const ShapeButton& button = buttons_[static_cast<std::size_t>(pressed_)];
    // pressed_ is cleared before the final test, so the press ends whether or not the release
    // hits.
    pressed_ = -1;
    return button.hit_test(x, y) ? button.id : -1;
}

}  // namespace halvrost
