#pragma once
// An AVI writer for the synthetic movies: RIFF "AVI ", a "hdrl" list with the main header and a
// video stream (and optionally an 8-bit mono audio stream), then a "movi" list of the audio
// preload chunks and, per frame, its video chunk and one sound chunk. Chunks are padded to even
// sizes. The variants add the odd chunks a reader must pass over.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

struct AviFrameChunks {
    std::string video_code = "00db";  // or "00dc"
    Bytes video;
    Bytes sound;  // unsigned 8-bit; no sound chunk when the movie has no audio
};

struct AviVariants {
    bool junk = false;            // a JUNK chunk before "hdrl" and one after the preload in "movi"
    bool nested_list = false;     // a LIST "rec " inside "movi" after the first video chunk
    std::size_t truncate_to = 0;  // when not 0, the file is cut to this many bytes
};

struct AviDescription {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string codec = "RRV1";
    std::uint32_t frame_count = 0;                     // the video stream's length
    std::uint32_t colour_count = 0;                    // important colours
    std::vector<std::array<std::uint8_t, 3>> colours;  // red, green, blue, written as BGRx
    bool audio = false;
    std::uint32_t preload = 0;  // the audio stream's initial frames
    std::vector<Bytes> preload_sound;
    std::vector<AviFrameChunks> frames;
    AviVariants variants;
};

Bytes avi_file(const AviDescription& movie);

}  // namespace halvrost::sample
