/*
 * Runs the slot list. The constructor lays out twelve row rectangles from the row shape, and draw
 * paints the mode's four background quarters and the rows, outlining the selected one. Keys and
 * clicks choose a row through pick. In load mode pick finishes at once on a named slot; in save
 * mode it opens the description editor, whose keys pass through edit_key and append_character
 * until Enter finishes with result 1. The selection belongs to the opener, so every move writes
 * through the pointer.
 */
#include "ui/save_load_menu.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "gamedata/languages.h"
#include "ui/screen_keys.h"

namespace halvrost {

namespace {

constexpr std::int32_t rows_x = 183;
constexpr std::int32_t rows_y = 109;
// Row k's top is 109 + 27k, so row 11 starts at 406.
constexpr std::int32_t row_pitch = 27;
constexpr std::uint8_t outline_colour = 253;
constexpr std::int32_t text_font = 14;
// edit_key refuses a character once the description is longer than 24, so it holds at most 25
// characters; the width check in append_character may stop it sooner.
constexpr std::size_t longest_before_append = 24;
// Compared with game_data_language's result: 2 selects the German punctuation and umlauts, 1 the
// English punctuation, and any other value gets the broadest set.
constexpr int german = 2;
constexpr int english = 1;

struct Quarter {
    std::uint16_t shape_offset;
    std::int32_t x, y;
};
// Each background is four shapes, offsets 0 to 3 from the mode's base, drawn as a 2 x 2 grid at
// these positions.
constexpr Quarter quarters[] = {{0, 111, 66}, {1, 319, 66}, {2, 111, 240}, {3, 319, 240}};

std::string_view punctuation(int language) {
    switch (language) {
    case english: return " .?!,/\"'";
    case german: return " .?!,/";
    default: return "< :;.?!,/\"'";
    }
}

// Either code of an umlaut gives the upper-case one, for example 0x84 gives 0x8E and 0x8E gives
// itself. Any other byte gives 0, and description_character then tries it as punctuation.
std::uint8_t german_umlaut(std::uint8_t typed) {
    switch (typed) {
    case 0x84:
    case 0x8E: return 0x8E;
    case 0x94:
    case 0x99: return 0x99;
    case 0x81:
    case 0x9A: return 0x9A;
    default: return 0;
    }
}

// Draws frame 0 unmirrored at (x, y); a missing shape, or one without frames, draws nothing.
void draw_frame0(ShapeCache& cache, std::uint16_t shape, Surface8& layer, std::int32_t x, std::int32_t y) {
    const Shape* s = cache.get(shape);
    if (s != nullptr && !s->frames.empty()) s->frames[0].draw(layer, x, y, false, nullptr);
}

}  // namespace

std::uint8_t description_character(std::uint8_t typed, int language) {
    if ((typed >= '0' && typed <= '9') || (typed >= 'A' && typed <= 'Z')) return typed;
    if (typed >= 'a' && typed <= 'z') return static_cast<std::uint8_t>(typed - 'a' + 'A');
    if (language == german) {
        if (const std::uint8_t umlaut = german_umlaut(typed); umlaut != 0) return umlaut;
    }
    // For example, '?' passes in every language, '"' is refused with German data, and ':' passes
    // only in the broadest set.
    if (typed != 0 && punctuation(language).find(static_cast<char>(typed)) != std::string_view::npos) return typed;
    return 0;
}

SaveLoadMenu::SaveLoadMenu(ShapeCache& cache, const FontSet& fonts, const SlotNames& names, std::int32_t& selection,
                           std::int32_t mode)
    : cache_(&cache), fonts_(&fonts), names_(&names), selection_(&selection), mode_(mode) {
    // Clamping first keeps drawing and picking on a row the mode shows; in save mode a remembered
    // 11, the autosave row, becomes 10.
    selection = std::clamp(selection, 0, mode_rows() - 1);
    std::int32_t w = 1;
    std::int32_t h = 1;
    // Row k spans x from 183 to 182 + w and y from its top to top + h - 1, corners inclusive; with
    // the 1 x 1 fallback each row is a single pixel.
    if (const Shape* row = cache.get(screen_shape::save_menu_row); row != nullptr && !row->frames.empty()) {
        w = row->frames[0].width;
        h = row->frames[0].height;
    }
    for (std::size_t k = 0; k < row_count; ++k) {
        const auto top = static_cast<std::int32_t>(row_pitch * k);
        rows_[k] = {rows_x, rows_y + top, rows_x - 1 + w, rows_y - 1 + top + h};
    }
}

std::int32_t SaveLoadMenu::mode_rows() const {
    return mode_ == save_menu_mode::load ? static_cast<std::int32_t>(row_count) : static_cast<std::int32_t>(row_count) - 1;
}

void SaveLoadMenu::draw(Surface8& layer) const {
    std::fill(layer.pixels.begin(), layer.pixels.end(), std::uint8_t{0});
    // Save mode uses shapes 64 to 67 and load mode (mode 1) uses 69 to 72, skipping the row shape
    // 68.
    const auto background = static_cast<std::uint16_t>(screen_shape::save_menu_background + 5 * mode_);
    for (const Quarter& q : quarters)
        draw_frame0(*cache_, static_cast<std::uint16_t>(background + q.shape_offset), layer, q.x, q.y);
    Font font(*fonts_, text_font);
    for (std::int32_t r = 0; r < mode_rows(); ++r) {
        const LayerRect& row = rows_[static_cast<std::size_t>(r)];
        draw_frame0(*cache_, screen_shape::save_menu_row, layer, row.x0, row.y0);
        const bool selected = r == *selection_;
        // The outline is four one-pixel lines on the row rectangle's own edge pixels, drawn over
        // the row shape.
        if (selected) {
            layer.fill_rect(row.x0, row.y0, row.x1, row.y0, outline_colour);
            layer.fill_rect(row.x0, row.y1, row.x1, row.y1, outline_colour);
            layer.fill_rect(row.x0, row.y0, row.x0, row.y1, outline_colour);
            layer.fill_rect(row.x1, row.y0, row.x1, row.y1, outline_colour);
        }
        // Only the selected row shows the typed text with a cursor while editing; every other row
        // shows its stored slot description.
        const std::string text = selected && editing_ ? description_ + "_" : (*names_)[static_cast<std::size_t>(r)];
        font.draw_text(layer, row.x0 + 4, row.y0 + 12, text, row.x0 + 4);
    }
}

void SaveLoadMenu::key(std::uint16_t code) {
    if (finished_) return;
    if (editing_) {
        edit_key(code);
        return;
    }
    switch (code) {
    case screen_key::enter: pick(*selection_); break;
    // Leaves with result 0, unlike the result 1 that pick and the editor's Enter set.
    case screen_key::escape:
        result_ = 0;
        finished_ = true;
        break;
    // The digits 2 and 8 move like down and up, and moves stop at the first and last row instead
    // of wrapping.
    case '2':
    case screen_key::down:
        if (*selection_ < mode_rows() - 1) ++*selection_;
        break;
    case '8':
    case screen_key::up:
        if (*selection_ > 0) --*selection_;
        break;
    default: break;
    }
}

void SaveLoadMenu::mouse_down(std::int32_t x, std::int32_t y) {
    // Clicks are ignored while editing, so the editor keeps its row.
    if (finished_ || editing_) return;
    // Only the mode's rows: the autosave row can never be chosen for saving.
    for (std::int32_t r = 0; r < mode_rows(); ++r) {
        if (rows_[static_cast<std::size_t>(r)].contains(x, y)) {
            *selection_ = r;
            pick(r);
            return;
        }
    }
}

void SaveLoadMenu::pick(std::int32_t row) {
    if (row < 0 || row >= mode_rows()) return;
    const std::string& present = (*names_)[static_cast<std::size_t>(row)];
    if (mode_ == save_menu_mode::load) {
        // An empty description counts as an empty slot, which cannot be loaded.
        if (present.empty()) return;
        result_ = 1;
        finished_ = true;
        return;
    }
    editing_ = true;
    // Without a default-name function the editor starts from the slot's present text, which may be
    // empty.
    description_ = default_name_ ? default_name_() : present;
}

void SaveLoadMenu::edit_key(std::uint16_t code) {
    switch (code) {
    // Escape only leaves the editor; the menu stays open on the same row.
    case screen_key::escape: editing_ = false; return;
    case screen_key::enter:
        // An empty description cannot be saved, so Enter does nothing then.
        if (description_.empty()) return;
        editing_ = false;
        result_ = 1;
        finished_ = true;
        return;
    case screen_key::backspace:
        if (!description_.empty()) description_.pop_back();
        return;
    default: break;
    }
    const std::uint8_t character = description_character(static_cast<std::uint8_t>(code), game_data_language());
    // The character comes from the code's low byte, so the code >= 256 test is what refuses
    // special keys; otherwise the up arrow 0x148, whose low byte is 'H', would type an H.
    if (character == 0 || description_.size() > longest_before_append || code >= 256) return;
    append_character(character);
}

void SaveLoadMenu::append_character(std::uint8_t character) {
    description_.push_back(static_cast<char>(character));
    const LayerRect& row = rows_[static_cast<std::size_t>(*selection_)];
    // The text plus its cursor must fit the row's width less 3 pixels; a character that makes it
    // wider is removed again, so a wide text can stop short of 25 characters.
    if (Font(*fonts_, text_font).text_size(description_ + "_").width > row.x1 - row.x0 - 3) description_.pop_back();
}

}  // namespace halvrost
