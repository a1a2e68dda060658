#include "gen/similar_maps.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "gen/game_data.h"
#include "gen/glob_items.h"
#include "gen/piece.h"

namespace halvrost::editor::gen {

namespace {

// The items of the egg's glob: none for quality 0 or past the glob list.
std::span<const GlobItem> glob_of(const MapItem& egg, const GameData& data) {
    if (egg.quality == 0 || egg.quality >= data.globs.size()) return {};
    return data.globs[egg.quality];
}

void append_glob(const MapItem& egg, std::span<const GlobItem> glob, std::vector<MapItem>& out) {
    for (const GlobItem& item : glob) {
        const Point3 at = glob_item_position(egg, item);
        MapItem placed;
        placed.x = at[0];
        placed.y = at[1];
        placed.z = at[2];
        placed.shape = item.shape;
        placed.frame = item.frame;
        out.push_back(std::move(placed));
    }
}

// The cells an item of the shape covers in the map's grids: its footprint, at least one cell each
// way; none without a shape record.
std::uint64_t cells_covered(const GameData& data, std::uint16_t shape) {
    const ShapeInfo* info = data.info(shape);
    if (!info) return 0;
    return std::uint64_t{std::max<std::uint8_t>(info->footprint_x, 1)} * std::max<std::uint8_t>(info->footprint_y, 1);
}

bool is_tile(const GameData& data, std::uint16_t shape) {
    const ShapeInfo* info = data.info(shape);
    return info && (is_floor_piece(*info) || wall_kind(*info)) && !is_black_class(data.class_name(shape));
}

// The sum over shared shapes of the smaller share, in ascending shape order.
double intersection(const MapHistogram& a, const MapHistogram& b) {
    double sum = 0;
    for (const auto& [shape, share] : a)
        if (const auto other = b.find(shape); other != b.end()) sum += std::min(share, other->second);
    return sum;
}

}  // namespace

GlobsTooLarge::GlobsTooLarge(std::int32_t map, Bound bound)
    : std::runtime_error(
          "map " + std::to_string(map) +
          (bound == Bound::items
               ? ": its globs expand to more than " + std::to_string(most_expanded_items) + " items"
               : ": its items and globs cover more than " + std::to_string(most_expanded_cells) + " cells")) {}

std::vector<MapItem> expand_globs(const std::vector<MapItem>& items, const GameData& data, std::int32_t map) {
    std::vector<MapItem> out;
    out.reserve(std::min(items.size(), most_expanded_items));  // most items are no glob egg
    std::uint64_t covered = 0;
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        const bool egg = info && info->family == family::glob_egg;
        const std::span<const GlobItem> glob = egg ? glob_of(item, data) : std::span<const GlobItem>{};
        std::uint64_t cells = egg ? 0 : cells_covered(data, item.shape);
        for (const GlobItem& glob_item : glob) cells += cells_covered(data, glob_item.shape);
        if ((egg ? glob.size() : 1) > most_expanded_items - out.size())
            throw GlobsTooLarge(map, GlobsTooLarge::Bound::items);
        if (cells > most_expanded_cells - covered) throw GlobsTooLarge(map, GlobsTooLarge::Bound::cells);
        covered += cells;
        if (egg)
            append_glob(item, glob, out);
        else
            out.push_back(item);
    }
    return out;
}

// The expanded map's tiles are counted without making the expanded items, the shares needing only
// their shapes, and each glob once for all its eggs: a map of thousands of eggs of a large glob,
// which room cutting refuses, still weighs in every other map's comparison.
MapHistogram map_histogram(const GameData& data, std::int32_t map) {
    MapHistogram shares;
    if (map < 0 || static_cast<std::size_t>(map) >= data.maps.size()) return shares;
    std::size_t counted = 0;
    const auto count = [&](std::uint16_t shape, std::size_t times) {
        if (!is_tile(data, shape)) return;
        shares[shape] += static_cast<double>(times);
        counted += times;
    };
    std::map<std::uint16_t, std::size_t> eggs;  // per glob number, the eggs that place it
    for (const MapItem& item : data.maps[static_cast<std::size_t>(map)]) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info || info->family != family::glob_egg)
            count(item.shape, 1);
        else if (!glob_of(item, data).empty())
            ++eggs[item.quality];
    }
    for (const auto& [glob, times] : eggs)
        for (const GlobItem& glob_item : data.globs[glob]) count(glob_item.shape, times);
    for (auto& [shape, share] : shares) share /= static_cast<double>(counted);
    return shares;
}

std::vector<std::int32_t> similar_maps(const GameData& data, std::int32_t source) {
    std::vector<std::optional<MapHistogram>> kept;
    return similar_maps(data, source, kept);
}

std::vector<std::int32_t> similar_maps(const GameData& data, std::int32_t source,
                                       std::vector<std::optional<MapHistogram>>& kept) {
    const auto last = std::min<std::int64_t>(static_cast<std::int64_t>(data.maps.size()), similar_map_limit);
    // The source may lie outside the maps offered: its histogram is then empty and not kept.
    const bool offered = source >= 0 && source < last;
    kept.resize(static_cast<std::size_t>(std::max<std::int64_t>(last, 0)));
    const auto histogram = [&](std::int32_t map) -> const MapHistogram& {
        std::optional<MapHistogram>& slot = kept[static_cast<std::size_t>(map)];
        if (!slot) slot = map_histogram(data, map);
        return *slot;
    };
    const MapHistogram outside = offered ? MapHistogram{} : map_histogram(data, source);
    const MapHistogram& wanted = offered ? histogram(source) : outside;
    std::vector<std::pair<double, std::int32_t>> candidates;
    for (std::int32_t i = 1; i < last; ++i) {
        if (i == source) continue;
        const double s = intersection(wanted, histogram(i));
        if (s >= similar_threshold) candidates.emplace_back(s, i);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    std::vector<std::int32_t> result{source};
    for (const auto& [s, map] : candidates) {
        if (result.size() == similar_result_size) break;
        result.push_back(map);
    }
    return result;
}

}  // namespace halvrost::editor::gen
