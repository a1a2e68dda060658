/*
 * Tests the AVI reader, its RIFF chunk walker, the unsigned-to-signed sound conversion and the
 * movie name helpers. Sample movies come from the sample-data writers. The damaged files are built
 * here from small helpers that nest a main header and a video stream list inside an "hdrl" list,
 * so each error path can be reached by changing one field.
 */
#include "audio/movie/avi_movie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/movie/movie_name.h"
#include "sample-data/avi_writer.h"
#include "sample-data/movie_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

std::vector<std::uint32_t> codes_of(const AviMovie& movie) {
    std::vector<std::uint32_t> codes;
    for (const RiffChunk& chunk : movie.chunks) codes.push_back(chunk.code);
    return codes;
}

TEST(AviMovie, ReadsHeadersPaletteAndChunksOfTheSampleMovies) {
    TempDir dir;
    sample::write_sample_movies(dir.path());
    const AviMovie movie = read_avi_file(dir / "FLICS/MVA01.AVI");
    EXPECT_EQ(movie.width, 32);
    EXPECT_EQ(movie.height, 20);
    EXPECT_EQ(movie.codec, avi_code::rrv1);
    EXPECT_EQ(movie.frame_count, 9u);
    EXPECT_EQ(movie.colour_count, 240u);
    EXPECT_TRUE(movie.has_audio);
    EXPECT_EQ(movie.audio_preload, 2u);
    // Colour c of the sample movies is (c, 255 - c, c / 2), stored blue first.
    EXPECT_EQ(movie.palette[3 * 200], 200);
    EXPECT_EQ(movie.palette[3 * 200 + 1], 55);
    EXPECT_EQ(movie.palette[3 * 200 + 2], 100);
    // Two sound chunks come first, matching an audio_preload of 2, then a video frame and a sound
    // chunk for each of the 9 frames.
    std::vector<std::uint32_t> expected(2, avi_code::sound_data);
    for (int f = 0; f < 9; ++f) {
        expected.push_back(avi_code::video_frame);
        expected.push_back(avi_code::sound_data);
    }
    EXPECT_EQ(codes_of(movie), expected);
    // Sound chunks are 11 bytes: odd, so each is followed by a pad byte.
    EXPECT_EQ(movie.chunks[0].size, 11u);
    // Offsets point past the 8-byte chunk header: 11 data bytes plus 1 pad byte put the next
    // header 12 bytes on, and its data starts 8 bytes after that.
    EXPECT_EQ(movie.chunks[1].offset, movie.chunks[0].offset + 12 + 8);
}

TEST(AviMovie, PassesOverJunkAndKeepsANestedListAsOneChunk) {
    const sample::SampleMovie odd = sample::sample_movies()[1];
    // The second sample movie holds a JUNK chunk and a nested list; both stay in the chunk list,
    // with the nested list kept as a single entry.
    const AviMovie movie = AviMovie::parse(sample::avi_file(odd.avi));
    EXPECT_EQ(movie.codec, avi_code::rrv2);
    EXPECT_FALSE(movie.has_audio);
    const std::vector<std::uint32_t> codes = codes_of(movie);
    ASSERT_EQ(codes.size(), 7u);
    EXPECT_EQ(codes[0], fourcc("JUNK"));
    EXPECT_EQ(codes[1], avi_code::compressed_frame);
    EXPECT_EQ(codes[2], avi_code::list);
    EXPECT_EQ(codes[3], avi_code::compressed_frame);
}

TEST(AviMovie, ATruncatedFileKeepsItsHeadersButNoChunks) {
    TempDir dir;
    sample::write_sample_movies(dir.path());
    const AviMovie movie = read_avi_file(dir / "FLICS/MVA09.AVI");
    EXPECT_EQ(movie.width, 32);
    // The headers are read, but the chunk data is missing, so the list stays empty.
    EXPECT_TRUE(movie.chunks.empty());
}

// A RIFF AVI whose "hdrl" holds the given children.
Bytes avi_with_headers(const Bytes& header_children) {
    Bytes hdrl;
    append_u32(hdrl, fourcc("hdrl"));
    append_bytes(hdrl, header_children);
    // The body begins with the form type, which sits at byte 8 of the file, followed by the LIST
    // of headers.
    Bytes body;
    append_u32(body, avi_code::avi);
    append_u32(body, avi_code::list);
    append_u32(body, static_cast<std::uint32_t>(hdrl.size()));
    append_bytes(body, hdrl);
    Bytes file;
    append_u32(file, avi_code::riff);
    append_u32(file, static_cast<std::uint32_t>(body.size()));
    append_bytes(file, body);
    return file;
}

Bytes chunk(std::uint32_t code, const Bytes& data) {
    Bytes out;
    append_u32(out, code);
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    append_bytes(out, data);
    return out;
}

Bytes main_header(std::uint32_t width, std::uint32_t height) {
    // The header is 56 bytes, with the frame width at byte 32 and the height at byte 36.
    Bytes h(56, 0);
    put_u32(h, 32, width);
    put_u32(h, 36, height);
    return chunk(avi_code::main_header, h);
}

Bytes video_stream(std::uint32_t colours, std::size_t format_size) {
    Bytes strh(56, 0);
    put_u32(strh, 0, avi_code::video_stream);
    put_u32(strh, 4, avi_code::rrv1);
    // Filled with 0x11 so any colour read from it shows up; the important-colour count at byte 36
    // is written only when the format reaches 40 bytes.
    Bytes strf(format_size, 0x11);
    if (format_size >= 40) put_u32(strf, 36, colours);
    Bytes strl;
    append_u32(strl, avi_code::stream_list);
    append_bytes(strl, chunk(avi_code::stream_header, strh));
    append_bytes(strl, chunk(avi_code::stream_format, strf));
    return chunk(avi_code::list, strl);
}

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) append_bytes(out, p);
    return out;
}

TEST(AviMovie, DamagedFilesGiveTheirErrors) {
    Bytes not_riff = avi_with_headers({});
    not_riff[0] = 'X';
    Bytes wrong_form = avi_with_headers({});
    wrong_form[8] = 'W';
    const struct {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"too short", Bytes{'R', 'I', 'F', 'F'}, "not an AVI file"},
        {"no RIFF", not_riff, "not an AVI file"},
        {"not AVI", wrong_form, "not an AVI file"},
        {"no stream", avi_with_headers(main_header(32, 20)), "AVI file without a video stream"},
        {"zero width", avi_with_headers(concat({main_header(0, 20), video_stream(0, 40)})),
         "AVI file without a video stream"},
        {"negative height", avi_with_headers(concat({main_header(32, 0xFFFFFFF0u), video_stream(0, 40)})),
         "AVI file without a video stream"},
        {"huge frame", avi_with_headers(concat({main_header(100000, 20), video_stream(0, 40)})),
         "AVI frame size too large"},
        {"short main header", avi_with_headers(chunk(avi_code::main_header, Bytes(20, 0))), "read past end of data"},
        {"short video format", avi_with_headers(concat({main_header(32, 20), video_stream(0, 30)})),
         "read past end of data"},
    };
    // Each damaged file must throw, and its message is compared. 0xFFFFFFF0 is -16 as a signed
    // 32-bit height. The short headers of 20 and 30 bytes fall below the 56 and 40 bytes that are
    // read.
    for (const auto& c : cases) EXPECT_EQ(error_text([&] { AviMovie::parse(c.file); }), c.error) << c.name;

    TempDir dir;
    const auto missing = dir / "FLICS/NONE.AVI";
    // Reading a missing file throws with its path in the message.
    EXPECT_EQ(error_text([&] { read_avi_file(missing); }), "cannot open " + missing.string());
}

TEST(AviMovie, ColourTableIsReadWithinItsChunkAndColourCountIsCapped) {
    // A format of 40 + 2 entries and 2 more bytes: only 2 colours; 1000 important colours -> 256.
    const AviMovie movie = AviMovie::parse(avi_with_headers(concat({main_header(8, 8), video_stream(1000, 50)})));
    EXPECT_EQ(movie.colour_count, 256u);
    // A colour entry takes 4 bytes in the file and 3 in the palette. Entry 1 lies in the 10 bytes
    // after the 40-byte header and reads 0x11. Entry 2 would pass the chunk's 50 bytes, so it
    // stays 0.
    EXPECT_EQ(movie.palette[3], 0x11);
    EXPECT_EQ(movie.palette[3 * 2], 0);
}

TEST(RiffChunks, StopAtAChunkThatPassesTheEnd) {
    // The first chunk is 8 + 3 bytes, padded by one to 12, so the second chunk's header starts at
    // 12 and its data at 20, ending at 22.
    Bytes bytes = concat({chunk(fourcc("ab01"), Bytes(3, 0)), Bytes{0}, chunk(fourcc("cd02"), Bytes(2, 0))});
    const std::vector<RiffChunk> all = list_riff_chunks(bytes, 0, bytes.size());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], (RiffChunk{.code = fourcc("cd02"), .offset = 20, .size = 2}));
    // With an end of 21 the second chunk passes the end, so the walk stops after the first.
    EXPECT_EQ(list_riff_chunks(bytes, 0, bytes.size() - 1).size(), 1u);
}

TEST(SoundBytes, BecomeSigned) {
    // Each byte has its top bit flipped: 0x00 becomes 0x80 and 0xFF becomes 0x7F.
    EXPECT_EQ(to_signed_pcm(Bytes{0x00, 0x80, 0xFF, 0x7F}), (Bytes{0x80, 0x00, 0x7F, 0xFF}));
}

TEST(MovieNames, TakeTheFormOfTheMovieFiles) {
    const struct {
        const char* given;
        const char* normal;
    } cases[] = {{"mva3", "MVA03"}, {"MVA12", "MVA12"}, {"mva1b", "MVA01B"}, {"MVA", "MVA0"}, {"7", "07"},
                 {"12", "12"},      {"1a", "01A"},      {"intro", "INTRO"},  {"", ""}};
    // A single digit gets a leading zero, letters become upper case, and an empty name stays
    // empty.
    for (const auto& c : cases) EXPECT_EQ(normalize_movie_name(c.given), c.normal) << c.given;
}

TEST(MovieNames, OnlyLettersAndDigitsFormAPath) {
    EXPECT_EQ(movie_file_path("mva3", ".AVI"), "FLICS/MVA03.AVI");
    EXPECT_EQ(movie_file_path("7", ".TXT"), "FLICS/07.TXT");
    // Anything other than letters and digits gives no path: an empty name, a slash, a space, a dot
    // or non-ASCII bytes.
    for (const char* bad : {"", "../SAVEGAME/X", "a b", "MVA1/..", "x.avi", "\xC3\x89T\xC3\x89"})
        EXPECT_EQ(movie_file_path(bad, ".AVI"), std::nullopt) << bad;
}

}  // namespace
}  // namespace halvrost::testing
