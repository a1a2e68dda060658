#include "render/screen_overlaps.h"

#include <algorithm>

#include "render/depth_order.h"

namespace halvrost {

namespace {

using Index = std::uint32_t;

constexpr int first_band_shift = 6;  // bands of 64 rows, or more where that would make too many
constexpr std::int64_t max_bands = 4096;

// Horizontal bands over the rows the entries cover; each entry is listed, in index order, in every
// band from the one of its top row to the one of its bottom row (its top row alone when it has no
// rows). Two entries that overlap share a band.
class Bands {
public:
    explicit Bands(const std::vector<DrawItem>& entries) {
        std::int64_t low = entries.front().top, high = low;
        for (const DrawItem& e : entries) {
            low = std::min<std::int64_t>(low, e.top);
            high = std::max(high, last_row(e));
        }
        low_ = low;
        while (((high - low) >> shift_) >= max_bands) ++shift_;
        const std::size_t count = static_cast<std::size_t>(((high - low) >> shift_) + 1);
        first_.assign(count + 1, 0);
        for (const DrawItem& e : entries)
            for (std::int64_t b = band(e.top); b <= band(last_row(e)); ++b) ++first_[static_cast<std::size_t>(b) + 1];
        for (std::size_t b = 0; b < count; ++b) first_[b + 1] += first_[b];
        members_.resize(first_.back());
        std::vector<Index> fill(first_.begin(), first_.end() - 1);
        for (Index i = 0; i < entries.size(); ++i)
            for (std::int64_t b = band(entries[i].top); b <= band(last_row(entries[i])); ++b)
                members_[fill[static_cast<std::size_t>(b)]++] = i;
    }

    std::int64_t band(std::int64_t row) const { return (row - low_) >> shift_; }
    static std::int64_t last_row(const DrawItem& e) { return std::max<std::int64_t>(e.top, std::int64_t{e.bottom} - 1); }

    std::size_t count() const { return first_.size() - 1; }
    const Index* begin(std::int64_t b) const { return members_.data() + first_[static_cast<std::size_t>(b)]; }
    const Index* end(std::int64_t b) const { return members_.data() + first_[static_cast<std::size_t>(b) + 1]; }

private:
    std::int64_t low_ = 0;
    int shift_ = first_band_shift;
    std::vector<Index> first_;
    std::vector<Index> members_;
};

}  // namespace

std::optional<std::vector<std::pair<Index, Index>>> overlapping_pairs(const std::vector<DrawItem>& sorted,
                                                                     std::size_t max_pairs) {
    std::vector<std::pair<Index, Index>> pairs;
    if (sorted.empty()) return pairs;
    const Bands bands(sorted);
    // Per band, its first member after the current entry; entries come in index order, so each
    // only moves forward.
    std::vector<const Index*> after(bands.count());
    for (std::size_t b = 0; b < after.size(); ++b) after[b] = bands.begin(static_cast<std::int64_t>(b));
    std::vector<Index> candidates;
    for (Index i = 0; i < sorted.size(); ++i) {
        const DrawItem& a = sorted[i];
        const std::int64_t first = bands.band(a.top), last = bands.band(Bands::last_row(a));
        candidates.clear();
        for (std::int64_t b = first; b <= last; ++b) {
            const Index*& j = after[static_cast<std::size_t>(b)];
            while (j != bands.end(b) && *j <= i) ++j;
            // Band members ascend in index and so in left edge: the later ones that start left of
            // a's right edge.
            for (const Index* k = j; k != bands.end(b) && sorted[*k].left < a.right; ++k) candidates.push_back(*k);
        }
        if (first != last) {
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
        for (const Index j : candidates)
            if (screen_boxes_overlap(a, sorted[j])) {
                if (pairs.size() == max_pairs) return std::nullopt;
                pairs.emplace_back(i, j);
            }
    }
    return pairs;
}

}  // namespace halvrost
