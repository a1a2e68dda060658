/*
 * Runs the terminal screen: the constructor wraps the text and centres the picture, update reveals
 * one character per due tick through advance, and key and mouse_down turn pages, hurry or close. A
 * page's layout is never stored; cell_after and draw_page both replay step from page_start_, so
 * the cursor and every glyph land in the same cells. shown_ counts revealed bytes, cell_ holds
 * where the last one went, and more_ stops the typing until a key starts the next page.
 */
#include "ui/computer_gump.h"

#include <utility>

#include "gamedata/languages.h"
#include "ui/screen_frames.h"
#include "ui/screen_keys.h"

namespace halvrost {

namespace {

namespace text_byte {
inline constexpr char line_end = '^';
inline constexpr char pause = '*';
inline constexpr char hidden = 1;
inline constexpr char newline = '\n';
inline constexpr char space = ' ';
inline constexpr std::uint8_t cursor = '[';
}  // namespace text_byte

// The bytes that take no column.
bool takes_no_column(char c) { return c == text_byte::hidden || c == text_byte::pause; }

bool draws_glyph(char c) {
    return c != text_byte::line_end && c != text_byte::newline && c != 0 && !takes_no_column(c);
}

// Moves the layout past one character: '^' and the 20th column end a row.
void step(ComputerGump::Cell& cell, char c) {
    // '^' moves to the next row without taking a column; any byte that takes a column moves one
    // right, and the one that fills column 19 sends the next byte to column 0 of the next row.
    if (c == text_byte::line_end) {
        ++cell.row;
        cell.column = 0;
    } else if (!takes_no_column(c) && ++cell.column >= terminal_layout::columns) {
        ++cell.row;
        cell.column = 0;
    }
}

// Width and height of a frame of the terminal picture; 0 for a missing one.
std::pair<std::int32_t, std::int32_t> picture_size(ShapeCache& shapes, std::size_t frame) {
    const ShapeFrame* f = screen_frame(shapes, terminal_layout::picture_shape, frame);
    return f ? std::pair{f->width, f->height} : std::pair{0, 0};
}

}  // namespace

void wrap_terminal_text(std::string& text, std::size_t end) {
    constexpr std::size_t none = std::string::npos;
    std::size_t column = 0;
    std::size_t space = none;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        const char c = text[i];
        if (c == text_byte::space) space = i;
        if (c == text_byte::line_end) {
            column = 0;
            space = none;
        }
        // Once 20 or more are counted and a space is known on this line, that space becomes '^'
        // and the count restarts from the distance to the current byte; with no space the count
        // keeps growing, and step wraps the long word at column 20 when it is drawn.
        if (column >= terminal_layout::columns && space != none) {
            text[space] = text_byte::line_end;
            column = i - space;
            space = none;
        }
        if (c != text_byte::hidden) ++column;
    }
}

ComputerGump::ComputerGump(ShapeCache& shapes, const FontSet& fonts, std::string text, ScreenSound sound,
                           std::int32_t screen_width, std::int32_t screen_height)
    : shapes_(&shapes), fonts_(&fonts), sound_(std::move(sound)), text_(std::move(text)) {
    end_ = text_.find('\0');
    if (end_ == std::string::npos) end_ = text_.size();
    wrap_terminal_text(text_, end_);
    const auto [upper_width, upper_height] = picture_size(shapes, 0);
    const std::int32_t lower_height = picture_size(shapes, 1).second;
    // The two frames are centred as one block: on 640 x 480 with a 320 x 160 upper frame and a
    // 100-high lower one, x = (640 - 320) >> 1 = 160 and y = (480 - 100 - 160) >> 1 = 110.
    x_ = (screen_width - upper_width) >> 1;
    y_ = (screen_height - lower_height - upper_height) >> 1;
}

ComputerGump::Cell ComputerGump::cell_after(std::size_t to) const {
    Cell cell;
    for (std::size_t i = page_start_; i < to && i < text_.size(); ++i) {
        step(cell, text_[i]);
    }
    return cell;
}

void ComputerGump::advance() {
    // Reaching row 13, one past the last row, means the next byte does not fit, so the page waits
    // for a key.
    cell_ = cell_after(shown_);
    if (cell_.row >= terminal_layout::rows) more_ = true;
    cursor_ = false;
    if (more_ || !characters_remain()) return;
    ++shown_;
    cursor_ = !fast_;
}

void ComputerGump::update(std::uint32_t tick) {
    if (finished_ || tick < next_tick_) return;
    // Counting from the tick reached, not the tick due, keeps a late call from releasing a burst
    // of characters.
    next_tick_ = tick;
    if (!characters_remain()) {
        advance();  // only takes the cursor away
        return;
    }
    if (fast_) {
        while (!more_ && characters_remain()) advance();
        fast_ = false;
    }
    advance();
    if (more_) {
        fast_ = false;
        return;
    }
    // The byte just revealed sets the wait: '*' holds the next byte for 44 ticks; a newline waits
    // one tick without a sound.
    const char revealed = shown_ > 0 ? text_[shown_ - 1] : 0;
    if (revealed == text_byte::pause) {
        next_tick_ += terminal_layout::pause_ticks;
        return;
    }
    if (revealed != text_byte::newline && sound_) sound_(terminal_layout::typing_sound);
    next_tick_ += 1;
}

void ComputerGump::key(std::uint16_t code) {
    if (finished_) return;
    if (more_) {
        // The new page starts at shown_, the first byte that did not fit, laid out again from
        // column 0, row 0.
        page_start_ = shown_;
        more_ = false;
        cell_ = {};
        return;
    }
    if (code != screen_key::escape && code != screen_key::enter) return;
    if (!characters_remain()) finished_ = true;
    else if (code == screen_key::escape) fast_ = true;
}

void ComputerGump::mouse_down(std::int32_t, std::int32_t) {
    if (finished_) return;
    if (characters_remain()) fast_ = true;
    else finished_ = true;
}

void ComputerGump::draw_glyph(Surface8& layer, std::uint8_t code, Cell cell) const {
    Font font(*fonts_, terminal_layout::font);
    font.pen_x = x_ + terminal_layout::text_x + terminal_layout::cell_width * cell.column;
    font.pen_y = y_ + terminal_layout::text_y + terminal_layout::cell_height * cell.row;
    font.draw_char(layer, code, font.pen_x);
}

void ComputerGump::draw_page(Surface8& layer) {
    // With the cursor on, the last revealed byte is left for the cursor to cover; cursor_ is only
    // set after shown_ grows, so shown_ - 1 cannot go below 0.
    const std::size_t drawn_to = cursor_ ? shown_ - 1 : shown_;
    Cell cell;
    for (std::size_t i = page_start_; i < drawn_to && i < text_.size(); ++i) {
        const char c = text_[i];
        if (draws_glyph(c)) draw_glyph(layer, static_cast<std::uint8_t>(c), cell);
        step(cell, c);
    }
}

void ComputerGump::draw(Surface8& layer) {
    draw_screen_frame(layer, *shapes_, terminal_layout::picture_shape, 0, x_, y_);
    draw_screen_frame(layer, *shapes_, terminal_layout::picture_shape, 1, x_, y_ + terminal_layout::lower_frame_y);
    draw_page(layer);
    if (cursor_) draw_glyph(layer, text_byte::cursor, cell_);
    if (more_) {
        Font font(*fonts_, terminal_layout::font);
        const std::int32_t left = x_ + terminal_layout::text_x;
        font.draw_text(layer, left, y_ + terminal_layout::text_y + terminal_layout::cell_height * cell_.row,
                       translate("<MORE>"), left);
    }
}

}  // namespace halvrost
