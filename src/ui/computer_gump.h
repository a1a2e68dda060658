#pragma once
// ComputerGump: the full-screen computer terminal that a script opens to show a text. The text is
// typed out one character per kernel tick with a typing sound, wrapped to 20 columns and paged 13
// rows at a time behind "<MORE>". Esc or a click shows the rest of the page at once; once all is
// shown, Esc, Enter or a click closes the screen.
//
// Characters with a role: '^' ends a line; '*' pauses the typing for 44 ticks; byte 1 is invisible;
// the three take no column. A newline takes a column and draws nothing. The text ends at its first
// 0 byte or at its end; any other byte is a glyph of font 6. Cells are 8 x 9 pixels, the pen of
// column c, row r at (x + 41 + 8c, y + 38 + 9r) from the terminal picture's corner (x, y).

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/modal_gump.h"
#include "ui/screen_services.h"

namespace halvrost {

namespace terminal_layout {
inline constexpr std::int32_t columns = 20;
inline constexpr std::int32_t rows = 13;
inline constexpr std::int32_t cell_width = 8;
inline constexpr std::int32_t cell_height = 9;
inline constexpr std::int32_t text_x = 41;  // from the picture's corner
inline constexpr std::int32_t text_y = 38;
inline constexpr std::uint16_t picture_shape = 30;  // frame 0 on top, frame 1 below it
inline constexpr std::int32_t lower_frame_y = 160;
inline constexpr std::int32_t font = 6;
inline constexpr int typing_sound = 51;
inline constexpr std::uint32_t pause_ticks = 44;
}  // namespace terminal_layout

class ComputerGump final : public ModalGump {
public:
    // Wraps a copy of the text and centres the picture of screen shape 30 on the screen. The cache
    // and the fonts must outlive the screen; `sound` may be empty.
    ComputerGump(ShapeCache& shapes, const FontSet& fonts, std::string text, ScreenSound sound,
                 std::int32_t screen_width, std::int32_t screen_height);

    void draw(Surface8& layer) override;
    // Turns the page while "<MORE>" waits; else Esc hurries the page along, and once all is shown
    // Esc or Enter closes.
    void key(std::uint16_t code) override;
    void mouse_down(std::int32_t x, std::int32_t y) override;
    // Reveals the next character when `tick` has reached the time it is due.
    void update(std::uint32_t tick) override;
    bool finished() const override { return finished_; }
    bool shows_world() const override { return true; }

    // The wrapped text (breaks are '^'), the picture's corner and how much is shown.
    const std::string& text() const { return text_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::size_t shown() const { return shown_; }
    bool more() const { return more_; }

    struct Cell {
        std::int32_t column = 0;
        std::int32_t row = 0;
    };

private:
    bool characters_remain() const { return shown_ < end_; }
    // The cell that the character at `to` takes when the page is laid out from its start.
    Cell cell_after(std::size_t to) const;
    void advance();
    void draw_page(Surface8& layer);
    void draw_glyph(Surface8& layer, std::uint8_t code, Cell cell) const;

    ShapeCache* shapes_;
    const FontSet* fonts_;
    ScreenSound sound_;
    std::string text_;
    std::size_t end_ = 0;  // the first 0 byte or the text's end
    std::int32_t x_ = 0, y_ = 0;
    std::size_t shown_ = 0;
    std::size_t page_start_ = 0;
    Cell cell_;  // of the last character revealed
    bool more_ = false;
    bool fast_ = false;
    bool cursor_ = false;
    bool finished_ = false;
    std::uint32_t next_tick_ = 0;
};

// Breaks the text for 20 columns in place, up to `end`: at the last space before a line would pass
// column 20 the space becomes '^'. A longer word gets no break here.
void wrap_terminal_text(std::string& text, std::size_t end);

}  // namespace halvrost
