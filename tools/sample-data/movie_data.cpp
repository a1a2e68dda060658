/*
 * Generates synthetic AVI movies together with their source frames. make_sample_movie draws each
 * frame with sample_movie_frame and encodes it against the frame before it with encode_rrv_frame,
 * using movie_bands and movie_half_mode. It takes sound chunks from sound_chunk, putting them into
 * the AVI and also joining them into SampleMovie::sound. sample_movies fixes three formats, and
 * write_sample_movies writes them, the subtitle text, a truncated copy of the first movie and two
 * whole copies as title movies. add_movie_frame_shapes puts three small one-colour pictures into
 * the gump entries.
 */
#include "sample-data/movie_data.h"

#include "sample-data/sample_data.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

namespace {

// Pixel values run from 8 to 247, because sample_movie_frame adds 8 to a value taken modulo this
// count.
constexpr int movie_colours = 240;
constexpr std::size_t sound_chunk_bytes = 11;
constexpr int first_frame_shape = 51;
constexpr int frame_shape_count = 3;

// Byte i of chunk n is n * 31 + i * 7 truncated to 8 bits, so chunks differ by index; chunk 1
// starts 31, 38, 45.
Bytes sound_chunk(std::size_t index) {
    Bytes sound(sound_chunk_bytes);
    for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<std::uint8_t>(index * 31 + i * 7);
    return sound;
}

}  // namespace

int movie_bands(const MovieFormat& format) { return format.codec == "RRV2" ? 15 : 5; }

// Half mode needs both an RRV codec and the "00db" code: MVA02 is RRV2 but "00dc", so it stays
// full, and 07's CVID never qualifies.
bool movie_half_mode(const MovieFormat& format) {
    return (format.codec == "RRV1" || format.codec == "RRV2") && format.video_code == "00db";
}

MovieFrame sample_movie_frame(int width, int height, int frame, bool half) {
    MovieFrame f{.width = width, .height = height, .pixels = {}};
    for (int y = 0; y < height; ++y) {
        // Alternate pairs of rows follow the frame number; the others keep frame 0's colours.
        const int phase = (y / 2 + frame) % 2 == 0 ? frame : 0;
        for (int x = 0; x < width; ++x) {
            // In half mode x values 0 and 1 share column 0, so pixels come in equal pairs.
            const int column = half ? x / 2 : x;
            // Example: frame 0, row 0, x 1 (full mode) gives 8 + 7 = 15; in frame 1, row 2 has
            // phase 1 since (1 + 1) % 2 is 0, adding 29, while row 0 keeps phase 0.
            f.pixels.push_back(static_cast<std::uint8_t>(8 + (column * 7 + y * 13 + phase * 29) % movie_colours));
        }
    }
    return f;
}

SampleMovie make_sample_movie(const std::string& name, const MovieFormat& format) {
    SampleMovie movie{.name = name, .avi = {}, .frames = {}, .sound = {}};
    AviDescription& avi = movie.avi;
    avi.width = format.width;
    avi.height = format.height;
    avi.codec = format.codec;
    avi.frame_count = static_cast<std::uint32_t>(format.frame_count);
    avi.colour_count = movie_colours;
    // All 256 palette entries are written as (c, 255 - c, c / 2), while colour_count records only
    // the 240 the frames use.
    for (int c = 0; c < 256; ++c)
        avi.colours.push_back(
            {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(c / 2)});
    avi.audio = format.audio;
    avi.preload = format.preload;
    // One counter spans the preload and the frame chunks, so within a movie each chunk gets its
    // own index and its own bytes.
    std::size_t sounds = 0;
    if (format.audio) {
        for (std::uint32_t i = 0; i < format.preload; ++i) avi.preload_sound.push_back(sound_chunk(sounds++));
        // The preload chunks are appended first, so movie.sound starts with them and then follows
        // frame order.
        for (const Bytes& s : avi.preload_sound) append_bytes(movie.sound, s);
    }
    const bool half = movie_half_mode(format);
    // The first frame is encoded as a change from an all-zero frame of the same size.
    MovieFrame previous{.width = format.width,
                        .height = format.height,
                        .pixels = std::vector<std::uint8_t>(std::size_t(format.width) * std::size_t(format.height), 0)};
    for (int f = 0; f < format.frame_count; ++f) {
        MovieFrame frame = sample_movie_frame(format.width, format.height, f, half);
        AviFrameChunks chunks{.video_code = format.video_code,
                              .video = encode_rrv_frame(previous, frame, movie_bands(format), half),
                              .sound = {}};
        if (format.audio) {
            chunks.sound = sound_chunk(sounds++);
            append_bytes(movie.sound, chunks.sound);
        }
        avi.frames.push_back(std::move(chunks));
        movie.frames.push_back(frame);
        // The copy into movie.frames must happen before this move, or an emptied frame would be
        // stored; each next frame is then encoded against this one.
        previous = std::move(frame);
    }
    return movie;
}

std::vector<SampleMovie> sample_movies() {
    std::vector<SampleMovie> movies;
    movies.push_back(make_sample_movie("MVA01", {.width = 32,
                                                 .height = 20,
                                                 .codec = "RRV1",
                                                 .video_code = "00db",
                                                 .frame_count = 9,
                                                 .audio = true,
                                                 .preload = 2}));
    SampleMovie odd = make_sample_movie("MVA02", {.width = 30,
                                                  .height = 30,
                                                  .codec = "RRV2",
                                                  .video_code = "00dc",
                                                  .frame_count = 5,
                                                  .audio = false,
                                                  .preload = 0});
    // Only MVA02 gets the JUNK chunk and the nested list; truncate_to stays 0 here.
    odd.avi.variants = {.junk = true, .nested_list = true, .truncate_to = 0};
    movies.push_back(std::move(odd));
    movies.push_back(make_sample_movie("07", {.width = 24,
                                              .height = 10,
                                              .codec = "CVID",
                                              .video_code = "00db",
                                              .frame_count = 4,
                                              .audio = false,
                                              .preload = 0}));
    return movies;
}

std::string sample_subtitle_text() { return "@ FRAME0\r\nHello there\r\n@ FRAME2\r\n.quiet\r\n@ FRAME4\r\n\r\n"; }

void write_sample_movies(const std::filesystem::path& out) {
    for (const SampleMovie& movie : sample_movies())
        write_data_file(out, "FLICS/" + movie.name + ".AVI", avi_file(movie.avi));
    const std::string text = sample_subtitle_text();
    write_data_file(out, "FLICS/MVA01.TXT", Bytes(text.begin(), text.end()));
    // A second call to sample_movies yields a fresh copy of MVA01's description; whole, its
    // complete file, is reused for T01 and T02.
    AviDescription truncated = sample_movies().front().avi;
    const Bytes whole = avi_file(truncated);
    // MVA09 keeps the first half of MVA01's bytes, rounded down.
    truncated.variants.truncate_to = whole.size() / 2;
    write_data_file(out, "FLICS/MVA09.AVI", avi_file(truncated));
    // The two title movies that play over the title menu at start.
    for (const char* title : {"T01", "T02"}) write_data_file(out, std::string("FLICS/") + title + ".AVI", whole);
}

void add_movie_frame_shapes(std::vector<std::optional<Bytes>>& gump_entries) {
    // The entries grow only when shorter than 54, so existing entries and longer vectors keep
    // their size.
    if (gump_entries.size() < std::size_t(first_frame_shape + frame_shape_count))
        gump_entries.resize(std::size_t(first_frame_shape + frame_shape_count));
    for (int k = 0; k < frame_shape_count; ++k) {
        // Colour 200 + k gives shapes 51, 52 and 53 the colours 200, 201 and 202.
        const Picture frame(6, 4, 0, 0, 200 + k);
        gump_entries[std::size_t(first_frame_shape + k)] = encode_shape({frame}, {.compressed = true, .prefix = false});
    }
}

}  // namespace halvrost::sample
