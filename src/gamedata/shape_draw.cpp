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

}  // namespace

void ShapeFrame::draw(Surface8& surface, std::int32_t x, std::int32_t y, bool mirrored, const BlendData* blend) const {
    if (width <= 0) return;
    const std::uint8_t* table = blend ? blend->data() : nullptr;
    if (mirrored) {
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
