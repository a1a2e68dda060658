#include "gen/grown_cells.h"

#include <cstddef>

namespace halvrost::editor::gen {

namespace {

// One pass of a window of `span` cells along `count` lines of `length` cells each, reading and
// writing the lines' cells `step` elements apart and lines `line_step` apart. Output cell j of a
// line covers input cells j - span + 1 to j when growing (any set), j to j + span - 1 when
// shrinking (all set); `out_length` cells are written per line.
struct WindowPass {
    std::size_t count, length, out_length, in_step, in_line, out_step, out_line, span;
};

void grow_lines(const std::uint8_t* in, std::uint8_t* out, const WindowPass& p) {
    for (std::size_t line = 0; line < p.count; ++line) {
        const std::uint8_t* cells = in + line * p.in_line;
        std::uint8_t* grown = out + line * p.out_line;
        std::size_t next_unseen = p.span;  // how far back, in cells, the last set cell lies; >= span: none
        for (std::size_t j = 0; j < p.out_length; ++j) {
            next_unseen = j < p.length && cells[j * p.in_step] ? 0 : next_unseen + 1;
            grown[j * p.out_step] = next_unseen < p.span ? 1 : 0;
        }
    }
}

void shrink_lines(const std::uint8_t* in, std::uint8_t* out, const WindowPass& p) {
    for (std::size_t line = 0; line < p.count; ++line) {
        const std::uint8_t* cells = in + line * p.in_line;
        std::uint8_t* whole = out + line * p.out_line;
        std::size_t run = 0;  // set cells in a row up to the window's last cell
        for (std::size_t k = 0; k < p.length; ++k) {
            run = cells[k * p.in_step] ? run + 1 : 0;
            if (k + 1 >= p.span) whole[(k + 1 - p.span) * p.out_step] = run >= p.span ? 1 : 0;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> grown_by(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height,
                                   std::int32_t radius) {
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t span = 2 * static_cast<std::size_t>(radius) + 1, gw = w + span - 1, gh = h + span - 1;
    std::vector<std::uint8_t> across(gw * h), grown(gw * gh);
    grow_lines(mask.data(), across.data(), {h, w, gw, 1, w, 1, gw, span});
    grow_lines(across.data(), grown.data(), {gw, h, gh, gw, 1, gw, 1, span});
    return grown;
}

std::vector<std::uint8_t> whole_squares(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height,
                                        std::int32_t radius) {
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t span = 2 * static_cast<std::size_t>(radius) + 1, sw = w + 1 - span, sh = h + 1 - span;
    std::vector<std::uint8_t> across(sw * h), whole(sw * sh);
    shrink_lines(mask.data(), across.data(), {h, w, sw, 1, w, 1, sw, span});
    shrink_lines(across.data(), whole.data(), {sw, h, sh, sw, 1, sw, 1, span});
    return whole;
}

}  // namespace halvrost::editor::gen
