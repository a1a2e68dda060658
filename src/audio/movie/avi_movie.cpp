/*
 * Parses a RIFF AVI that is held whole in memory. AviMovie::parse checks the RIFF form and then
 * runs AviParser over the top-level chunks. The parser fills the size, codec, frame count, audio
 * fields and palette from the hdrl list, and appends every child of each movi list to
 * movie.chunks. Chunks are recorded by list_riff_chunks as offsets into the kept bytes, so
 * chunk_data later slices that same buffer instead of holding copies. A stream format is read only
 * when the stream header before it in the same list named a video stream.
 */
#include "audio/movie/avi_movie.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/file_io.h"

namespace halvrost {

namespace {

constexpr std::uint64_t riff_header = 12;  // "RIFF", size, form
constexpr std::uint64_t riff_form = 8;
constexpr std::uint64_t list_type = 4;  // a LIST's data starts with its type
constexpr std::uint32_t colour_entry = 4;
// Flipping the top bit maps unsigned 0..255 onto signed -128..127 in the same order, so the
// unsigned midpoint 0x80 becomes 0.
constexpr std::uint8_t sign_bit = 0x80;

class AviParser {
public:
    // bytes_ views movie.bytes, so that buffer must not be replaced or reallocated while the
    // parser runs.
    explicit AviParser(AviMovie& movie) : movie_(movie), bytes_(movie.bytes) {}

    void parse() {
        for (const RiffChunk& chunk : list_riff_chunks(bytes_, riff_header, bytes_.size())) {
            // Only LIST chunks large enough to hold their 4-byte type are examined; any other
            // top-level chunk is passed over.
            if (chunk.code != avi_code::list || chunk.size < list_type) continue;
            const std::uint32_t type = read_u32(bytes_, chunk.offset);
            if (type == avi_code::header_list) read_header_list(chunk);
            // Several movi lists append their children in file order. A second hdrl list
            // overwrites the fields the first one set.
            if (type == avi_code::movie_list) {
                const auto children = children_of(chunk);
                movie_.chunks.insert(movie_.chunks.end(), children.begin(), children.end());
            }
        }
        // Checked after every list has been read, so the order of hdrl and movi in the file does
        // not matter.
        if (!has_video_format_ || movie_.width <= 0 || movie_.height <= 0)
            throw std::runtime_error("AVI file without a video stream");
        if (movie_.width > max_movie_side || movie_.height > max_movie_side)
            throw std::runtime_error("AVI frame size too large");
    }

private:
    std::vector<RiffChunk> children_of(const RiffChunk& list) const {
        // Children start after the list's type and end at the list's declared end, so they never
        // reach into the next sibling.
        return list_riff_chunks(bytes_, list.offset + list_type, list.offset + list.size);
    }

    bool is_list_of(const RiffChunk& chunk, std::uint32_t type) const {
        return chunk.code == avi_code::list && chunk.size >= list_type && read_u32(bytes_, chunk.offset) == type;
    }

    ByteSpan data(const RiffChunk& chunk) const { return read_span(bytes_, chunk.offset, chunk.size); }

    void read_header_list(const RiffChunk& header) {
        for (const RiffChunk& chunk : children_of(header)) {
            if (chunk.code == avi_code::main_header) {
                // When several avih chunks appear, the last one's width and height are kept.
                movie_.width = read_i32(data(chunk), avi_layout::main_width);
                movie_.height = read_i32(data(chunk), avi_layout::main_height);
            } else if (is_list_of(chunk, avi_code::stream_list)) {
                read_stream_list(chunk);
            }
        }
    }

    void read_stream_list(const RiffChunk& stream) {
        // The video flag carries from a strh chunk to the strf chunks after it in the same stream
        // list. A strf that comes before any strh, or after an audio strh, is ignored.
        bool video = false;
        for (const RiffChunk& chunk : children_of(stream)) {
            if (chunk.code == avi_code::stream_header) {
                const ByteSpan header = data(chunk);
                const std::uint32_t type = read_u32(header, avi_layout::stream_type);
                video = type == avi_code::video_stream;
                if (video) {
                    movie_.codec = read_u32(header, avi_layout::stream_handler);
                    movie_.frame_count = read_u32(header, avi_layout::stream_length);
                } else if (type == avi_code::audio_stream) {
                    movie_.has_audio = true;
                    movie_.audio_preload = read_u32(header, avi_layout::audio_initial_frames);
                }
            } else if (chunk.code == avi_code::stream_format && video) {
                read_video_format(data(chunk));
            }
        }
    }

    void read_video_format(ByteSpan format) {
        // The count is capped even when the table holds fewer entries, so a header value of 300 is
        // stored as 256.
        movie_.colour_count = std::min(read_u32(format, avi_layout::important_colours), max_movie_colours);
        // The colour table is read only as far as the chunk holds it.
        const std::uint64_t table_bytes =
            format.size() > avi_layout::colour_table ? format.size() - avi_layout::colour_table : 0;
        // A 1064-byte format holds (1064 - 40) / 4 = 256 entries. A shorter chunk gives fewer
        // entries, and the palette's remaining entries stay 0.
        const std::uint64_t entries = std::min<std::uint64_t>(table_bytes / colour_entry, max_movie_colours);
        for (std::uint64_t i = 0; i < entries; ++i) {
            const std::uint64_t at = avi_layout::colour_table + i * colour_entry;
            // Stored blue, green, red, reserved.
            movie_.palette[3 * i] = format[at + 2];
            movie_.palette[3 * i + 1] = format[at + 1];
            movie_.palette[3 * i + 2] = format[at];
        }
        // Set even when no colour table follows, so a readable video format alone counts as a
        // video stream.
        has_video_format_ = true;
    }

    AviMovie& movie_;
    ByteSpan bytes_;
    bool has_video_format_ = false;
};

}  // namespace

AviMovie AviMovie::parse(Bytes bytes) {
    // Needs the 12 header bytes: the RIFF code at 0 and the form type at 8. The RIFF size field at
    // 4 is not checked.
    if (bytes.size() < riff_header || read_u32(bytes, 0) != avi_code::riff ||
        read_u32(bytes, riff_form) != avi_code::avi)
        throw std::runtime_error("not an AVI file");
    AviMovie movie;
    // Moved in before parsing, so every chunk offset refers to movie.bytes and stays valid for the
    // movie's lifetime.
    movie.bytes = std::move(bytes);
    AviParser(movie).parse();
    return movie;
}

ByteSpan AviMovie::chunk_data(const RiffChunk& chunk) const { return read_span(bytes, chunk.offset, chunk.size); }

AviMovie read_avi_file(const std::filesystem::path& path) { return AviMovie::parse(read_whole_file(path)); }

std::vector<RiffChunk> list_riff_chunks(ByteSpan bytes, std::uint64_t start, std::uint64_t end) {
    std::vector<RiffChunk> chunks;
    // Stops once fewer than 8 bytes, which is one chunk header, remain before end.
    while (start + avi_layout::chunk_header <= end) {
        const std::uint32_t code = read_u32(bytes, start);
        const std::uint32_t size = read_u32(bytes, start + sizeof(code));
        // Written as a subtraction so that start + header + size cannot overflow. A chunk that
        // runs past end ends the listing, and that chunk and everything after it are dropped.
        if (size > end - start - avi_layout::chunk_header) break;
        chunks.push_back({.code = code, .offset = start + avi_layout::chunk_header, .size = size});
        // An odd size skips a pad byte. A 5-byte chunk whose header is at 100 moves start to 100 +
        // 8 + 5 + 1 = 114.
        start += avi_layout::chunk_header + size + (size & 1u);
    }
    return chunks;
}

Bytes to_signed_pcm(ByteSpan bytes) {
    Bytes out(bytes.begin(), bytes.end());
    for (std::uint8_t& b : out) b ^= sign_bit;
    return out;
}

}  // namespace halvrost
