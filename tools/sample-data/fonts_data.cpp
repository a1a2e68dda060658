#include "sample-data/fonts_data.h"

#include <optional>

#include "sample-data/flex_image.h"

namespace halvrost::sample {

int sample_glyph_width(int font, int code) { return code < 32 ? 0 : 3 + font % 4; }

int sample_glyph_height(int font) { return 5 + font % 3; }

int sample_glyph_x_offset(int code) { return code == 'j' ? 2 : 0; }

Picture glyph_picture(int font, int code) {
    const int height = sample_glyph_height(font);
    Picture p(sample_glyph_width(font, code), height, sample_glyph_x_offset(code), height);
    if (code <= 32) return p;
    const int colour = 1 + font;
    for (int x = 0; x < p.width; ++x) p.at(x, 0) = colour;
    for (int bit = 0; bit < 8; ++bit)
        if ((code >> bit) & 1) p.at(bit % p.width, 1 + bit / p.width) = colour;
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
