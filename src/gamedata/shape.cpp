#include "gamedata/shape.h"

#include <algorithm>
#include <stdexcept>

namespace halvrost {

namespace {

enum class FrameFault { none, past_end, invalid_dimensions };

constexpr std::uint64_t entry_size = 8;
constexpr std::uint64_t header_size = 20;

// Whether frame n's table entry lies beyond the shape's bytes. Checked without the product of the
// entry's place, which wraps for huge n.
bool past_table(ByteSpan bytes, std::uint64_t n) {
    return bytes.size() < 6 + entry_size || n > (bytes.size() - 6 - entry_size) / entry_size;
}

// Reads frame n's header into `frame` and checks that its line offsets are there, naming the fault
// instead of throwing it: tolerant decoding of a damaged shape would otherwise raise an exception
// per bad frame. `frame_bytes` receives the frame's bytes. Copies nothing.
FrameFault read_frame_header(ByteSpan bytes, std::uint64_t n, std::uint32_t prefix, ShapeFrame& frame,
                             ByteSpan& frame_bytes) {
    if (past_table(bytes, n)) return FrameFault::past_end;
    const std::uint64_t entry = 6 + entry_size * n;
    const std::uint64_t offset = read_u24(bytes, entry);
    const std::uint64_t size = read_u32(bytes, entry + 4);
    if (offset > bytes.size()) return FrameFault::past_end;
    frame_bytes = bytes.subspan(offset, std::min<std::uint64_t>(bytes.size() - offset, size));
    if (frame_bytes.size() < prefix + header_size) return FrameFault::past_end;

    ByteReader header(frame_bytes, prefix);
    frame.compressed = header.u32() != 0;
    frame.width = header.i32();
    frame.height = header.i32();
    frame.x_offset = header.i32();
    frame.y_offset = header.i32();
    if (frame.width < 0 || frame.height < 0 || frame.width > max_frame_size || frame.height > max_frame_size)
        return FrameFault::invalid_dimensions;
    // The table is checked whole before its room is made, so a claimed height costs nothing.
    if (header.remaining() / 4 < static_cast<std::uint64_t>(frame.height)) return FrameFault::past_end;
    return FrameFault::none;
}

// Decodes frame n into `frame`, naming the fault instead of throwing it.
FrameFault decode_frame(ByteSpan bytes, std::uint64_t n, std::uint32_t prefix, ShapeFrame& frame) {
    ByteSpan frame_bytes;
    if (const FrameFault fault = read_frame_header(bytes, n, prefix, frame, frame_bytes); fault != FrameFault::none)
        return fault;
    const std::int64_t lines = frame.height;
    ByteReader table(frame_bytes, prefix + header_size);
    frame.line_offsets.resize(static_cast<std::size_t>(lines));
    for (std::int64_t i = 0; i < lines; ++i) {
        // Stored relative to the offset field itself; rebase onto the start of the run data.
        const std::int64_t rebased = std::int64_t{table.u32()} + 4 * i - 4 * lines;
        frame.line_offsets[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(rebased);
    }
    frame.run_data = frame_bytes.subspan(table.position());
    return FrameFault::none;
}

// The frames from `first` up to `end` that would fail to decode, found from their headers alone.
std::int64_t count_bad_frames(ByteSpan bytes, std::uint32_t prefix, std::uint32_t first, std::uint32_t end) {
    std::int64_t bad = 0;
    ShapeFrame header;
    ByteSpan frame_bytes;
    for (std::uint32_t n = first; n < end; ++n) {
        // Every frame whose entry lies past the table fails.
        if (past_table(bytes, n)) return bad + (end - n);
        if (read_frame_header(bytes, n, prefix, header, frame_bytes) != FrameFault::none) ++bad;
    }
    return bad;
}

[[noreturn]] void throw_fault(FrameFault fault) {
    if (fault == FrameFault::invalid_dimensions) throw std::runtime_error("shape frame has invalid dimensions");
    throw_read_past_end();
}

}  // namespace

ShapeFrame read_shape_frame(ByteSpan bytes, std::uint64_t n, std::uint32_t prefix) {
    ShapeFrame frame;
    if (const FrameFault fault = decode_frame(bytes, n, prefix, frame); fault != FrameFault::none) throw_fault(fault);
    return frame;
}

Shape read_shape(ByteSpan bytes, bool no_prefix, bool tolerant, std::uint32_t frame_limit) {
    const std::uint32_t count = read_u16(bytes, 4);
    const std::uint32_t kept = std::min(count, frame_limit);
    const std::uint32_t prefix = no_prefix ? 0 : 8;
    Shape shape;
    // Room for the frames the table can hold, not for the count a damaged header claims.
    shape.frames.reserve(std::min<std::uint64_t>(kept, bytes.size() / 8));
    std::uint32_t n = 0;
    for (; n < kept; ++n) {
        if (tolerant && past_table(bytes, n)) {
            // The frame table ends here: every frame left fails, and is counted below.
            shape.frames.resize(kept);
            break;
        }
        ShapeFrame frame;
        const FrameFault fault = decode_frame(bytes, n, prefix, frame);
        if (fault == FrameFault::none) {
            shape.frames.push_back(std::move(frame));
        } else if (!tolerant) {
            throw_fault(fault);
        } else {
            shape.frames.emplace_back();
            ++shape.bad_frames;
        }
    }
    // Frames not kept (past the table's end or past the limit) that fail still count.
    if (tolerant) shape.bad_frames += count_bad_frames(bytes, prefix, n, count);
    return shape;
}

}  // namespace halvrost
