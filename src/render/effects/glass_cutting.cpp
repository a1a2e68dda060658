/*
 * Cuts a pane picture into pieces in three passes. The opaque pixels are read in row order, one
 * seed is drawn for each cell that holds enough of them, and each pixel goes to its nearest seed
 * through a 2-d tree. Each group of pixels is then boxed, written as rows of the uncompressed line
 * form and appended as a GlassPiece. The piece's hot spot sits on the group's rounded centroid,
 * and its offset is taken from the source frame's hot spot. The seed draws depend only on the
 * shape number, so a given shape always cuts the same way.
 */
#include "render/effects/glass_cutting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "gamedata/shape_runs.h"
#include "render/effects/effect_random.h"

namespace halvrost {
namespace {

// Cell size in pixels: a 20 x 12 frame gives ceil(20/7) = 3 columns by ceil(12/5) = 3 rows, so at
// most 9 seeds.
inline constexpr std::int32_t cell_width = 7, cell_height = 5;
// A cell with fewer opaque pixels than this gets no seed, and its pixels go to seeds of other
// cells.
inline constexpr std::uint32_t min_cell_pixels = 3;
// A vertical gap counts 1.3 times a horizontal one, so a pixel prefers a seed beside it to one the
// same distance above or below.
inline constexpr double y_weight = 1.3;
inline constexpr std::uint32_t cutting_salt = 0x9E40940Eu;
// Largest count one byte of the line form holds.
inline constexpr std::int32_t max_run = 255;

struct Pixel {
    std::int32_t x = 0, y = 0;
    std::uint8_t colour = 0;
};

// Squared distance: only comparisons use it, so no square root is taken.
double weighted_distance(const Pixel& a, const Pixel& b) {
    const double dx = a.x - b.x;
    const double dy = y_weight * (a.y - b.y);
    return dx * dx + dy * dy;
}

// Nearest seed by the weighted distance, the earlier seed on a tie: a 2-d tree over the seeds.
class SeedTree {
public:
    // Keeps a reference to seeds, which must outlive the tree. order_ starts as 0..n-1 and is
    // rearranged in place into a balanced tree.
    explicit SeedTree(const std::vector<Pixel>& seeds) : seeds_(seeds), order_(seeds.size()) {
        std::iota(order_.begin(), order_.end(), 0u);
        build(0, order_.size(), 0);
    }

    std::uint32_t nearest(const Pixel& p) const {
        Best best;
        search(0, order_.size(), 0, p, best);
        return best.index;
    }

private:
    struct Best {
        double distance = INFINITY;
        std::uint32_t index = 0;
    };

    static std::int32_t coordinate(const Pixel& p, int axis) { return axis == 0 ? p.x : p.y; }

    // After nth_element on the current axis, each range's middle element is its node: elements
    // before it have coordinates no greater, those after none smaller. Both halves then recurse on
    // the other axis. A range of 0 or 1 elements needs no ordering.
    void build(std::size_t begin, std::size_t end, int axis) {
        if (end - begin <= 1) return;
        const std::size_t mid = begin + (end - begin) / 2;
        std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(begin), order_.begin() + static_cast<std::ptrdiff_t>(mid),
                         order_.begin() + static_cast<std::ptrdiff_t>(end), [&](std::uint32_t a, std::uint32_t b) {
                             return coordinate(seeds_[a], axis) < coordinate(seeds_[b], axis);
                         });
        build(begin, mid, 1 - axis);
        build(mid + 1, end, 1 - axis);
    }

    void search(std::size_t begin, std::size_t end, int axis, const Pixel& p, Best& best) const {
        if (begin >= end) return;
        const std::size_t mid = begin + (end - begin) / 2;
        const std::uint32_t seed = order_[mid];
        const double d = weighted_distance(p, seeds_[seed]);
        // A seed wins on a strictly smaller distance, or on an equal one with a lower index, so
        // the result matches a plain scan of the seeds in order.
        if (d < best.distance || (d == best.distance && seed < best.index)) best = {d, seed};
        // Weighted after the subtraction, as the distance is: weighting first rounds differently,
        // and a gap one ulp above an equal distance would prune the earlier seed of a tie.
        const double gap = coordinate(p, axis) - coordinate(seeds_[seed], axis);
        const double plane = axis == 0 ? gap : y_weight * gap;
        const bool low_first = plane < 0;
        // The side holding p is searched first, so best shrinks early and the far side is pruned
        // more often.
        search(low_first ? begin : mid + 1, low_first ? mid : end, 1 - axis, p, best);
        // The far side may still hold an equal distance with a lower index, so only a strictly
        // larger gap is pruned.
        if (plane * plane <= best.distance)
            search(low_first ? mid + 1 : begin, low_first ? end : mid, 1 - axis, p, best);
    }

    const std::vector<Pixel>& seeds_;
    std::vector<std::uint32_t> order_;
};

// The opaque pixels row by row, left to right, each line's runs walked once.
std::vector<Pixel> opaque_pixels(const ShapeFrame& frame) {
    std::vector<Pixel> pixels;
    if (frame.width <= 0) return pixels;  // lines of no width hold no runs to read
    for (std::int32_t y = 0; y < frame.height; ++y) {
        shape_runs::LineRuns runs(frame, y);
        while (runs.skip()) {
            const shape_runs::Run run = runs.run();
            // Runs reaching past the frame's width are clipped, so x stays below the width.
            const std::int64_t inside = std::min(run.start + run.count, std::int64_t{frame.width});
            // A literal run has one colour per pixel, read only up to the clipped length; a solid
            // run repeats run.colour.
            const std::uint8_t* literal = run.solid ? nullptr : runs.literal_pixels(run, inside - run.start);
            for (std::int64_t x = run.start; x < inside; ++x)
                pixels.push_back({static_cast<std::int32_t>(x), y, literal ? literal[x - run.start] : run.colour});
            if (runs.ended()) break;
        }
    }
    return pixels;
}

std::vector<Pixel> pick_seeds(std::uint16_t shape, const ShapeFrame& frame, const std::vector<Pixel>& pixels) {
    // Pixels go to cells by integer division: pixel (15, 6) in a 20-wide frame lands in cell 1 * 3
    // + 2 = 5. Each cell's indices come out ascending, because the pixels arrive row by row.
    const std::int32_t columns = (frame.width + cell_width - 1) / cell_width;
    const std::int32_t rows = (frame.height + cell_height - 1) / cell_height;
    std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(columns) * rows);
    for (std::uint32_t i = 0; i < pixels.size(); ++i)
        cells[static_cast<std::size_t>(pixels[i].y / cell_height) * columns + pixels[i].x / cell_width].push_back(i);
    // One draw per seeded cell, in cell order, so the pixel chosen in a cell depends on how many
    // cells before it were seeded.
    EffectRandom random(fmix32(shape + cutting_salt));
    std::vector<Pixel> seeds;
    for (const std::vector<std::uint32_t>& cell : cells) {
        if (cell.size() < min_cell_pixels) continue;
        // A random pixel of the cell becomes its seed. The cells do not overlap, so the seeds are
        // distinct pixels.
        seeds.push_back(pixels[cell[random.draw() % cell.size()]]);
    }
    // When no cell has three pixels, the whole frame becomes one piece around its first opaque
    // pixel; the caller has already returned on a frame with no opaque pixels.
    if (seeds.empty()) seeds.push_back(pixels.front());
    return seeds;
}

// One row of a piece in the uncompressed line form: transparent count, then opaque count and
// colours, until the row's width; counts above 255 are split by a zero count of the other kind.
void encode_row(const std::vector<std::int32_t>& row, std::vector<std::uint8_t>& out) {
    // row holds colours 0..255, or -1 for transparent. Example: [-1, -1, 5, 6] gives 2, 2, 5, 6,
    // 0, and a row of 300 transparent pixels gives 255, 0, 45.
    const std::int32_t width = static_cast<std::int32_t>(row.size());
    std::int32_t x = 0;
    bool ends_opaque = false;
    while (x < width) {
        std::int32_t clear = 0;
        while (x + clear < width && row[static_cast<std::size_t>(x + clear)] < 0) ++clear;
        // Each full 255 transparent pixels is followed by an opaque count of zero before the next
        // transparent count.
        for (; clear > max_run; clear -= max_run) {
            out.push_back(max_run);
            out.push_back(0);
        }
        out.push_back(static_cast<std::uint8_t>(clear));
        x += clear;
        ends_opaque = false;
        if (x >= width) break;
        std::int32_t solid = 0;
        while (x + solid < width && solid < max_run && row[static_cast<std::size_t>(x + solid)] >= 0) ++solid;
        out.push_back(static_cast<std::uint8_t>(solid));
        for (std::int32_t i = 0; i < solid; ++i) out.push_back(static_cast<std::uint8_t>(row[static_cast<std::size_t>(x + i)]));
        x += solid;
        ends_opaque = true;
    }
    // A row that ends on opaque pixels gets a closing transparent count of zero, so every row ends
    // on a transparent count, as a row ending on a transparent run already does.
    if (ends_opaque) out.push_back(0);
}

void make_piece(std::uint16_t shape, const ShapeFrame& source, const std::vector<Pixel>& pixels,
                std::deque<GlassPiece>& pieces) {
    // pixels must not be empty: the box starts at the first pixel and grows to hold them all.
    std::int32_t x0 = pixels[0].x, x1 = x0, y0 = pixels[0].y, y1 = y0;
    double sum_x = 0, sum_y = 0;
    for (const Pixel& p : pixels) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
        sum_x += p.x;
        sum_y += p.y;
    }
    const std::int32_t width = x1 - x0 + 1, height = y1 - y0 + 1;
    // The centroid is rounded with halves going away from zero and becomes the piece's hot spot
    // through the offsets below.
    const auto mean_x = static_cast<std::int32_t>(std::lround(sum_x / static_cast<double>(pixels.size())));
    const auto mean_y = static_cast<std::int32_t>(std::lround(sum_y / static_cast<double>(pixels.size())));
    // Every cell of the box starts transparent (-1) and only this group's pixels are painted, so
    // pixels of other pieces inside the box stay clear.
    std::vector<std::vector<std::int32_t>> rows(static_cast<std::size_t>(height),
                                                std::vector<std::int32_t>(static_cast<std::size_t>(width), -1));
    for (const Pixel& p : pixels) rows[static_cast<std::size_t>(p.y - y0)][static_cast<std::size_t>(p.x - x0)] = p.colour;

    GlassPiece& piece = pieces.emplace_back();
    piece.shape = shape;
    piece.pixel_count = static_cast<std::uint32_t>(pixels.size());
    piece.frame.width = width;
    piece.frame.height = height;
    piece.frame.x_offset = mean_x - x0;
    piece.frame.y_offset = mean_y - y0;
    for (const std::vector<std::int32_t>& row : rows) {
        // Each row's offset is the number of bytes written before it.
        piece.frame.line_offsets.push_back(static_cast<std::uint32_t>(piece.run_bytes.size()));
        encode_row(row, piece.run_bytes);
    }
    // The span is taken only after every row is written, since appending may move the vector's
    // storage. The deque element does not move on later emplace_back calls, which keeps this span
    // and the shards' piece pointers valid.
    piece.frame.run_data = ByteSpan(piece.run_bytes.data(), piece.run_bytes.size());
    // The piece's screen place relative to the pane's hot spot, turned into world units.
    // In 64 bits: a damaged frame may carry any hot spot.
    const std::int64_t dx = std::int64_t{mean_x} - source.x_offset, dy = std::int64_t{mean_y} - source.y_offset;
    // Example: a centroid 4 pixels right of the hot spot (dx 4, dy 0) gives offset (4, -4); one
    // pixel below it (dx 0, dy 1) gives (2, 2).
    piece.offset_x = static_cast<double>(2 * dy + dx);
    piece.offset_y = static_cast<double>(2 * dy - dx);
}

}  // namespace

void cut_window_frame(std::uint16_t shape, const ShapeFrame& frame, std::deque<GlassPiece>& pieces) {
    const std::vector<Pixel> pixels = opaque_pixels(frame);
    if (pixels.empty()) return;
    const std::vector<Pixel> seeds = pick_seeds(shape, frame, pixels);
    std::vector<std::vector<Pixel>> owned(seeds.size());
    // A single seed owns every pixel, so the tree is skipped.
    if (seeds.size() == 1) {
        owned[0] = pixels;
    } else {
        const SeedTree tree(seeds);
        // Pieces are appended in seed order, which is the row-major order of their cells.
        for (const Pixel& p : pixels) owned[tree.nearest(p)].push_back(p);
    }
    for (const std::vector<Pixel>& mine : owned)
        if (!mine.empty()) make_piece(shape, frame, mine, pieces);
}

}  // namespace halvrost
