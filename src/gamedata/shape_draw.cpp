// Drawing a decoded frame into a Surface8, and reading one of its pixels.
#include <algorithm>
#include <cstring>

#include "gamedata/shape.h"
#include "gamedata/shape_runs.h"

namespace halvrost {

namespace {

using shape_runs::LineRuns;
using shape_runs::Run;

template <bool Blended>
inline void put(std::uint8_t& destination, std::uint8_t colour, const std::uint8_t* blend) {
    if constexpr (Blended) {
        const std::uint8_t table = blend[colour];
        destination = is_blend_table(table) ? blend[256 * table + destination] : colour;
    } else {
        destination = colour;
    }
}

// Writes frame columns [first, last) of a run into a row. Unmirrored, column u lands at
// origin + u; mirrored, at origin - u. The caller has clipped the columns to the row.
// `literal` is the run's pixel bytes (null for a one-colour run).
template <bool Mirrored, bool Blended>
void write_run(std::uint8_t* row, std::int64_t origin, const Run& run, const std::uint8_t* literal,
               std::int64_t first, std::int64_t last, const std::uint8_t* blend) {
    const std::int64_t n = last - first;
    std::uint8_t* out = row + (Mirrored ? origin - first : origin + first);
    constexpr std::ptrdiff_t step = Mirrored ? -1 : 1;
    if (run.solid) {
        if (!Blended || !is_blend_table(blend[run.colour])) {
            std::memset(Mirrored ? out - (n - 1) : out, run.colour, static_cast<std::size_t>(n));
        } else {
            const std::uint8_t* mix = blend + 256 * blend[run.colour];
            for (std::int64_t k = 0; k < n; ++k, out += step) *out = mix[*out];
        }
        return;
    }
    const std::uint8_t* source = literal + (first - run.start);
    if constexpr (!Mirrored && !Blended) {
        std::memcpy(out, source, static_cast<std::size_t>(n));
    } else {
        for (std::int64_t k = 0; k < n; ++k, out += step) put<Blended>(*out, source[k], blend);
    }
}

template <bool Mirrored, bool Blended>
void draw_frame(const ShapeFrame& frame, Surface8& surface, std::int64_t x, std::int64_t y, const std::uint8_t* blend) {
    // Frame columns [column_low, column_high) land inside the surface.
    const std::int64_t origin = Mirrored ? x + frame.x_offset : x - frame.x_offset;
    const std::int64_t column_low = Mirrored ? origin - surface.width + 1 : -origin;
    const std::int64_t column_high = Mirrored ? origin + 1 : surface.width - origin;
    for (std::int32_t line = 0; line < frame.height; ++line) {
        const std::int64_t row = y - frame.y_offset + line;
        std::uint8_t* pixels = row >= 0 && row < surface.height && column_low < column_high
                                   ? surface.pixels.data() + row * surface.width
                                   : nullptr;
        LineRuns runs(frame, line);
        while (runs.skip()) {
            const Run run = runs.run();
            const std::int64_t inside = std::min(run.start + run.count, std::int64_t{frame.width});
            // Pixels inside the frame width are read even where the surface clips them away, so
            // damaged data fails the same way wherever the frame is drawn.
            const std::uint8_t* literal = run.solid ? nullptr : runs.literal_pixels(run, inside - run.start);
            const std::int64_t first = std::max(run.start, column_low);
            const std::int64_t last = std::min(inside, column_high);
            if (pixels && first < last) write_run<Mirrored, Blended>(pixels, origin, run, literal, first, last, blend);
            if (runs.ended()) break;
        }
    }
}

// Copies n bytes (or, for a fill, repeats the 16 at source) with fixed-size moves: two
// overlapping ones cover any length from the move's size to twice that, so a run costs no library
// call and writes only its own bytes. Runs are at most 255 bytes, a length for which a library
// call or a string instruction costs more than the moves themselves.
struct Block16 {
    std::uint8_t bytes[16];
};

template <typename Word>
inline void move_word(std::uint8_t* out, const std::uint8_t* source) {
    Word word;
    std::memcpy(&word, source, sizeof word);
    std::memcpy(out, &word, sizeof word);
}

template <bool Fill>
inline void move_pixels(std::uint8_t* out, const std::uint8_t* source, std::size_t n) {
    const auto tail = [&](std::size_t size) { return Fill ? source : source + n - size; };
    if (n > 16) {
        for (std::size_t i = 0; i + 16 < n; i += 16) move_word<Block16>(out + i, Fill ? source : source + i);
        move_word<Block16>(out + n - 16, tail(16));
    } else if (n >= 8) {
        move_word<std::uint64_t>(out, source);
        move_word<std::uint64_t>(out + n - 8, tail(8));
    } else if (n >= 4) {
        move_word<std::uint32_t>(out, source);
        move_word<std::uint32_t>(out + n - 4, tail(4));
    } else if (n >= 2) {
        move_word<std::uint16_t>(out, source);
        move_word<std::uint16_t>(out + n - 2, tail(2));
    } else if (n == 1) {
        *out = *source;
    }
}

inline void fill_pixels(std::uint8_t* out, std::uint8_t colour, std::size_t n) {
    Block16 pattern;
    std::memset(pattern.bytes, colour, sizeof pattern.bytes);
    move_pixels<true>(out, pattern.bytes, n);
}

// The n pixels of a one-colour run, or of a literal run from `source`, written at `out`.
template <bool Blended>
inline void write_fill(std::uint8_t* out, std::uint8_t colour, std::int64_t n, const std::uint8_t* blend) {
    if (!Blended || !is_blend_table(blend[colour])) {
        fill_pixels(out, colour, static_cast<std::size_t>(n));
    } else {
        const std::uint8_t* mix = blend + 256 * blend[colour];
        for (std::int64_t k = 0; k < n; ++k) out[k] = mix[out[k]];
    }
}

template <bool Blended>
inline void write_literal(std::uint8_t* out, const std::uint8_t* source, std::int64_t n, const std::uint8_t* blend) {
    if constexpr (Blended) {
        for (std::int64_t k = 0; k < n; ++k) put<true>(out[k], source[k], blend);
    } else {
        move_pixels<false>(out, source, static_cast<std::size_t>(n));
    }
}

// One line's runs from the skip byte at `position`, `column` pixels into the line, with every byte
// checked, as the clipped path reads them.
template <bool Compressed, bool Blended>
void draw_line_checked(std::uint8_t* row, ByteSpan run_data, std::int64_t width, std::uint64_t position,
                       std::int64_t column, const std::uint8_t* blend) {
    const std::uint8_t* data = run_data.data();
    const std::uint64_t size = run_data.size();
    while (column < width) {
        if (position >= size) throw_read_past_end();
        column += data[position++];
        if (column >= width) break;
        if (position >= size) throw_read_past_end();
        const std::uint8_t count_byte = data[position++];
        const std::int64_t count = Compressed ? count_byte >> 1 : count_byte;
        const std::int64_t n = std::min(count, width - column);  // pixels past the width are not drawn
        std::uint8_t* out = row + column;
        if (Compressed && (count_byte & 1)) {
            if (position >= size) throw_read_past_end();
            write_fill<Blended>(out, data[position++], n, blend);
        } else {
            if (size - position < static_cast<std::uint64_t>(n)) throw_read_past_end();
            write_literal<Blended>(out, data + position, n, blend);
            position += static_cast<std::uint64_t>(count);
        }
        column += count;
    }
}

// A frame that lies wholly inside the surface and is not mirrored: no pixel needs clipping, so
// runs go straight to the row. While a line's next skip byte lies far enough from the end of the
// data for the header and a short run after it, its bytes need no check; past that point the line
// goes on checked, so damaged data fails at the same point with the same pixels written as on
// the clipped path.
template <bool Compressed, bool Blended>
void draw_inside(const ShapeFrame& frame, Surface8& surface, std::int64_t left, std::int64_t top,
                 const std::uint8_t* blend) {
    constexpr std::int64_t short_run = 16;                 // longer literal runs are checked whole
    constexpr std::uint64_t reach = 2 + short_run;         // header bytes and a short run's pixels
    const std::uint8_t* data = frame.run_data.data();
    const std::uint64_t size = frame.run_data.size();
    const std::uint8_t* end = data + size;
    const std::uint64_t unchecked_end = size >= reach ? size - reach + 1 : 0;  // skip bytes read unchecked
    const std::int64_t width = frame.width;
    for (std::int32_t line = 0; line < frame.height; ++line) {
        std::uint8_t* row = surface.pixels.data() + (top + line) * surface.width + left;
        std::uint64_t position = frame.line_offsets[static_cast<std::size_t>(line)];
        std::int64_t column = 0;
        while (position < unchecked_end) {
            const std::uint8_t* p = data + position;
            column += p[0];
            if (column >= width) break;
            const std::uint8_t count_byte = p[1];
            const std::int64_t count = Compressed ? count_byte >> 1 : count_byte;
            std::int64_t n = count;
            if (column + count > width) [[unlikely]] n = width - column;  // pixels past the width are not drawn
            if (Compressed && (count_byte & 1)) {
                write_fill<Blended>(row + column, p[2], n, blend);
                position += 3;
            } else {
                if (n > short_run && end - (p + 2) < n) {
                    column -= p[0];  // the checked walk reads this run again
                    break;
                }
                write_literal<Blended>(row + column, p + 2, n, blend);
                position += 2 + static_cast<std::uint64_t>(count);
            }
            column += count;
        }
        draw_line_checked<Compressed, Blended>(row, frame.run_data, width, position, column, blend);
    }
}

bool lies_inside(const ShapeFrame& frame, const Surface8& surface, std::int64_t left, std::int64_t top) {
    return left >= 0 && top >= 0 && left + frame.width <= surface.width && top + frame.height <= surface.height;
}

}  // namespace

void ShapeFrame::draw(Surface8& surface, std::int32_t x, std::int32_t y, bool mirrored, const BlendData* blend) const {
    if (width <= 0) return;
    const std::uint8_t* table = blend ? blend->data() : nullptr;
    const std::int64_t left = std::int64_t{x} - x_offset;
    const std::int64_t top = std::int64_t{y} - y_offset;
    if (!mirrored && lies_inside(*this, surface, left, top)) {
        if (compressed) {
            if (table) draw_inside<true, true>(*this, surface, left, top, table);
            else draw_inside<true, false>(*this, surface, left, top, nullptr);
        } else {
            if (table) draw_inside<false, true>(*this, surface, left, top, table);
            else draw_inside<false, false>(*this, surface, left, top, nullptr);
        }
    } else if (mirrored) {
        if (table) draw_frame<true, true>(*this, surface, x, y, table);
        else draw_frame<true, false>(*this, surface, x, y, nullptr);
    } else {
        if (table) draw_frame<false, true>(*this, surface, x, y, table);
        else draw_frame<false, false>(*this, surface, x, y, nullptr);
    }
}

std::int32_t ShapeFrame::pixel_at(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || width <= 0 || x >= width || y >= height) return -1;
    LineRuns runs(*this, y);
    while (runs.skip()) {
        if (x < runs.column()) return -1;
        const Run run = runs.run();
        if (x < run.start + run.count)
            return run.solid ? run.colour : runs.literal_pixels(run, x - run.start + 1)[x - run.start];
        if (runs.ended()) return -1;
    }
    return -1;
}

}  // namespace halvrost
