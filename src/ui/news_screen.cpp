/*
 * Turns the news items into a flat list of typed lines once, at construction, and afterwards only
 * moves a scroll offset over that list. Each message gives a date line carrying its unread flag,
 * then its wrapped title and, when it has one, its wrapped body, with a blank line before every
 * message after the first. Drawing shows at most 16 lines from the offset. Keys and clicks only
 * change the offset or set the done flag.
 */
#include "ui/news_screen.h"

#include <algorithm>
#include <cstddef>

#include "gamedata/languages.h"
#include "gamedata/news_time.h"
#include "ui/clipped_pixels.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_keys.h"
#include "ui/menu_text.h"
#include "ui/screen_keys.h"
#include "ui/text_button.h"

namespace halvrost {

namespace {

constexpr std::int32_t wrap_width = 460;
// Paging moves by a whole screen of lines, so one page step shows the next 16 lines without
// overlap.
constexpr std::int32_t page = NewsScreen::visible_lines;
constexpr LayerRect back_box{230, 432, 409, 455};
// Click areas around the drawn scroll marks: the up mark fills rows 86 to 91 and the down mark
// fills rows 396 to 401, both spanning columns 556 to 567.
constexpr LayerRect up_mark{556, 84, 567, 95};
constexpr LayerRect down_mark{556, 392, 567, 403};

// Each wrapped piece becomes its own line of the given kind, and the unread flag stays false, so
// only date lines ever carry it.
void add_wrapped(std::vector<NewsLine>& lines, const FontSet& fonts, NewsLine::Kind kind, const std::string& text) {
    for (std::string& piece : wrap_text(fonts, menu_font::text, text, wrap_width))
        lines.push_back({kind, std::move(piece), false});
}

// Rows top to top + 5 (step 1) or top to top - 5 (step -1), 2 pixels wide at first and one more
// on each side per row.
void draw_scroll_mark(Surface8& layer, std::int32_t top, std::int32_t step) {
    for (std::int32_t k = 0; k < 6; ++k)
        fill_row_clipped(layer, 561 - k, 562 + k, top + step * k, menu_colour::highlighted);
}

}  // namespace

NewsScreen::NewsScreen(const FontSet& fonts, const std::vector<NewsItem>& items, const NewsReadState& read_state)
    : fonts_(&fonts) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const NewsItem& item = items[i];
        if (i > 0) lines_.push_back({NewsLine::blank, {}, false});
        lines_.push_back({NewsLine::date, format_news_date(item.date), !read_state.has_read(item)});
        add_wrapped(lines_, fonts, NewsLine::title, item.title);
        if (!item.body.empty()) add_wrapped(lines_, fonts, NewsLine::body, item.body);
    }
}

// The largest offset that still fills the page: 40 lines give 24, and any list of 16 lines or
// fewer gives 0.
std::int32_t NewsScreen::last_scroll() const {
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(lines_.size()) - page);
}

void NewsScreen::scroll_by(std::int32_t delta) { scroll_ = std::clamp(scroll_ + delta, 0, last_scroll()); }

void NewsScreen::draw(Surface8& layer) const {
    layer.fill_rect(0, 0, layer.width - 1, layer.height - 1, menu_colour::black);
    draw_rounded_box(layer, {60, 34, 579, 465}, -1, menu_colour::panel_frame);
    draw_rounded_box(layer, {63, 37, 576, 462}, -1, menu_colour::panel_frame);
    draw_centred_text(layer, *fonts_, 66, "NEWS", menu_colour::highlighted);
    const auto first = static_cast<std::size_t>(scroll_);
    // Stops early when the list ends inside the page, so a short list leaves the lower rows empty.
    for (std::size_t i = 0; i < static_cast<std::size_t>(page) && first + i < lines_.size(); ++i) {
        const NewsLine& line = lines_[first + i];
        // Rows are 20 pixels apart starting at 101, so the 16th row sits at 401.
        const std::int32_t y = 101 + 20 * static_cast<std::int32_t>(i);
        if (line.kind == NewsLine::blank) continue;
        const std::uint8_t colour = line.kind == NewsLine::title ? menu_colour::highlighted : menu_colour::normal;
        draw_text_in_colour(layer, *fonts_, menu_font::text, {90, y}, line.text, colour);
        // The NEW mark goes on the same row, 14 pixels past the end of the date text.
        if (line.kind == NewsLine::date && line.unread)
            draw_text_in_colour(layer, *fonts_, menu_font::text,
                                {104 + text_width(*fonts_, menu_font::text, line.text), y}, translate("NEW"),
                                menu_colour::warning);
    }
    if (lines_.empty()) draw_centred_text(layer, *fonts_, 101, "NO NEWS", menu_colour::normal);
    if (scroll_ > 0) draw_scroll_mark(layer, 86, 1);
    // The down mark shows only while lines remain below the page: 20 lines at offset 3 leave 17,
    // which is more than 16.
    if (static_cast<std::int32_t>(lines_.size()) - scroll_ > page) draw_scroll_mark(layer, 401, -1);
    draw_text_button(layer, *fonts_, menu_font::text, back_box, translate("BACK"), true);
}

void NewsScreen::key(std::uint16_t code) {
    switch (code) {
    // Page keys are matched on the raw code first and return at once, so they never reach the
    // menu-key switch below.
    case screen_key::page_down: return scroll_by(page);
    case screen_key::page_up: return scroll_by(-page);
    default: break;
    }
    switch (menu_key_of(code)) {
    case MenuKey::enter:
    case MenuKey::escape: done_ = true; break;
    case MenuKey::down: scroll_by(1); break;
    case MenuKey::up: scroll_by(-1); break;
    case MenuKey::right: scroll_by(page); break;
    case MenuKey::left: scroll_by(-page); break;
    default: break;
    }
}

void NewsScreen::mouse_down(std::int32_t x, std::int32_t y) {
    if (back_box.contains(x, y)) done_ = true;
    else if (up_mark.contains(x, y)) scroll_by(-page);
    else if (down_mark.contains(x, y)) scroll_by(page);
}

}  // namespace halvrost
