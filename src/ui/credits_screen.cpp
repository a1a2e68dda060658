/*
 * Plays the script by drawing its lines into picture_, a copy of the credits picture, while
 * fade_step rewrites palette_ from the loaded palette. step acts once per new frame number, waits
 * 64 frames between groups of commands and pauses while a fade runs. A page end fades out; the
 * next page is drawn on a restored copy while the palette is still black, then faded in.
 */
#include "ui/credits_screen.h"

#include <algorithm>
#include <cstddef>

#include "ui/credits_script.h"
#include "ui/picture_copy.h"

namespace halvrost {

namespace {

constexpr std::int32_t page_wait = 64;
constexpr std::int32_t next_page_y = 20;
constexpr std::int32_t line_gap = 4;
constexpr std::int32_t black_level = 63;
constexpr std::int32_t fade_step_size = 4;
constexpr std::int32_t screen_width = 640;

}  // namespace

CreditsScreen::CreditsScreen(const CreditsData& data, const FontSet& fonts)
    : data_(&data), fonts_(&fonts), palette_(data.palette) {
    restore_picture();
}

void CreditsScreen::restore_picture() {
    picture_.width = data_->width;
    picture_.height = data_->height;
    picture_.pixels = data_->pixels;
}

void CreditsScreen::draw(Surface8& layer) const {
    show_picture(layer, picture_.width, picture_.height, picture_.pixels);
}

void CreditsScreen::update(std::uint64_t frame) {
    if (done_ || closed_) return;
    step(frame);
    fade_step();
}

void CreditsScreen::start_fade(bool fade_in) {
    fading_ = true;
    fading_in_ = fade_in;
    level_ = fade_in ? black_level : 0;
    fade_step();
}

void CreditsScreen::fade_step() {
    if (!fading_) return;
    // The level moves by 4 and is clamped at the far end, so a fade in applies 63, 59, ..., 3, 0
    // and a fade out 0, 4, ..., 60, 63.
    if (fading_in_) level_ = std::max(level_, 0);
    else level_ = std::min(level_, black_level);
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        // Each component is cut to 6 bits, darkened by the level and widened again: 200 becomes
        // 50, which at level 20 shows as 30 widened.
        const std::int32_t six_bit = data_->palette[i] >> 2;
        palette_[i] = widen_component(static_cast<std::uint8_t>(std::max(six_bit - level_, 0)));
    }
    if (fading_in_) {
        if (level_ == 0) fading_ = false;
        else level_ -= fade_step_size;
    } else {
        if (level_ == black_level) fading_ = false;
        else level_ += fade_step_size;
    }
}

void CreditsScreen::draw_line(std::int32_t font_number, std::string_view text, std::int32_t& line_y) {
    Font font(*fonts_, font_number);
    const TextSize size = font.text_size(text);
    const std::int32_t x = (screen_width - size.width) / 2;
    font.draw_text(picture_, x, line_y, text, x);
    line_y += size.height + line_gap;
}

void CreditsScreen::step(std::uint64_t frame) {
    using Kind = CreditsCommand::Kind;
    if (fading_) return;
    // While a page end is pending, this wipes the last page once its fade out has ended and before
    // the next page is drawn.
    if (clear_pending_) restore_picture();
    if (frame == last_frame_) return;
    last_frame_ = frame;
    if (delay_ > 0) {
        --delay_;
        return;
    }
    delay_ = page_wait;
    std::int32_t line_y = y_;
    const ByteSpan script = data_->script;
    for (;;) {
        if (position_ >= script.size()) {
            done_ = true;
            return;
        }
        const std::uint64_t at = position_;
        const CreditsCommand command = next_credits_command(script, position_);
        if (command.kind == Kind::wait) break;
        if (command.kind == Kind::page_end) {
            line_y = next_page_y;
            start_fade(false);
            clear_pending_ = true;
            // A delay of 0 lets the next page start on the first new frame after the fade out.
            delay_ = 0;
            break;
        }
        switch (command.kind) {
        case Kind::position: line_y = command.y; break;
        case Kind::line: draw_line(command.font, command.text, line_y); break;
        case Kind::fade_in: start_fade(true); break;
        case Kind::end:
            done_ = true;
            position_ = at;  // stays on the '#'
            return;
        default: break;
        }
    }
    // A wait after a page end: the new page's lines are on the restored picture, still black.
    if (clear_pending_ && !fading_) {
        start_fade(true);
        clear_pending_ = false;
    }
    y_ = line_y;
}

}  // namespace halvrost
