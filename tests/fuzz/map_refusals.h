#pragma once
// For the generator's fuzz targets: whether cutting a map into rooms must refuse it, worked out
// apart from the generator's code, so that a target accepts a refusal only for a map that meets
// its condition. GlobsTooLarge: the map's glob expansion passes most_expanded_items items or
// covers more than most_expanded_cells cells. MapTooWide: the expansion stays within those bounds
// and its items cover cells more than widest_map_cells apart one way.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "gen/game_data.h"
#include "gen/map_grids.h"
#include "gen/map_item.h"
#include "gen/similar_maps.h"

namespace halvrost::fuzz {

// The cells that items with a shape record cover: from an item's far corner (its place over the
// cell size) back over its footprint, at least one cell each way, cut at column and row 0; an item
// whose far corner lies before column or row 0 covers none.
struct Spread {
    std::int32_t first_column = std::numeric_limits<std::int32_t>::max();
    std::int32_t last_column = -1;
    std::int32_t first_row = std::numeric_limits<std::int32_t>::max();
    std::int32_t last_row = -1;

    void add(std::int32_t x, std::int32_t y, const ShapeInfo& info) {
        const std::int32_t column = x / editor::gen::cell_size;
        const std::int32_t row = y / editor::gen::cell_size;
        if (column < 0 || row < 0) return;
        first_column = std::min(first_column, std::max(0, column - std::max<std::int32_t>(info.footprint_x, 1) + 1));
        first_row = std::min(first_row, std::max(0, row - std::max<std::int32_t>(info.footprint_y, 1) + 1));
        last_column = std::max(last_column, column);
        last_row = std::max(last_row, row);
    }
    bool wider_than_world() const {
        return last_column - first_column >= editor::gen::widest_map_cells ||
               last_row - first_row >= editor::gen::widest_map_cells;
    }
};

// The spread of items as they lie, glob eggs included as themselves.
inline Spread spread_of(const std::vector<editor::gen::MapItem>& items, const editor::gen::GameData& game) {
    Spread spread;
    for (const editor::gen::MapItem& item : items)
        if (const ShapeInfo* info = game.info(item.shape)) spread.add(item.x, item.y, *info);
    return spread;
}

// What expand_globs gives for a map, worked out without making the items: each glob egg its
// glob's items (none for quality 0 or past the glob list), each at the egg's 512-unit chunk plus
// twice its offsets plus 1, and every other item itself; the cells their footprints cover (at
// least one each way), counted per item with a shape record; and their spread. The count stops at
// the first item past a bound.
struct Expansion {
    std::size_t items = 0;
    std::uint64_t cells = 0;
    Spread spread;

    bool within_bounds() const {
        return items <= editor::gen::most_expanded_items && cells <= editor::gen::most_expanded_cells;
    }
};

inline Expansion expansion_of(const editor::gen::GameData& game, const std::vector<editor::gen::MapItem>& items) {
    constexpr std::int32_t chunk = 512;
    Expansion expansion;
    const auto add = [&](std::int32_t x, std::int32_t y, std::uint16_t shape) {
        ++expansion.items;
        if (const ShapeInfo* info = game.info(shape)) {
            expansion.cells += std::uint64_t{std::max<std::uint8_t>(info->footprint_x, 1)} *
                               std::max<std::uint8_t>(info->footprint_y, 1);
            expansion.spread.add(x, y, *info);
        }
        return expansion.within_bounds();
    };
    for (const editor::gen::MapItem& item : items) {
        const ShapeInfo* info = game.info(item.shape);
        if (!info || info->family != family::glob_egg) {
            if (!add(item.x, item.y, item.shape)) break;
        } else if (item.quality != 0 && item.quality < game.globs.size()) {
            for (const editor::gen::GlobItem& glob_item : game.globs[item.quality])
                if (!add(item.x / chunk * chunk + glob_item.x * 2 + 1, item.y / chunk * chunk + glob_item.y * 2 + 1,
                         glob_item.shape))
                    return expansion;
        }
    }
    return expansion;
}

// Whether cutting the items into rooms must be refused, with GlobsTooLarge or MapTooWide.
inline bool must_refuse(const editor::gen::GameData& game, const std::vector<editor::gen::MapItem>& items) {
    const Expansion expansion = expansion_of(game, items);
    return !expansion.within_bounds() || expansion.spread.wider_than_world();
}

// The map a refusal's text names ("map N: ..."), or -1 when it names none of `game`'s maps.
inline std::int32_t refused_map(const editor::gen::GameData& game, std::string_view text) {
    constexpr std::string_view prefix = "map ";
    if (!text.starts_with(prefix)) return -1;
    std::int32_t map = -1;
    const char* const end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data() + prefix.size(), end, map);
    if (error != std::errc{} || !std::string_view(rest, end).starts_with(": ") || map < 0 ||
        static_cast<std::size_t>(map) >= game.maps.size())
        return -1;
    return map;
}

// Whether a refusal names a map of `game` that meets its condition.
inline bool refused_rightly(const editor::gen::GameData& game, const editor::gen::GlobsTooLarge& refusal) {
    const std::int32_t map = refused_map(game, refusal.what());
    return map >= 0 && !expansion_of(game, game.maps[map]).within_bounds();
}

inline bool refused_rightly(const editor::gen::GameData& game, const editor::gen::MapTooWide& refusal) {
    const std::int32_t map = refused_map(game, refusal.what());
    if (map < 0) return false;
    const Expansion expansion = expansion_of(game, game.maps[map]);
    return expansion.within_bounds() && expansion.spread.wider_than_world();
}

}  // namespace halvrost::fuzz
