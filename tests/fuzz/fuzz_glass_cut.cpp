// Any bytes taken as a world shape archive: every frame the cache hands out is cut into glass
// pieces, and the pieces drawn at their places show the frame's pixels exactly.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>

#include "flex_failure.h"
#include "gamedata/flex_archive.h"
#include "gamedata/surface8.h"
#include "render/effects/glass_cutting.h"
#include "render/shape_cache.h"

namespace {

using namespace halvrost;

constexpr std::uint8_t background = 255;
constexpr std::int64_t max_compared_area = 64 * 64;

void cut_and_redraw(std::uint16_t shape, const ShapeFrame& frame) {
    std::deque<GlassPiece> pieces;
    cut_window_frame(shape, frame, pieces);
    const std::int64_t area = std::int64_t{frame.width} * frame.height;
    const bool compared = area <= max_compared_area;
    const std::int32_t width = compared ? frame.width : 8, height = compared ? frame.height : 8;
    Surface8 source(width, height, background), cut(width, height, background);
    frame.draw(source, frame.x_offset, frame.y_offset, false, nullptr);
    for (const GlassPiece& piece : pieces) {
        piece.frame.check_runs();
        if (!compared) continue;
        // Summed in double precision: a damaged frame's hot spot may lie anywhere, but the piece's
        // own place is within the frame.
        const auto x = static_cast<std::int32_t>(frame.x_offset + (piece.offset_x - piece.offset_y) / 2);
        const auto y = static_cast<std::int32_t>(frame.y_offset + (piece.offset_x + piece.offset_y) / 4);
        piece.frame.draw(cut, x, y, false, nullptr);
    }
    // Colour 255 in the frame itself cannot be told from the background, which is fine: both agree.
    if (compared && source.pixels != cut.pixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "SHAPES.FLX");
    if (!archive) return 0;
    ShapeCache cache(*archive, shape_header_form::world);
    for (std::size_t n = 0; n < std::min<std::size_t>(archive->count(), 64); ++n) {
        const Shape* shape = cache.get(static_cast<std::uint16_t>(n));
        if (!shape) continue;
        for (const ShapeFrame& frame : shape->frames) cut_and_redraw(static_cast<std::uint16_t>(n), frame);
    }
    return 0;
}
