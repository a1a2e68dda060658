#include "gamedata/shape.h"

#include <algorithm>
#include <stdexcept>

namespace halvrost {

namespace {

enum class FrameFault { none, past_end, invalid_dimensions };

// Decodes frame n into `frame`, naming the fault instead of throwing it: tolerant decoding of a
// damaged shape would otherwise raise an exception per bad frame.
FrameFault decode_frame(ByteSpan bytes, std::uint64_t n, std::uint32_t prefix, ShapeFrame& frame) {
    constexpr std::uint64_t entry_size = 8;
    constexpr std::uint64_t header_size = 20;
    // Checked before the product, which wraps for huge n.
    if (bytes.size() < 6 + entry_size || n > (bytes.size() - 6 - entry_size) / entry_size) return FrameFault::past_end;
    const std::uint64_t entry = 6 + entry_size * n;
    const std::uint64_t offset = read_u24(bytes, entry);
    const std::uint64_t size = read_u32(bytes, entry + 4);
    if (offset > bytes.size()) return FrameFault::past_end;
    const ByteSpan frame_bytes = bytes.subspan(offset, std::min<std::uint64_t>(bytes.size() - offset, size));
    if (frame_bytes.size() < prefix + header_size) return FrameFault::past_end;

    ByteReader header(frame_bytes, prefix);
    frame.compressed = header.u32() != 0;
    frame.width = header.i32();
    frame.height = header.i32();
    frame.x_offset = header.i32();
    frame.y_offset = header.i32();
    if (frame.width < 0 || frame.height < 0 || frame.width > max_frame_size || frame.height > max_frame_size)
        return FrameFault::invalid_dimensions;

    const std::int64_t lines = frame.height;
    // The table is checked whole before its room is made, so a claimed height costs nothing.
    if (header.remaining() / 4 < static_cast<std::uint64_t>(lines)) return FrameFault::past_end;
    frame.line_offsets.resize(static_cast<std::size_t>(lines));
    for (std::int64_t i = 0; i < lines; ++i) {
        // Stored relative to the offset field itself; rebase onto the start of the run data.
        const std::int64_t rebased = std::int64_t{header.u32()} + 4 * i - 4 * lines;
        frame.line_offsets[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(rebased);
    }
    frame.run_data = frame_bytes.subspan(header.position());
    return FrameFault::none;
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
    const std::uint32_t count = std::min<std::uint32_t>(read_u16(bytes, 4), frame_limit);
    const std::uint32_t prefix = no_prefix ? 0 : 8;
    Shape shape;
    // Room for the frames the table can hold, not for the count a damaged header claims.
    shape.frames.reserve(std::min<std::uint64_t>(count, bytes.size() / 8));
    for (std::uint32_t n = 0; n < count; ++n) {
        if (tolerant && 6 + 8 * (std::uint64_t{n} + 1) > bytes.size()) {
            // The frame table ends here: every frame left fails, so count them without decoding.
            shape.frames.resize(count);
            shape.bad_frames += count - n;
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
    return shape;
}

}  // namespace halvrost
