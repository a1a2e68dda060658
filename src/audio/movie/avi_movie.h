#pragma once
// Movie files: RIFF AVI containers whose video stream uses the banded run-length codec
// (rrv_codec.h) and whose sound is 8-bit unsigned mono PCM. The whole file is kept; chunks are
// found by offset into it.
// Failure texts: "cannot open " + path, "not an AVI file", "AVI file without a video stream",
// "AVI frame size too large", and "read past end of data" (ReadPastEnd).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/palette.h"

namespace halvrost {

// A FourCC as read little-endian from the file: the first character is the low byte.
constexpr std::uint32_t fourcc(std::string_view code) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

namespace avi_code {
inline constexpr std::uint32_t riff = fourcc("RIFF");
inline constexpr std::uint32_t avi = fourcc("AVI ");
inline constexpr std::uint32_t list = fourcc("LIST");
inline constexpr std::uint32_t header_list = fourcc("hdrl");
inline constexpr std::uint32_t stream_list = fourcc("strl");
inline constexpr std::uint32_t movie_list = fourcc("movi");
inline constexpr std::uint32_t main_header = fourcc("avih");
inline constexpr std::uint32_t stream_header = fourcc("strh");
inline constexpr std::uint32_t stream_format = fourcc("strf");
inline constexpr std::uint32_t video_stream = fourcc("vids");
inline constexpr std::uint32_t audio_stream = fourcc("auds");
inline constexpr std::uint32_t video_frame = fourcc("00db");
inline constexpr std::uint32_t compressed_frame = fourcc("00dc");
inline constexpr std::uint32_t sound_data = fourcc("01wb");
inline constexpr std::uint32_t rrv1 = fourcc("RRV1");
inline constexpr std::uint32_t rrv2 = fourcc("RRV2");
}  // namespace avi_code

// Byte offsets inside the data of the header chunks.
namespace avi_layout {
inline constexpr std::uint64_t main_width = 32;
inline constexpr std::uint64_t main_height = 36;
inline constexpr std::uint64_t stream_type = 0;
inline constexpr std::uint64_t stream_handler = 4;
inline constexpr std::uint64_t audio_initial_frames = 16;
inline constexpr std::uint64_t stream_length = 32;
inline constexpr std::uint64_t important_colours = 36;
inline constexpr std::uint64_t colour_table = 40;  // blue, green, red, reserved per entry
inline constexpr std::uint64_t chunk_header = 8;   // FourCC and size
}  // namespace avi_layout

// Larger frames are refused, so a hostile header cannot make the player allocate gigabytes.
inline constexpr std::int32_t max_movie_side = 4096;
inline constexpr std::uint32_t max_movie_colours = 256;

struct RiffChunk {
    std::uint32_t code = 0;
    std::uint64_t offset = 0;  // of the chunk's data in the file
    std::uint32_t size = 0;
    bool operator==(const RiffChunk&) const = default;
};

struct AviMovie {
    Bytes bytes;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t codec = 0;         // the video stream's handler FourCC
    std::uint32_t frame_count = 0;   // the video stream header's length
    std::uint32_t colour_count = 0;  // important colours, at most 256
    Palette palette{};               // 8-bit red, green, blue; entries the file lacks are 0
    bool has_audio = false;
    std::uint32_t audio_preload = 0;  // the audio stream's initial frames
    std::vector<RiffChunk> chunks;    // the direct children of "movi", in file order

    // Reads the container. Throws "not an AVI file" without the RIFF "AVI " header, "AVI file
    // without a video stream" without a video format or with a width or height not above 0,
    // "AVI frame size too large" beyond max_movie_side, and ReadPastEnd for a header field
    // outside its chunk. A colour count above 256 is taken as 256.
    static AviMovie parse(Bytes bytes);

    // The data of one chunk of `chunks`.
    ByteSpan chunk_data(const RiffChunk& chunk) const;
};

// The whole file through AviMovie::parse; FileError "cannot open " + path when it cannot be read.
AviMovie read_avi_file(const std::filesystem::path& path);

// The chunks from `start` up to `end` (which must lie within the bytes), stopping at the first
// whose size passes `end`; each is followed by a pad byte when its size is odd.
std::vector<RiffChunk> list_riff_chunks(ByteSpan bytes, std::uint64_t start, std::uint64_t end);

// Unsigned 8-bit samples to signed ones (each byte XOR 0x80).
Bytes to_signed_pcm(ByteSpan bytes);

}  // namespace halvrost
