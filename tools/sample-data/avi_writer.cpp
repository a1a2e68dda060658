/*
 * Assembles an AVI file in memory as nested RIFF chunks. Each builder fills its own buffer, and an
 * enclosing chunk wraps its children's finished bytes, so every size field is known when it is
 * written. avi_file puts the header list and the movie list under RIFF. The variants insert JUNK
 * chunks and a nested LIST, or cut the file short.
 */
#include "sample-data/avi_writer.h"

#include <string_view>

namespace halvrost::sample {

namespace {

constexpr std::size_t main_header_size = 56;
constexpr std::size_t stream_header_size = 56;
constexpr std::size_t bitmap_info_size = 40;
constexpr std::size_t wave_format_size = 16;
constexpr std::uint32_t sound_rate = 22050;

// Writes exactly four characters: short codes are padded with spaces and characters past the
// fourth are dropped. The audio stream's empty handler becomes four spaces.
void append_code(Bytes& out, std::string_view code) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(i < code.size() ? code[i] : ' '));
}

// The size field counts the payload only, not the pad byte after an odd payload. A 3-byte payload
// takes 8 + 3 + 1 = 12 bytes.
void append_chunk(Bytes& out, std::string_view code, const Bytes& data) {
    append_code(out, code);
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    append_bytes(out, data);
    if (data.size() % 2 != 0) out.push_back(0);
}

// A LIST's size must cover its four-character type as well as the children, so the type goes
// inside the chunk data.
void append_list(Bytes& out, std::string_view type, const Bytes& children) {
    Bytes data;
    append_code(data, type);
    append_bytes(data, children);
    append_chunk(out, "LIST", data);
}

// Only the width (offset 32) and height (offset 36) are set; every other main-header field stays
// zero.
Bytes main_header(const AviDescription& movie) {
    Bytes h(main_header_size, 0);
    put_u32(h, 32, static_cast<std::uint32_t>(movie.width));
    put_u32(h, 36, static_cast<std::uint32_t>(movie.height));
    return h;
}

// The two codes fill the first 8 bytes; resize then zero-fills the rest up to 56 bytes before the
// initial frames and length go in.
Bytes stream_header(std::string_view type, std::string_view handler, std::uint32_t initial, std::uint32_t length) {
    Bytes h;
    append_code(h, type);
    append_code(h, handler);
    h.resize(stream_header_size, 0);
    put_u32(h, 16, initial);
    put_u32(h, 32, length);
    return h;
}

// The 40-byte header is followed by one 4-byte entry per colour, so the chunk grows by 4 for each
// colour. Offset 32 holds the number of colours used and offset 36 the number of important ones.
Bytes bitmap_info(const AviDescription& movie) {
    Bytes f(bitmap_info_size, 0);
    put_u32(f, 0, bitmap_info_size);
    put_u32(f, 4, static_cast<std::uint32_t>(movie.width));
    put_u32(f, 8, static_cast<std::uint32_t>(movie.height));
    put_u16(f, 12, 1);  // planes
    put_u16(f, 14, 8);  // bits per pixel
    put_u32(f, 32, static_cast<std::uint32_t>(movie.colours.size()));
    put_u32(f, 36, movie.colour_count);
    for (const auto& [r, g, b] : movie.colours) {
        append_u8(f, b);
        append_u8(f, g);
        append_u8(f, r);
        append_u8(f, 0);
    }
    return f;
}

// Each 8-bit mono sample is one byte, so the byte rate equals the sample rate and the block
// alignment is 1.
Bytes wave_format() {
    Bytes f(wave_format_size, 0);
    put_u16(f, 0, 1);  // PCM
    put_u16(f, 2, 1);  // mono
    put_u32(f, 4, sound_rate);
    put_u32(f, 8, sound_rate);
    put_u16(f, 12, 1);
    put_u16(f, 14, 8);
    return f;
}

Bytes header_list(const AviDescription& movie) {
    Bytes children;
    append_chunk(children, "avih", main_header(movie));
    Bytes video;
    append_chunk(video, "strh", stream_header("vids", movie.codec, 0, movie.frame_count));
    append_chunk(video, "strf", bitmap_info(movie));
    append_list(children, "strl", video);
    if (movie.audio) {
        Bytes audio;
        append_chunk(audio, "strh", stream_header("auds", "", movie.preload, 0));
        append_chunk(audio, "strf", wave_format());
        append_list(children, "strl", audio);
    }
    Bytes list;
    append_list(list, "hdrl", children);
    return list;
}

// Preload chunks are written whether or not the movie has audio. Per-frame sound chunks appear
// only with audio, and the "rec " list follows frame 0 only.
Bytes movie_list(const AviDescription& movie) {
    Bytes children;
    for (const Bytes& sound : movie.preload_sound) append_chunk(children, "01wb", sound);
    if (movie.variants.junk) append_chunk(children, "JUNK", Bytes(6, 0));
    for (std::size_t i = 0; i < movie.frames.size(); ++i) {
        const AviFrameChunks& frame = movie.frames[i];
        append_chunk(children, frame.video_code, frame.video);
        if (movie.variants.nested_list && i == 0) {
            Bytes inner;
            append_chunk(inner, "00db", Bytes(3, 0xEE));
            append_list(children, "rec ", inner);
        }
        if (movie.audio) append_chunk(children, "01wb", frame.sound);
    }
    Bytes list;
    append_list(list, "movi", children);
    return list;
}

}  // namespace

Bytes avi_file(const AviDescription& movie) {
    Bytes body;
    append_code(body, "AVI ");
    // This 5-byte JUNK payload is odd, so append_chunk pads it to 6.
    if (movie.variants.junk) append_chunk(body, "JUNK", Bytes(5, 0));
    append_bytes(body, header_list(movie));
    append_bytes(body, movie_list(movie));
    Bytes file;
    append_chunk(file, "RIFF", body);
    // A truncate_to of 0, or one not below the file's size, leaves the file whole.
    if (movie.variants.truncate_to != 0 && movie.variants.truncate_to < file.size())
        file.resize(movie.variants.truncate_to);
    return file;
}

}  // namespace halvrost::sample
