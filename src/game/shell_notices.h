#pragma once
// The two notices of the game shell: the autosave icon (a 22 x 21 RGBA picture turned once into
// palette indices and drawn doubled at the top right of the 640 x 480 layer) and the display-mode
// notice (a text in font 7 with a dark shadow, at the top left of the frame).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gamedata/font.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

inline constexpr std::int32_t autosave_icon_width = 22, autosave_icon_height = 21;
inline constexpr std::size_t autosave_icon_size = autosave_icon_width * autosave_icon_height;
// Where the doubled icon's top-left corner lies on the layer.
inline constexpr std::int32_t autosave_icon_x = 588, autosave_icon_y = 8;
// The index of an icon pixel that is not drawn.
inline constexpr std::uint8_t icon_transparent = 255;

// The icon row by row: red in the top byte, then green, blue, and alpha in the low byte.
const std::array<std::uint32_t, autosave_icon_size>& autosave_icon_picture();

// The index among 15 to 254 of the palette (8-bit components) with the least squared distance to
// the colour, the first one on a tie.
std::uint8_t nearest_palette_index(const Palette& palette, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The icon as palette indices: alpha 0 gives icon_transparent, any other pixel its nearest index.
std::vector<std::uint8_t> autosave_icon_indices(const std::array<std::uint32_t, autosave_icon_size>& picture,
                                                const Palette& palette);

// Each index but icon_transparent as 2 x 2 pixels; pixels off the layer are skipped.
void draw_autosave_icon(Surface8& layer, const std::vector<std::uint8_t>& indices);

// The text in font 7 drawn into a mask as wide as the text plus 8 and 48 high at (4, 32); each set
// pixel of the mask goes into the frame at (+5, -7) in the index nearest black, then at (+4, -8)
// in the index nearest white; pixels off the frame are skipped.
void draw_display_notice(Surface8& frame, const FontSet& fonts, std::string_view text, const Palette& palette);

}  // namespace halvrost
