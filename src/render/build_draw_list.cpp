#include "render/build_draw_list.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "render/collect_draw_items.h"
#include "render/depth_order.h"
#include "world/item.h"

namespace halvrost {

namespace {

using Index = std::uint32_t;

std::uint16_t item_id_of(const DrawItem& e) { return e.item->id; }

// Sorted by left edge, then id; entries equal in both (glass shards all have id 0) keep their
// collection order, so the result never depends on the sort's implementation.
std::vector<DrawItem> sort_by_left_edge(std::vector<DrawItem> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::pair(a.left, item_id_of(a)) < std::pair(b.left, item_id_of(b));
    });
    return entries;
}

// Per entry, the entries to draw before it, in the order the sweep found them: a flat table of
// indices with each entry's run starting at first[i] and ending at first[i + 1].
struct BehindLists {
    std::vector<Index> first;
    std::vector<Index> indices;

    std::uint32_t size(Index i) const { return first[i + 1] - first[i]; }
    Index at(Index i, std::uint32_t k) const { return indices[first[i] + k]; }
};

// For each pair whose screen boxes overlap, the depth test's verdict as a (front, behind) edge.
// Entries starting at or right of an entry's right edge cannot overlap it, so the inner loop stops there.
BehindLists sweep(const std::vector<DrawItem>& sorted) {
    const Index n = static_cast<Index>(sorted.size());
    std::vector<DepthBox> boxes;
    boxes.reserve(n);
    for (const DrawItem& e : sorted) boxes.push_back(depth_box(e));

    std::vector<std::pair<Index, Index>> edges;
    for (Index i = 0; i < n; ++i) {
        const DrawItem& a = sorted[i];
        for (Index j = i + 1; j < n && sorted[j].left < a.right; ++j) {
            const DrawItem& b = sorted[j];
            if (!(a.left < b.right && a.top < b.bottom && b.top < a.bottom)) continue;
            const int r = compare_boxes(boxes[i], boxes[j]);
            if (r == depth::b_behind) edges.emplace_back(i, j);
            else if (r == depth::a_behind) edges.emplace_back(j, i);
        }
    }

    BehindLists lists;
    lists.first.assign(n + 1, 0);
    for (const auto& edge : edges) ++lists.first[edge.first + 1];
    for (Index i = 0; i < n; ++i) lists.first[i + 1] += lists.first[i];
    lists.indices.resize(edges.size());
    std::vector<Index> fill(lists.first.begin(), lists.first.end() - 1);
    for (const auto& [front, behind] : edges) lists.indices[fill[front]++] = behind;
    return lists;
}

// Lowest first, flat entries before raised ones at one height, then nearest the far corner, then id.
std::vector<Index> start_order(const std::vector<DrawItem>& sorted) {
    std::vector<Index> order(sorted.size());
    for (Index i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [&sorted](Index i) {
        const DrawItem& e = sorted[i];
        return std::tuple(e.z, e.top_z != e.z, std::int64_t{e.x2} + e.y2, item_id_of(e), i);
    };
    std::sort(order.begin(), order.end(), [&key](Index a, Index b) { return key(a) < key(b); });
    return order;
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

std::vector<DrawItem> paint_order(std::vector<DrawItem> entries, RenderStats& stats) {
    const std::vector<DrawItem> sorted = sort_by_left_edge(std::move(entries));
    return emit(sorted, sweep(sorted), start_order(sorted), stats);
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
    std::vector<DrawItem> list = paint_order(std::move(entries), counts);
    counts.drawn = list.size();
    return list;
}

}  // namespace halvrost
