#pragma once
// Text buttons and centred texts of the online screens: a box with cut corners around a label,
// in the highlighted colour when selected.

#include <cstdint>
#include <string_view>

#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

// The box without fill and the label at x0 + (x1 - x0 + 1 - w) / 2, y0 + 17, both in 12 when
// selected, else 117. The label is drawn as given (callers translate it).
void draw_text_button(Surface8& surface, const FontSet& fonts, std::int32_t font, LayerRect box, std::string_view label,
                      bool selected);

// The width of the text in the font.
std::int32_t text_width(const FontSet& fonts, std::int32_t font, std::string_view text);

// The translated text in the font, centred on the 640-pixel layer with its pen at y.
void draw_centred_text(Surface8& surface, const FontSet& fonts, std::int32_t font, std::int32_t y, const char* text,
                       std::uint8_t colour);
// As above, in the menu text font.
void draw_centred_text(Surface8& surface, const FontSet& fonts, std::int32_t y, const char* text, std::uint8_t colour);

}  // namespace halvrost
