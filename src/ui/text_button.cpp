/*
 * Draws menu text: text_width measures a string through a Font built for that call.
 * draw_text_button frames a label and centres it horizontally in its box. draw_centred_text
 * translates a text and centres it on a 640-pixel-wide layer.
 */
#include "ui/text_button.h"

#include "gamedata/languages.h"
#include "ui/menu_boxes.h"
#include "ui/menu_colours.h"
#include "ui/menu_text.h"

namespace halvrost {

std::int32_t text_width(const FontSet& fonts, std::int32_t font, std::string_view text) {
    return Font(fonts, font).text_size(text).width;
}

void draw_text_button(Surface8& surface, const FontSet& fonts, std::int32_t font, LayerRect box, std::string_view label,
                      bool selected) {
    const std::uint8_t colour = selected ? menu_colour::highlighted : menu_colour::normal;
    draw_rounded_box(surface, box, -1, colour);
    // Example: x0 100, x1 231 (132 wide) and a 60-wide label give x = 100 + (132 - 60) / 2 = 136.
    // A label wider than the box starts left of x0.
    const std::int32_t x = box.x0 + (box.x1 - box.x0 + 1 - text_width(fonts, font, label)) / 2;
    draw_text_in_colour(surface, fonts, font, {x, box.y0 + 17}, label, colour);
}

void draw_centred_text(Surface8& surface, const FontSet& fonts, std::int32_t font, std::int32_t y, const char* text,
                       std::uint8_t colour) {
    // The width is measured on the translated text, so the centring matches what is actually
    // drawn.
    const char* shown = translate(text);
    draw_text_in_colour(surface, fonts, font, {(640 - text_width(fonts, font, shown)) / 2, y}, shown, colour);
}

void draw_centred_text(Surface8& surface, const FontSet& fonts, std::int32_t y, const char* text, std::uint8_t colour) {
    draw_centred_text(surface, fonts, menu_font::text, y, text, colour);
}

}  // namespace halvrost
