/*
 * Builds everything a MoviePlayer needs in these tests. A font archive comes from the sample
 * encoder, the gumps archive is read into a shape list, and a lookup callback serves frame shapes
 * from that list. MovieFixture::play gives an unset picture a black screen-sized surface before it
 * constructs the player. The movie_of helpers turn a sample movie or a format into a parsed
 * AviMovie by way of the encoder's AVI bytes.
 */
#pragma once
// Test movies made by the sample data's encoder and what a MoviePlayer needs beside them: a font
// set whose font 4 draws solid 3 x 5 glyphs below their hot spot, and the frame shapes 51-53 of
// the sample screen shapes.

#include <string>
#include <vector>

#include "audio/movie/avi_movie.h"
#include "audio/movie/movie_player.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/shape.h"
#include "sample-data/flex_image.h"
#include "sample-data/movie_data.h"
#include "sample-data/shapes_data.h"

namespace halvrost::testing {

// Colour of every glyph pixel; tests compare drawn subtitle pixels against it.
inline constexpr std::uint8_t subtitle_ink = 9;

inline FontSet subtitle_fonts() {
    std::vector<sample::Picture> glyphs;
    // All 256 codes get the same glyph, so drawn text depends only on its length and start column,
    // never on which letters it holds.
    for (int code = 0; code < 256; ++code) glyphs.emplace_back(3, 5, 0, 0, subtitle_ink);
    // Entries below the subtitle font hold an empty encoded shape, so the archive has a valid
    // entry at each index up to it.
    std::vector<std::optional<Bytes>> fonts(movie_subtitle_font + 1, sample::encode_shape({}, {.compressed = false}));
    fonts[movie_subtitle_font] = sample::encode_shape(glyphs, {.compressed = false, .prefix = false});
    return FontSet(FlexArchive(sample::flex_image(fonts), "fonts"));
}

struct MovieFixture {
    FontSet fonts = subtitle_fonts();
    FlexArchive gumps{sample::gumps_file(), "gumps"};
    std::vector<Shape> shapes;

    // Shapes stay indexed by entry number: an absent entry becomes an empty Shape rather than
    // being skipped, so later numbers do not shift.
    MovieFixture() {
        for (std::uint64_t n = 0; n < gumps.count(); ++n)
            shapes.push_back(is_present(gumps.entry(n)) ? read_shape(gumps.entry(n), true, false) : Shape{});
    }

    MovieFrameShapes frame_shapes() {
        // Out-of-range or frameless shapes give nullptr. The callback reaches the shapes through
        // this, so it works only while this fixture is alive.
        return [this](std::uint16_t shape) -> const ShapeFrame* {
            return shape < shapes.size() && !shapes[shape].frames.empty() ? &shapes[shape].frames[0] : nullptr;
        };
    }

    MoviePlayer play(AviMovie movie, MovieSetup setup) {
        // An empty picture stands for "not given", so tests may leave setup.picture unset.
        if (setup.picture.pixels.empty()) setup.picture = Surface8(movie_screen_width, movie_screen_height, 0);
        return MoviePlayer(std::move(movie), std::move(setup), frame_shapes(), fonts);
    }
};

inline AviMovie movie_of(const sample::SampleMovie& movie) { return AviMovie::parse(sample::avi_file(movie.avi)); }

inline AviMovie movie_of(const sample::MovieFormat& format) {
    return movie_of(sample::make_sample_movie("TEST", format));
}

// Key test that reports every key as up.
inline bool no_keys(std::uint8_t) { return false; }

}  // namespace halvrost::testing
