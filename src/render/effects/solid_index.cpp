/*
 * Builds a grid of buckets over the bounding box of all solids, counting-sort style: one pass
 * counts each solid in every bucket it covers, a prefix sum turns the counts into starts, and a
 * second pass fills members_. floor_at then tests only the solids listed in the bucket under the
 * point.
 */
#include "render/effects/solid_index.h"

#include <algorithm>
#include <cmath>

#include "render/effects/leak_puddle.h"

namespace halvrost::leak {

std::int64_t SolidIndex::bucket_of(double v, std::int64_t origin) {
    // Floor, not truncation, so v = -1 falls in bucket -1 rather than 0.
    return static_cast<std::int64_t>(std::floor(v / bucket_size)) - origin;
}

SolidIndex::SolidIndex(const Solids& solids) : solids_(solids) {
    // With no solids columns_ and rows_ stay 0, so floor_at returns false at its bounds check
    // before it touches starts_.
    if (solids.empty()) return;
    std::int32_t x0 = solids[0].x_min, y0 = solids[0].y_min, x1 = solids[0].x_max, y1 = solids[0].y_max;
    for (const Solid& s : solids) {
        x0 = std::min(x0, s.x_min);
        y0 = std::min(y0, s.y_min);
        x1 = std::max(x1, s.x_max);
        y1 = std::max(y1, s.y_max);
    }
    origin_x_ = bucket_of(x0, 0);
    origin_y_ = bucket_of(y0, 0);
    columns_ = bucket_of(x1, origin_x_) + 1;
    rows_ = bucket_of(y1, origin_y_) + 1;
    const auto buckets = static_cast<std::size_t>(columns_ * rows_);
    // One extra slot shifts each count up by one; after the prefix sum, counts[b] is where bucket
    // b starts.
    std::vector<std::uint32_t> counts(buckets + 1, 0);
    const auto each_bucket = [&](const Solid& s, auto&& visit) {
        for (std::int64_t row = bucket_of(s.y_min, origin_y_); row <= bucket_of(s.y_max, origin_y_); ++row)
            for (std::int64_t col = bucket_of(s.x_min, origin_x_); col <= bucket_of(s.x_max, origin_x_); ++col)
                visit(static_cast<std::size_t>(row * columns_ + col));
    };
    for (const Solid& s : solids) each_bucket(s, [&](std::size_t b) { ++counts[b + 1]; });
    for (std::size_t b = 0; b < buckets; ++b) counts[b + 1] += counts[b];
    // Copied before the fill pass moves counts forward; once filling ends, counts[b] equals
    // starts_[b + 1].
    starts_ = counts;
    members_.resize(counts[buckets]);
    for (std::uint32_t i = 0; i < solids.size(); ++i)
        each_bucket(solids[i], [&](std::size_t b) { members_[counts[b]++] = i; });
}

bool SolidIndex::floor_at(double x, double y, std::int32_t level) const {
    const double xi = std::round(x);
    // Rounds once so the bucket lookup and the box test use the same point.
    const double yi = std::round(y);
    const std::int64_t col = bucket_of(xi, origin_x_);
    const std::int64_t row = bucket_of(yi, origin_y_);
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return false;
    const auto b = static_cast<std::size_t>(row * columns_ + col);
    bool found = false;
    for (std::uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) {
        const Solid& s = solids_[members_[k]];
        // A bucket lists every solid that touches it, so the exact box test is still needed.
        if (xi < s.x_min || xi > s.x_max || yi < s.y_min || yi > s.y_max) continue;
        // Any wall over the point wins over a floor, whatever order the solids come in.
        if (is_wall(s, level)) return false;
        if (is_floor(s, level)) found = true;
    }
    return found;
}

}  // namespace halvrost::leak
