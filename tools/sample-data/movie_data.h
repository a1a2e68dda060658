#pragma once
// The synthetic movies of FLICS/: small movies in each codec form, with their source frames so
// that tests can compare what a player shows, a subtitle file, damaged variants, and the frame
// shapes 51-53 that the screen shapes (GUMPS.FLX) hold for small movies.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/avi_writer.h"
#include "sample-data/rrv_encoder.h"

namespace halvrost::sample {

struct SampleMovie {
    std::string name;                // the file is FLICS/<name>.AVI
    AviDescription avi;              // with the encoded frames
    std::vector<MovieFrame> frames;  // the source frames, in order
    Bytes sound;                     // every sound chunk joined, unsigned 8-bit
};

struct MovieFormat {
    int width = 0;
    int height = 0;
    std::string codec = "RRV1";       // "RRV1" and "RRV2" code "00db" frames in half mode
    std::string video_code = "00db";  // or "00dc", always full resolution
    int frame_count = 0;
    bool audio = false;
    std::uint32_t preload = 0;
};

// Bands per frame: 15 for "RRV2", 5 for other codecs; half mode for "00db" of "RRV1"/"RRV2".
int movie_bands(const MovieFormat& format);
bool movie_half_mode(const MovieFormat& format);

// A movie whose frames change about half of their rows from the last; 240 colours; sound chunks
// of 11 bytes (odd, so padded) after each frame and `preload` before the first when `audio`.
SampleMovie make_sample_movie(const std::string& name, const MovieFormat& format);

// One frame of the sample pattern (pairs of equal pixels in half mode).
MovieFrame sample_movie_frame(int width, int height, int frame, bool half);

// MVA01 (RRV1, half mode, sound, subtitles), MVA02 (RRV2 full mode "00dc", a JUNK chunk and a
// nested list), 07 (another codec), each well formed.
std::vector<SampleMovie> sample_movies();

// MVA01.TXT: entries at frames 0 ("Hello there"), 2 (".quiet") and 4 (no text).
std::string sample_subtitle_text();

// Writes the sample movies, MVA01.TXT, the truncated MVA09.AVI and the title movies T01 and T02
// (copies of MVA01) into FLICS/ under `out`.
void write_sample_movies(const std::filesystem::path& out);

// The screen shapes 51-53 (frame 0: 6 x 4, hot spot at its top-left, colour 200 + shape - 51),
// set into the GUMPS.FLX entries (which grow to hold them).
void add_movie_frame_shapes(std::vector<std::optional<Bytes>>& gump_entries);

}  // namespace halvrost::sample
