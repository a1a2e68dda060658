#include "sample-data/fonts_data.h"

#include <optional>
#include <string>

#include "sample-data/flex_image.h"
#include "sample-data/glyph_alphabet.h"

namespace halvrost::sample {

int sample_glyph_width(int font, int code) { return code < 32 ? 0 : 3 + font % 4; }

int sample_glyph_height(int font) { return 5 + font % 3; }

int sample_glyph_x_offset(int code) { return code == 'j' ? 2 : 0; }

namespace {

constexpr int subtitle_font = 4;
// A movie's palette keeps colour 8 white, or makes it the movie's first colour when the movie has
// 240 colours or more (bright green in the sample movies): the subtitles read on their black strip.
constexpr int subtitle_colour = 8;
// The message box's font is white in the game palette, so that it reads on the box's grey (colour
// 20); the menu palettes keep the colour light as well.
constexpr int message_box_font = 0;
constexpr int message_box_colour = 63;

// The fonts that the engine spaces by one pixel; the others get a blank column of their own.
bool spaced(int font) { return font == 0 || (font >= 4 && font <= 17); }

}  // namespace

int sample_glyph_y_offset(int font) { return font == subtitle_font ? 0 : sample_glyph_height(font); }

int sample_glyph_colour(int font) {
    if (font == subtitle_font) return subtitle_colour;
    return font == message_box_font ? message_box_colour : 1 + font;
}

Picture glyph_picture(int font, int code) {
    const int height = sample_glyph_height(font);
    Picture p(sample_glyph_width(font, code), height, sample_glyph_x_offset(code), sample_glyph_y_offset(font));
    const int room = spaced(font) || p.width <= 3 ? p.width : p.width - 1;
    const std::vector<std::string> ink = glyph_ink(code, room, height);
    if (ink.empty()) return p;
    // Centred across, standing on the bottom row like text on a line.
    const int left = (room - static_cast<int>(ink[0].size())) / 2;
    const int top = height - static_cast<int>(ink.size());
    for (std::size_t y = 0; y < ink.size(); ++y)
        for (std::size_t x = 0; x < ink[y].size(); ++x)
            if (ink[y][x] == '#')
                p.at(left + static_cast<int>(x), top + static_cast<int>(y)) = sample_glyph_colour(font);
    return p;
}

Bytes font_shape(int font) {
    std::vector<Picture> glyphs;
    for (int code = 0; code < 256; ++code) glyphs.push_back(glyph_picture(font, code));
    return encode_shape(glyphs, {.compressed = font % 2 == 0, .prefix = false});
}

Bytes fonts_file() {
    std::vector<std::optional<Bytes>> entries;
    for (int font = 0; font < 32; ++font) entries.push_back(font_shape(font));
    return flex_image(entries, "sample fonts");
}

}  // namespace halvrost::sample
