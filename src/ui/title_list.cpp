/*
 * Sizes the panel once in the constructor from the titles. draw fills every pixel of the panel
 * with a fixed speckle pattern, then draws each title centred in its band from the title font's
 * glyph rows. Only two colours change with highlighting, and anything outside the surface is
 * clipped by put_clipped.
 */
#include "ui/title_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "ui/clipped_pixels.h"
#include "ui/menu_colours.h"
#include "ui/title_font.h"

namespace halvrost {

namespace {

constexpr std::int32_t band_height = 16;
constexpr std::array<std::uint8_t, 6> speckle{52, 3, 4, 52, 3, 57};

}  // namespace

TitleList::TitleList(std::vector<std::string> titles) : titles_(std::move(titles)) {
    std::int32_t widest = 0;
    for (const std::string& title : titles_) widest = std::max(widest, title_text_width(title));
    width_ = widest + 2;
    // Example: two titles give 16 * 2 - 4 = 28 rows. An empty list gives -4, and draw then paints
    // no background.
    height_ = band_height * static_cast<std::int32_t>(titles_.size()) - 4;
}

void TitleList::draw(Surface8& surface, std::int32_t x, std::int32_t y, bool highlighted) const {
    // The speckle colour depends only on the position (i, j) inside the panel, so the pattern
    // moves with the panel and is the same on every frame.
    for (std::int32_t i = 0; i < height_; ++i)
        for (std::int32_t j = 0; j < width_; ++j)
            put_clipped(surface, std::int64_t{x} + j, std::int64_t{y} + i, speckle[((i * j) % 5 + 7 * j + 13 * i) % 6]);
    // When highlighted, the main and shade colours both move one step up: disabled_selected
    // becomes the shade, and highlighted becomes the main colour.
    const std::uint8_t main = highlighted ? menu_colour::highlighted : menu_colour::disabled_selected;
    const std::uint8_t shade = highlighted ? menu_colour::disabled_selected : menu_colour::disabled;
    for (std::size_t k = 0; k < titles_.size(); ++k) {
        // Band k starts at y + 16k + 1.
        const std::int64_t top = std::int64_t{y} + band_height * static_cast<std::int64_t>(k) + 1;
        // Example: width_ 102 (widest title 100) and a 60-wide title give pen = x + (102 - 60 - 2)
        // / 2 + 1 = x + 21. The widest title starts at x + 1.
        std::int64_t pen = std::int64_t{x} + (width_ - title_text_width(titles_[k]) - 2) / 2 + 1;
        for (const char c : titles_[k]) {
            const TitleGlyph* glyph = title_glyph(c);
            // A character without a glyph leaves a blank of 8 plus the gap, matching the width
            // that title_text_width counted.
            if (glyph == nullptr) {
                pen += title_missing_glyph_width + title_glyph_gap;
                continue;
            }
            for (std::int32_t row = 0; row < title_glyph_rows; ++row)
                for (std::int32_t col = 0; col < glyph->width(); ++col) {
                    // Every row is read up to the length of row 0, which is what width() returns.
                    const char p = glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                    if (p == '#' || p == '+') put_clipped(surface, pen + col, top + row, p == '#' ? main : shade);
                }
            pen += glyph->width() + title_glyph_gap;
        }
    }
}

}  // namespace halvrost
