#include "render/build_draw_list.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "render/collect_draw_items.h"
#include "render/depth_order.h"
#include "render/screen_overlaps.h"
#include "render/sort_keys.h"
#include "world/item.h"

namespace halvrost {

namespace {

using Index = std::uint32_t;

std::uint16_t item_id_of(const DrawItem& e) { return e.item->id; }

constexpr std::int64_t lowest_i32 = INT32_MIN;
constexpr std::int64_t lowest_sum = 2 * lowest_i32;

// Sorted by left edge, then id; entries equal in both (glass shards all have id 0) keep their
// collection order, so the result never depends on the sort's implementation.
std::vector<DrawItem> sort_by_left_edge(const std::vector<DrawItem>& entries) {
    std::vector<SortKey> keys;
    keys.reserve(entries.size());
    for (Index i = 0; i < entries.size(); ++i)
        keys.push_back({.high = ordered_key(entries[i].left, lowest_i32), .low = item_id_of(entries[i]), .index = i});
    std::vector<DrawItem> sorted;
    sorted.reserve(entries.size());
    for (const Index i : sort_indices(std::move(keys))) sorted.push_back(entries[i]);
    return sorted;
}

// Per entry, the entries to draw before it, in the order the sweep found them: a flat table of
// indices with each entry's run starting at first[i] and ending at first[i + 1].
struct BehindLists {
    std::vector<Index> first;
    std::vector<Index> indices;

    std::uint32_t size(Index i) const { return first[i + 1] - first[i]; }
    Index at(Index i, std::uint32_t k) const { return indices[first[i] + k]; }
};

// The depth test's verdict on each pair whose screen boxes overlap, as (front, behind) edges in
// the order the pairs come. With too many pairs to list, no edges: the start order alone.
BehindLists sweep(const std::vector<DrawItem>& sorted, RenderStats& stats) {
    const Index n = static_cast<Index>(sorted.size());
    BehindLists lists;
    lists.first.assign(n + 1, 0);
    const auto pairs = overlapping_pairs(sorted);
    if (!pairs) {
        stats.too_crowded = true;
        return lists;
    }
    std::vector<DepthBox> depths;
    depths.reserve(n);
    for (const DrawItem& e : sorted) depths.push_back(depth_box(e));

    std::vector<std::pair<Index, Index>> edges;
    for (const auto& [i, j] : *pairs) {
        const int r = compare_boxes(depths[i], depths[j]);
        if (r == depth::b_behind) edges.emplace_back(i, j);
        else if (r == depth::a_behind) edges.emplace_back(j, i);
    }

    for (const auto& edge : edges) ++lists.first[edge.first + 1];
    for (Index i = 0; i < n; ++i) lists.first[i + 1] += lists.first[i];
    lists.indices.resize(edges.size());
    std::vector<Index> fill(lists.first.begin(), lists.first.end() - 1);
    for (const auto& [front, behind] : edges) lists.indices[fill[front]++] = behind;
    return lists;
}

// Lowest first, flat entries before raised ones at one height, then nearest the far corner, then id.
std::vector<Index> start_order(const std::vector<DrawItem>& sorted) {
    std::vector<SortKey> keys;
    keys.reserve(sorted.size());
    for (Index i = 0; i < sorted.size(); ++i) {
        const DrawItem& e = sorted[i];
        const std::int64_t sum = std::int64_t{e.x2} + e.y2;
        keys.push_back({.high = ordered_key(e.z, lowest_i32) << 1 | (e.top_z != e.z ? 1u : 0u),
                        .low = ordered_key(sum, lowest_sum) << 16 | item_id_of(e),
                        .index = i});
    }
    return sort_indices(std::move(keys));
}

enum class Visit : std::uint8_t { unvisited, in_progress, done };

// Depth-first over the behind lists from each start in turn, emitting an entry once everything
// behind it is out. An explicit stack, so long chains of overlaps cannot exhaust the call stack.
std::vector<DrawItem> emit(const std::vector<DrawItem>& sorted, const BehindLists& behind,
                           const std::vector<Index>& starts, RenderStats& stats) {
    std::vector<Visit> state(sorted.size(), Visit::unvisited);
    std::vector<std::pair<Index, std::uint32_t>> stack;
    std::vector<DrawItem> out;
    out.reserve(sorted.size());
    for (const Index s : starts) {
        if (state[s] != Visit::unvisited) continue;
        state[s] = Visit::in_progress;
        stack.emplace_back(s, 0);
        while (!stack.empty()) {
            const auto [t, k] = stack.back();
            if (k == behind.size(t)) {
                state[t] = Visit::done;
                out.push_back(sorted[t]);
                stack.pop_back();
                continue;
            }
            stack.back().second = k + 1;
            const Index c = behind.at(t, k);
            if (state[c] == Visit::unvisited) {
                state[c] = Visit::in_progress;
                stack.emplace_back(c, 0);
            } else if (state[c] == Visit::in_progress) {
                // A cycle: t goes out without waiting for c.
                ++stats.cycles;
                if (stats.cycle_pairs.size() < max_cycle_pairs) stats.cycle_pairs.emplace_back(sorted[t].item, sorted[c].item);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<DrawItem> paint_order(const std::vector<DrawItem>& entries, RenderStats& stats) {
    const std::vector<DrawItem> sorted = sort_by_left_edge(entries);
    return emit(sorted, sweep(sorted, stats), start_order(sorted), stats);
}

std::vector<DrawItem> build_draw_list(const World& world, ShapeCache& cache, ViewOrigin origin, std::int32_t width,
                                      std::int32_t height, RenderStats* stats, const ViewExtras* extras) {
    RenderStats local;
    RenderStats& counts = stats ? *stats : local;
    counts = RenderStats{};
    const ViewWindow view{.origin = origin, .width = width, .height = height, .margin = 0};
    std::vector<DrawItem> entries = collect_world_items(world, cache, view, counts, extras);
    if (extras) append_extra_sprites(entries, extras->sprites, view);
    counts.entries = entries.size();
    std::vector<DrawItem> list = paint_order(entries, counts);
    counts.drawn = list.size();
    return list;
}

}  // namespace halvrost
