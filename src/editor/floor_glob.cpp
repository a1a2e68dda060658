/*
 * Picks the floor glob for a new map. choose_floor_glob counts how often each non-zero glob number
 * is placed by a glob-egg item of map_one, ranks those numbers, and asks floor_height about each
 * in turn. floor_height checks the glob's pieces against the type-flag table, then hands the first
 * piece's frame to mostly_bright. The first glob that qualifies wins; if none does, the result is
 * a default FloorGlob. The type_flags, shapes and palette pointers of FloorGlobSources are
 * dereferenced unchecked, so all three must be set before the call.
 */
#include "editor/floor_glob.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "render/shape_cache.h"

namespace halvrost::editor {

namespace {

constexpr std::int32_t height_step = 8;       // world units per footprint z step
constexpr std::int32_t max_floor_height = 8;  // one step
// Compared with footprint_x * footprint_y * 256 summed over all pieces, so the pieces' footprints
// must multiply to at least 1024 in total, for example one 32 x 32 piece; overlapping pieces each
// add their whole area.
constexpr std::int64_t cell_area = 262144;    // footprint x * y * 256 of a 512 x 512 cell
constexpr int bright_sum = 120;               // red + green + blue above this is bright
constexpr std::int32_t sample_step = 2;

// Looks at every second column of every second row, skips transparent (negative) samples, and
// wants bright samples to be more than half of the opaque ones: 10 opaque with 6 bright passes (10
// < 12), with 5 bright fails (10 < 10 is false); a frame with no opaque sample fails.
bool mostly_bright(const ShapeFrame& frame, const Palette& palette) {
    int opaque = 0;
    int bright = 0;
    for (std::int32_t y = 0; y < frame.height; y += sample_step)
        for (std::int32_t x = 0; x < frame.width; x += sample_step) {
            const std::int32_t colour = frame.pixel_at(x, y);
            if (colour < 0) continue;
            ++opaque;
            // Each palette entry is three bytes, red, green and blue, so entry n starts at byte
            // 3n.
            const auto c = static_cast<std::size_t>(colour) * 3;
            if (palette[c] + palette[c + 1] + palette[c + 2] > bright_sum) ++bright;
        }
    return opaque > 0 && opaque < 2 * bright;
}

// The floor height of a qualifying glob; none when it does not qualify.
std::optional<std::int32_t> floor_height(const std::vector<gen::GlobItem>& pieces, const FloorGlobSources& sources) {
    if (pieces.empty()) return std::nullopt;
    const std::vector<ShapeInfo>& flags = *sources.type_flags;
    std::int32_t height = 0;
    std::int64_t area = 0;
    for (const gen::GlobItem& piece : pieces) {
        // One piece that is raised, outside the table or not scenery rejects the whole glob.
        if (piece.z != 0 || piece.shape >= flags.size() || flags[piece.shape].family != family::scenery)
            return std::nullopt;
        const ShapeInfo& info = flags[piece.shape];
        // Height is the tallest piece, not a sum: footprint_z 1 gives 8 and passes, footprint_z 2
        // gives 16 and fails.
        height = std::max<std::int32_t>(height, info.footprint_z * height_step);
        area += std::int64_t{info.footprint_x} * info.footprint_y * 256;
    }
    if (height > max_floor_height || area < cell_area) return std::nullopt;
    // Only the first piece's frame decides brightness; the other pieces are never drawn here.
    const Shape* shape = sources.shapes->get(pieces.front().shape);
    const std::size_t frame = pieces.front().frame;
    // A missing shape, an out-of-range frame or a frame with no rows rejects the glob.
    if (shape == nullptr || frame >= shape->frames.size() || shape->frames[frame].height <= 0) return std::nullopt;
    if (!mostly_bright(shape->frames[frame], *sources.palette)) return std::nullopt;
    return height;
}

}  // namespace

FloorGlob choose_floor_glob(const std::vector<gen::MapItem>& map_one, const FloorGlobSources& sources) {
    std::map<std::uint16_t, int> uses;
    for (const gen::MapItem& item : map_one)
        if (item.shape < sources.type_flags->size() && (*sources.type_flags)[item.shape].family == family::glob_egg &&
            item.quality != 0)
            ++uses[item.quality];
    std::vector<std::pair<int, std::uint16_t>> candidates;
    for (const auto& [glob, count] : uses) candidates.emplace_back(count, glob);
    // Pairs are (count, glob), so uses {2: 7, 5: 3, 9: 3} are tried as glob 2, then 9, then 5.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());  // most uses, then higher glob
    for (const auto& [count, glob] : candidates)
        if (const auto height = floor_height(sources.glob_items(glob), sources)) return {glob, *height};
    // glob 0 tells the caller that no candidate qualified.
    return {};
}

}  // namespace halvrost::editor
