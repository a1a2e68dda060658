// Any bytes taken as a shape archive: the cache hands out only shapes whose every frame draws
// (plain, mirrored, through a blend table made of the same bytes) and picks without failing, and
// picking agrees with drawing on every pixel of a small frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "flex_failure.h"
#include "gamedata/flex_archive.h"
#include "gamedata/surface8.h"
#include "render/draw_items.h"
#include "render/projection.h"
#include "render/shape_cache.h"
#include "world/item.h"

namespace {

using namespace halvrost;

constexpr std::int64_t max_checked_area = 48 * 48;

// The input's bytes over and over: its table numbers are anything from 0 to 255.
BlendData blend_from(const Bytes& bytes) {
    BlendData blend{};
    for (std::size_t i = 0; i < blend.size() && !bytes.empty(); ++i) blend[i] = bytes[i % bytes.size()];
    return blend;
}

void draw_everywhere(const ShapeFrame& frame, const BlendData& blend) {
    Surface8 surface(12, 9, 5);
    for (const auto& [x, y] : {std::pair{0, 0}, {11, 8}, {6, 4}, {-30, 4}, {40, 4}, {6, -30}, {6, 40}, {-5000, -5000}})
        for (bool mirrored : {false, true})
            for (const BlendData* table : {static_cast<const BlendData*>(nullptr), &blend})
                frame.draw(surface, x, y, mirrored, table);
}

// Picks every pixel of the frame's box, plain and mirrored; for small frames also compares with
// what drawing sets.
void pick_everywhere(const ShapeFrame& frame) {
    const std::int64_t area = std::int64_t{frame.width} * frame.height;
    static const Item owner{};
    for (bool flipped : {false, true}) {
        const DrawItem entry = project_sprite({.owner = &owner, .frame = &frame, .flipped = flipped}, {-100, -100});
        const std::vector<DrawItem> list{entry};
        if (area > max_checked_area) {
            for (std::int32_t y : {entry.top, entry.bottom - 1})
                for (std::int32_t x : {entry.left, entry.right - 1}) (void)pick_draw_items(list, x, y);
            continue;
        }
        Surface8 a(256, 256, 0), b(256, 256, 1);
        draw_items(a, list, nullptr, {});
        draw_items(b, list, nullptr, {});
        for (std::int32_t y = entry.top; y < entry.bottom; ++y)
            for (std::int32_t x = entry.left; x < entry.right; ++x) {
                const bool hit = !pick_draw_items(list, x, y).empty();
                const bool inside = x >= 0 && y >= 0 && x < a.width && y < a.height;
                const std::size_t i = inside ? static_cast<std::size_t>(y * a.width + x) : 0;
                if (inside && hit != (a.pixels[i] == b.pixels[i])) std::abort();
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);
    const std::optional<FlexArchive> archive = fuzz::read_flex(bytes, "SHAPES.FLX");
    if (!archive) return 0;
    const BlendData blend = blend_from(bytes);
    for (const std::int32_t form : {shape_header_form::world, shape_header_form::screen}) {
        ShapeCache cache(*archive, form);
        for (std::size_t n = 0; n < std::min<std::size_t>(archive->count(), 0x10000); ++n) {
            const Shape* shape = cache.get(static_cast<std::uint16_t>(n));
            if (!shape) continue;
            if (cache.get(static_cast<std::uint16_t>(n)) != shape) std::abort();
            for (const ShapeFrame& frame : shape->frames) {
                draw_everywhere(frame, blend);
                pick_everywhere(frame);
            }
        }
    }
    return 0;
}
