/*
 * Works out how a movie sits on the game's picture. It picks a frame shape from the movie's size,
 * a grey remapping for the game picture behind the movie, and a playback palette that centres the
 * movie's colours between grey ramps. Palettes are narrowed to 6-bit components while being built
 * and widened back at the end.
 */
#include "audio/movie/movie_picture.h"

#include <algorithm>

#include "audio/movie/avi_movie.h"
#include "world/palette_fade.h"

namespace halvrost {

namespace {

constexpr std::int32_t short_height = 130;
constexpr std::int32_t tall_height = 182;
constexpr std::int32_t narrow_width = 161;
constexpr std::uint8_t dark_greys = 7;          // luminance / 4 up to here maps to 0 .. 7
constexpr std::uint8_t bright_grey_shift = 16;  // the rest to 248 .. 255
constexpr std::uint8_t white_entry = 8;
constexpr std::uint8_t red_entry = 9;
constexpr std::uint8_t full = 63;

void set_six_bit(Palette& p, std::uint32_t entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    p[3 * entry] = r;
    p[3 * entry + 1] = g;
    p[3 * entry + 2] = b;
}

}  // namespace

std::optional<std::uint16_t> movie_frame_shape_for(std::int32_t width, std::int32_t height) {
    // For example, 160x120 gives short_narrow, 320x120 gives short_wide and 320x150 gives tall.
    if (height < short_height)
        return width > narrow_width ? movie_frame_shape::short_wide : movie_frame_shape::short_narrow;
    if (height < tall_height) return movie_frame_shape::tall;
    return std::nullopt;
}

std::array<std::uint8_t, 256> movie_grey_map(const Palette& game) {
    Palette six{};
    narrow_palette(game, six);
    std::array<std::uint8_t, 256> map{};
    for (std::size_t c = 0; c < map.size(); ++c) {
        const auto d = static_cast<std::uint8_t>(luminance(six[3 * c], six[3 * c + 1], six[3 * c + 2]) >> 2);
        // The subtraction wraps in 8 bits. A d of 8 becomes 248 and a d of 15 becomes 255.
        map[c] = d <= dark_greys ? d : static_cast<std::uint8_t>(d - bright_grey_shift);
    }
    return map;
}

Palette movie_palette(const Palette& current, const AviMovie& movie) {
    Palette six{};
    narrow_palette(current, six);
    if (const std::uint32_t c = movie.colour_count; c != 0) {
        // Colour count 200 gives i = 28: the ramps fill entries 0..27 and 228..255, and the movie
        // fills 28..227. A count of 256 leaves no ramps.
        const std::uint32_t i = (256 - c) / 2;
        for (std::uint32_t j = 0; j < i; ++j) {
            // Below 194 colours the ramps would pass the 6-bit white: they stop there.
            const auto low = static_cast<std::uint8_t>(std::min<std::uint32_t>(2 * j + 2, full));
            // With i = 28, the high ramp starts at 58 for j = 0 and is held at 63 from j = 3 on.
            const auto high = static_cast<std::uint8_t>(std::min<std::uint32_t>(2 * i + 2 * j, full));
            set_six_bit(six, j, low, low, low);
            set_six_bit(six, c + i + j, high, high, high);
        }
        // White and red overwrite the low ramp here. When i is 9 or less, the movie's own colours
        // then overwrite entry 9, and when i is 8 or less, entry 8 as well.
        set_six_bit(six, white_entry, full, full, full);
        set_six_bit(six, red_entry, full, 0, 0);
        // Divides 8-bit movie components by 4 to get the 6-bit precision used here.
        const auto quarter = [&](std::uint32_t at) { return static_cast<std::uint8_t>(movie.palette[at] / 4); };
        // The movie's palette is read at the same indices i .. i + c - 1, not from its entry 0.
        for (std::uint32_t k = i; k < i + c; ++k)
            set_six_bit(six, k, quarter(3 * k), quarter(3 * k + 1), quarter(3 * k + 2));
    }
    Palette out{};
    widen_palette(six, out);
    return out;
}

}  // namespace halvrost
