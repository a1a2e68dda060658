#include "gen/similar_maps.h"

#include <algorithm>
#include <functional>
#include <span>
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

void append_glob(const MapItem& egg, const GameData& data, std::vector<MapItem>& out) {
    for (const GlobItem& item : glob_of(egg, data)) {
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

std::vector<MapItem> expand_globs(const std::vector<MapItem>& items, const GameData& data) {
    std::vector<MapItem> out;
    out.reserve(items.size());  // most items are no glob egg
    for (const MapItem& item : items) {
        const ShapeInfo* info = data.info(item.shape);
        if (info && info->family == family::glob_egg)
            append_glob(item, data, out);
        else
            out.push_back(item);
    }
    return out;
}

// The expanded map's tiles are counted where they stand, without making the expanded items: the
// shares need only their shapes.
MapHistogram map_histogram(const GameData& data, std::int32_t map) {
    MapHistogram shares;
    if (map < 0 || static_cast<std::size_t>(map) >= data.maps.size()) return shares;
    std::size_t counted = 0;
    const auto count = [&](std::uint16_t shape) {
        if (!is_tile(data, shape)) return;
        shares[shape] += 1;
        ++counted;
    };
    for (const MapItem& item : data.maps[static_cast<std::size_t>(map)]) {
        const ShapeInfo* info = data.info(item.shape);
        if (!info || info->family != family::glob_egg)
            count(item.shape);
        else
            for (const GlobItem& glob_item : glob_of(item, data)) count(glob_item.shape);
    }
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
