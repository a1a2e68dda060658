// Any bytes either give a movie or fail with one of the reader's texts. A movie that is not too
// large decodes every band of every video chunk, in full and half mode and in each band count,
// failing only with "read past end of data" and never looping without end (a bitstream of
// zero-length runs stops with its bits); a player then plays it to its end by simulated time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "audio/movie/avi_movie.h"
#include "audio/movie/movie_player.h"
#include "audio/movie/rrv_codec.h"
#include "gamedata/diagnostics.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "sample-data/fonts_data.h"

namespace {

using namespace halvrost;

// Larger frames only run the same decoding over more rows and columns.
constexpr std::int64_t max_pixels = 1 << 15;
constexpr int max_steps = 4000;

bool is_reader_text(const char* text) {
    for (const char* known : {"not an AVI file", "AVI file without a video stream", "AVI frame size too large"})
        if (std::strcmp(text, known) == 0) return true;
    return false;
}

void decode_every_band(const AviMovie& movie) {
    Surface8 frame(movie.width, movie.height, 0);
    for (const RiffChunk& chunk : movie.chunks) {
        if (chunk.code != avi_code::video_frame && chunk.code != avi_code::compressed_frame) continue;
        for (const std::int32_t bands : {5, 13, 15}) {
            for (const bool half : {false, true}) {
                for (std::int32_t band = 0; band < bands; ++band) {
                    try {
                        decode_band(movie.chunk_data(chunk), band, bands, half, frame);
                    } catch (const ReadPastEnd&) {}
                }
            }
        }
    }
}

void play(AviMovie movie) {
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "fonts"));
    // One picture serves every input, taken back from each player: a fresh 640 x 480 one would
    // be new pages for every input under AddressSanitizer.
    static Surface8 picture(movie_screen_width, movie_screen_height, 1);
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{1});
    MoviePlayer player(std::move(movie), {.kind = MovieKind::immediate, .doubling = true, .picture = std::move(picture)},
                       nullptr, fonts);
    for (int i = 0; i < max_steps && !player.finished(); ++i)
        player.advance(player.band_period(), [](std::uint8_t) { return false; });
    picture = player.take_picture();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (set_diagnostic_sink([](std::string_view) {}), true);
    (void)quiet;
    AviMovie movie;
    try {
        movie = AviMovie::parse(Bytes(data, data + size));
    } catch (const ReadPastEnd&) {
        return 0;
    } catch (const std::runtime_error& e) {
        if (!is_reader_text(e.what())) std::abort();
        return 0;
    }
    if (movie.width <= 0 || movie.height <= 0 || movie.width > max_movie_side || movie.height > max_movie_side ||
        movie.colour_count > max_movie_colours)
        std::abort();
    if (std::int64_t{movie.width} * movie.height > max_pixels) return 0;
    decode_every_band(movie);
    play(std::move(movie));
    return 0;
}
