// Any bytes decode as a shape (with and without the frame prefix, tolerant and strict) or fail
// with one of the two decoder texts; every decoded frame draws and reads pixels the same way,
// failing only with "read past end of data". A frame count that claims more frames than the
// table holds is cut to one past it: the frames past the table are all alike, and 65535 of them
// only cost megabytes per input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gamedata/shape.h"

namespace {

using namespace halvrost;

constexpr std::size_t count_at = 4, table_at = 6, table_entry = 8;

template <typename Call>
bool completes(Call&& call) {
    try {
        call();
        return true;
    } catch (const std::out_of_range& e) {
        if (std::strcmp(e.what(), "read past end of data") != 0) std::abort();
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "shape frame has invalid dimensions") != 0) std::abort();
    }
    return false;
}

const BlendData& blend_data() {
    static const BlendData blend = [] {
        BlendData b;
        for (int i = 0; i < 2048; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 11);
        for (int c = 0; c < 256; ++c) b[static_cast<std::size_t>(c)] = c % 8 == 0 ? 255 : static_cast<std::uint8_t>(c % 8);
        return b;
    }();
    return blend;
}

// Draws unmirrored with the hot spot so that the frame lands at (1, 1) and compares with pixel_at.
void check_pixel_at(const ShapeFrame& f) {
    if (f.width <= 0 || f.height <= 0 || std::int64_t{f.width} * f.height > 64 * 64) {
        for (std::int32_t y : {-1, 0, f.height - 1, f.height})
            for (std::int32_t x : {-1, 0, f.width - 1, f.width}) completes([&] { (void)f.pixel_at(x, y); });
        return;
    }
    Surface8 a(f.width + 2, f.height + 2, 0), b(f.width + 2, f.height + 2, 1);
    const std::int32_t x = static_cast<std::int32_t>(std::int64_t{1} + f.x_offset);
    const std::int32_t y = static_cast<std::int32_t>(std::int64_t{1} + f.y_offset);
    if (std::int64_t{1} + f.x_offset != x || std::int64_t{1} + f.y_offset != y) return;
    const bool drawn = completes([&] {
        f.draw(a, x, y, false, nullptr);
        f.draw(b, x, y, false, nullptr);
    });
    for (std::int32_t py = -1; py <= f.height; ++py)
        for (std::int32_t px = -1; px <= f.width; ++px) {
            std::optional<std::int32_t> value;
            completes([&] { value = f.pixel_at(px, py); });
            if (!drawn) continue;
            const std::size_t i = static_cast<std::size_t>((py + 1) * a.width + px + 1);
            const std::int32_t expected = a.pixels[i] != 0 || b.pixels[i] != 1 ? a.pixels[i] : -1;
            if (value != expected) std::abort();
        }
}

void exercise(const Shape& shape) {
    Surface8 surface(16, 12, 3);
    bool empty_frame_seen = false;
    for (const ShapeFrame& f : shape.frames) {
        // A frame count can claim 65535 frames; the empty ones all behave alike.
        if (f.width == 0 && f.height == 0) {
            if (empty_frame_seen) continue;
            empty_frame_seen = true;
        }
        for (const auto& at : {std::pair{0, 0}, {8, 6}, {-20, 5}, {30, -4}, {5, 40}})
            for (bool mirrored : {false, true})
                for (const BlendData* blend : {static_cast<const BlendData*>(nullptr), &blend_data()})
                    completes([&] { f.draw(surface, at.first, at.second, mirrored, blend); });
        check_pixel_at(f);
    }
}

// The input with its frame count cut to one past what the frame table holds.
Bytes with_count_cut(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, data + size);
    if (size < table_at) return bytes;
    const std::size_t room = (size - table_at) / table_entry + 1;
    put_u16(bytes, count_at, static_cast<std::uint16_t>(std::min<std::size_t>(read_u16(bytes, count_at), room)));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input = with_count_cut(data, size);
    const ByteSpan bytes(input);
    for (bool no_prefix : {false, true}) {
        std::optional<Shape> tolerant, strict;
        completes([&] { tolerant = read_shape(bytes, no_prefix, true); });
        completes([&] { strict = read_shape(bytes, no_prefix, false); });
        if (tolerant) {
            if (tolerant->frames.size() != read_u16(bytes, count_at)) std::abort();
            if ((tolerant->bad_frames == 0) != strict.has_value()) std::abort();
            exercise(*tolerant);
        }
        if (!tolerant && strict) std::abort();
    }
    return 0;
}
