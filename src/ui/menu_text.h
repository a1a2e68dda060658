#pragma once
// Menu texts in one colour, and the word wrapper of the news text. Texts are 8-bit code page 850;
// callers pass them through `translate` first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

// Fonts of the menus.
namespace menu_font {
inline constexpr std::int32_t message_box = 0;
inline constexpr std::int32_t banner = 7;  // the main menu's banner lines and the ENHANCEMENTS button
inline constexpr std::int32_t text = 14;
}  // namespace menu_font

// Draws the text where Font::draw_text puts it for a pen at `pen`, every glyph pixel in `colour`
// whatever its own colour. The text is drawn through a scratch surface of (width + 8) x 48 with its
// pen at (4, 32), so glyph pixels more than 4 left of the pen, 32 above or 15 below it are lost:
// it serves single-line texts. Pixels are clipped to the destination. Fails with
// "read past end of data" only where a glyph's run data is damaged.
void draw_text_in_colour(Surface8& destination, const FontSet& fonts, std::int32_t font, LayerPoint pen,
                         std::string_view text, std::uint8_t colour);

// Splits the text into lines at most max_width pixels wide in the font: paragraphs at each '\n'
// (a final '\n' adds an empty line), words at single spaces (empty words skipped), joined by one
// space. A word wider than the maximum is cut into its longest prefixes that fit, of at most its
// length - 1 characters and at least one, the rest going on as the next line. Every paragraph
// gives at least one line, so an empty text gives one empty line. Ends on any text and width.
std::vector<std::string> wrap_text(const FontSet& fonts, std::int32_t font, std::string_view text,
                                   std::int32_t max_width);

}  // namespace halvrost
