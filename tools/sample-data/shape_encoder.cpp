/*
 * Run-length encodes pictures into the game's shape format. encode_line turns one row into
 * skip/count/pixel runs. encode_frame adds the header and per-line offsets, and
 * shape_with_stored_frames lays out the frame table and frame bytes. The three public shape
 * builders differ only in which table entries share stored bytes.
 */
#include "sample-data/shape_encoder.h"

#include <algorithm>
#include <stdexcept>

namespace halvrost::sample {

// Every pixel starts as `fill`, which defaults to transparent.
Picture::Picture(int width_, int height_, int x_offset_, int y_offset_, int fill)
    : width(width_), height(height_), x_offset(x_offset_), y_offset(y_offset_),
      pixels(static_cast<std::size_t>(width_ * height_), fill) {}

namespace {

int same_colour_length(const Picture& p, int x, int y) {
    int n = 1;
    while (x + n < p.width && p.at(x + n, y) == p.at(x, y)) ++n;
    return n;
}

int opaque_length(const Picture& p, int x, int y) {
    int n = 0;
    while (x + n < p.width && p.at(x + n, y) != transparent) ++n;
    return n;
}

// For example, a skip of 300 emits 255, then an empty run 0, then 45.
void append_skip(Bytes& runs, int skip) {
    // A skip byte holds at most 255; longer gaps continue through empty runs.
    while (skip > 255) {
        append_u8(runs, 255);
        append_u8(runs, 0);
        skip -= 255;
    }
    append_u8(runs, static_cast<std::uint8_t>(skip));
}

// Runs of one line: skip byte, count byte, pixels; ends when the position reaches the width.
void encode_line(const Picture& p, int y, bool compressed, Bytes& runs) {
    // A compressed count is shifted left one bit with a flag in bit 0, so it tops out at 127 (254
    // as a byte).
    const int max_count = compressed ? 127 : 255;
    int x = 0;
    while (x < p.width) {
        int skip = 0;
        while (x + skip < p.width && p.at(x + skip, y) == transparent) ++skip;
        append_skip(runs, skip);
        x += skip;
        // A line that ends in transparent pixels stops after its skip, with no count byte.
        if (x >= p.width) return;
        int left = opaque_length(p, x, y);
        while (left > 0) {
            const int same = same_colour_length(p, x, y);
            if (compressed && same >= 3) {
                const int n = std::min({same, left, max_count});
                // A one-colour run: for example, n = 5 gives count byte 11, then a single colour
                // byte.
                append_u8(runs, static_cast<std::uint8_t>((n << 1) | 1));
                append_u8(runs, static_cast<std::uint8_t>(p.at(x, y)));
                x += n;
                left -= n;
            } else {
                // Literal pixels up to the next stretch worth a one-colour run.
                int n = 0;
                // The n > 0 test makes the loop take at least one pixel; it then stops before any
                // pixel that starts a same-colour stretch of 3 or more.
                while (n < std::min(left, max_count) && !(compressed && n > 0 && same_colour_length(p, x + n, y) >= 3))
                    ++n;
                // Literal counts have bit 0 clear when compressed; uncompressed counts are plain
                // bytes.
                append_u8(runs, static_cast<std::uint8_t>(compressed ? n << 1 : n));
                for (int k = 0; k < n; ++k) append_u8(runs, static_cast<std::uint8_t>(p.at(x + k, y)));
                x += n;
                left -= n;
            }
            // Continuing pixels need a run of their own after an empty skip.
            if (left > 0) append_u8(runs, 0);
        }
    }
}

}  // namespace

Bytes encode_frame(const Picture& p, FrameCoding coding) {
    Bytes frame;
    if (coding.prefix) append_bytes(frame, Bytes(8, 0));
    append_u32(frame, coding.compressed ? 1 : 0);
    append_u32(frame, static_cast<std::uint32_t>(p.width));
    append_u32(frame, static_cast<std::uint32_t>(p.height));
    append_u32(frame, static_cast<std::uint32_t>(p.x_offset));
    append_u32(frame, static_cast<std::uint32_t>(p.y_offset));
    Bytes runs;
    std::vector<std::uint32_t> starts;
    for (int y = 0; y < p.height; ++y) {
        starts.push_back(static_cast<std::uint32_t>(runs.size()));
        encode_line(p, y, coding.compressed, runs);
    }
    // Each offset counts from its own field to the line's runs.
    const auto lines = static_cast<std::uint32_t>(p.height);
    for (std::uint32_t i = 0; i < lines; ++i) append_u32(frame, 4 * (lines - i) + starts[i]);
    append_bytes(frame, runs);
    return frame;
}

namespace {

// The frame table, then the frames' bytes; `stored[i]` is the index of the frame whose bytes frame
// i's entry points at (i itself, or an earlier frame of equal bytes).
Bytes shape_with_stored_frames(const std::vector<Bytes>& frames, const std::vector<std::size_t>& stored) {
    Bytes shape(4, 0);
    append_u16(shape, static_cast<std::uint16_t>(frames.size()));
    std::vector<std::uint32_t> offsets(frames.size());
    // Frame data begins after 4 unused bytes, the 2-byte count and an 8-byte entry per frame; 2
    // frames start at 22.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 8 * frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (stored[i] != i) {
            // `stored[i]` is earlier than i, so its offset is already set; a shared frame advances
            // nothing.
            offsets[i] = offsets[stored[i]];
            continue;
        }
        // Entry offsets are only 24 bits wide.
        if (offset > 0xFFFFFF) throw std::length_error("shape too large for 24-bit frame offsets");
        offsets[i] = offset;
        offset += static_cast<std::uint32_t>(frames[i].size());
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        append_u24(shape, offsets[i]);
        append_u8(shape, 0);
        // Shared entries repeat the size too, which is right because their bytes are equal.
        append_u32(shape, static_cast<std::uint32_t>(frames[i].size()));
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (stored[i] == i) append_bytes(shape, frames[i]);
    return shape;
}

}  // namespace

Bytes shape_from_frames(const std::vector<Bytes>& frames) {
    std::vector<std::size_t> stored(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) stored[i] = i;
    return shape_with_stored_frames(frames, stored);
}

Bytes shape_sharing_equal_frames(const std::vector<Bytes>& frames) {
    std::vector<std::size_t> stored;
    std::vector<std::size_t> distinct;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto equal =
            std::find_if(distinct.begin(), distinct.end(), [&](std::size_t d) { return frames[d] == frames[i]; });
        // Each frame is compared with every distinct frame so far, so equal frames map to the
        // first of them.
        stored.push_back(equal == distinct.end() ? i : *equal);
        if (stored.back() == i) distinct.push_back(i);
    }
    return shape_with_stored_frames(frames, stored);
}

Bytes encode_shape(const std::vector<Picture>& frames, FrameCoding coding) {
    std::vector<Bytes> encoded;
    for (const Picture& p : frames) encoded.push_back(encode_frame(p, coding));
    return shape_from_frames(encoded);
}

}  // namespace halvrost::sample
