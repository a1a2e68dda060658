#pragma once
// How a movie meets the game's picture: the frame shape around a small movie, the grey mapping
// of the game's picture behind it and the palette built around the movie's colours.

#include <array>
#include <cstdint>
#include <optional>

#include "gamedata/palette.h"

namespace halvrost {

struct AviMovie;

namespace movie_frame_shape {
inline constexpr std::uint16_t tall = 51;          // heights 130 to 181
inline constexpr std::uint16_t short_narrow = 52;  // below 130, at most 161 wide
inline constexpr std::uint16_t short_wide = 53;    // below 130, wider than 161
}  // namespace movie_frame_shape

// The screen shape drawn around an undoubled movie of this size; none from height 182 on.
std::optional<std::uint16_t> movie_frame_shape_for(std::int32_t width, std::int32_t height);

// Per colour of the game's palette (8-bit components), the grey that stands for it behind the
// movie: its 6-bit luminance / 4 as 0 to 7, or 248 to 255 for the brighter half.
std::array<std::uint8_t, 256> movie_grey_map(const Palette& game);

// The palette shown while the movie plays, from the current one (8-bit): grey ramps below and
// above the movie's colour count c (centred at i = (256 - c) / 2; greys stop at 63), white at 8 and red at 9, then
// the movie's entries i .. i + c - 1 at the same indices; all in 6-bit precision, widened back.
Palette movie_palette(const Palette& current, const AviMovie& movie);

}  // namespace halvrost
