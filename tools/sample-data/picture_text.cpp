/*
 * Lays out text in the glyph alphabet's 5 x 7 letters and stamps it into a picture's pixels.
 * write_label picks a scale from the picture's size and the text's width, write_centred_text
 * centres the text horizontally by its text_width, and write_text moves a pen one letter plus one
 * gap to the right per character, dropping every pixel that falls outside the picture.
 */
#include "sample-data/picture_text.h"

#include <string>
#include <vector>

#include "sample-data/glyph_alphabet.h"

namespace halvrost::sample {

namespace {

constexpr int letter_width = 5, letter_height = 7, letter_gap = 1, border = 1;
// Pictures at least this high take 2 x 2 letters; lower ones, small buttons, keep theirs plain.
constexpr int large_height = 24;

}  // namespace

int text_width(std::string_view text, int scale) {
    if (text.empty()) return 0;
    // Each letter takes 6 pixels at scale 1, and the gap after the last letter is not counted. For
    // example, "OK" at scale 2 is 2 x 6 x 2 - 2 = 22 pixels.
    return static_cast<int>(text.size()) * (letter_width + letter_gap) * scale - letter_gap * scale;
}

void write_text(Picture& picture, std::string_view text, int colour, int x, int top, int scale) {
    int pen_x = x;
    for (const char c : text) {
        const std::vector<std::string> ink = glyph_ink(static_cast<unsigned char>(c), letter_width, letter_height);
        for (int y = 0; y < static_cast<int>(ink.size()) * scale; ++y)
            for (int dx = 0; dx < static_cast<int>(ink[0].size()) * scale; ++dx) {
                const int px = pen_x + dx, py = top + y;
                // Glyph cell (dx / scale, y / scale) is repeated over a scale x scale block.
                // Pixels past any edge are skipped, including those at a negative x when a text
                // wider than the picture is centred.
                if (ink[y / scale][dx / scale] == '#' && px >= 0 && px < picture.width && py >= 0 &&
                    py < picture.height)
                    picture.at(px, py) = colour;
            }
        pen_x += (letter_width + letter_gap) * scale;
    }
}

void write_centred_text(Picture& picture, std::string_view text, int colour, int top, int scale) {
    write_text(picture, text, colour, (picture.width - text_width(text, scale)) / 2, top, scale);
}

void write_label(Picture& picture, std::string_view text, int colour) {
    if (text.empty()) return;
    const int room_x = picture.width - 2 * border;
    // Scale 2 needs both a height of at least 24 and room for the doubled text inside the border.
    // For example, a 100-pixel-wide picture has room 98, and "HELP" at scale 2 is 4 x 12 - 2 = 46
    // pixels, so it fits.
    const int scale = text_width(text, 2) <= room_x && picture.height >= large_height ? 2 : 1;
    // Centres the text vertically. For example, a 30-pixel-high picture at scale 2 gets its top at
    // (30 - 14) / 2 = 8.
    write_centred_text(picture, text, colour, (picture.height - letter_height * scale) / 2, scale);
}

}  // namespace halvrost::sample
