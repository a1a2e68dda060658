#pragma once
// The solids around a puddle sorted into square buckets of 64 world units, so that the floor test
// of a point looks only at the solids over it.

#include <cstdint>
#include <vector>

#include "render/effects/leak_records.h"

namespace halvrost::leak {

class SolidIndex {
public:
    // The list must outlive the index.
    explicit SolidIndex(const Solids& solids);

    // As floor_at over the whole list: a floor at `level` lies under the point (rounded to whole
    // units) and no wall of the level stands on it.
    bool floor_at(double x, double y, std::int32_t level) const;

private:
    static constexpr std::int32_t bucket_size = 64;
    // The bucket of a coordinate relative to the origin; may lie outside the table.
    static std::int64_t bucket_of(double v, std::int64_t origin);

    const Solids& solids_;
    std::int64_t origin_x_ = 0, origin_y_ = 0;
    std::int64_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> starts_;  // per bucket, then one past the last: ranges of members_
    std::vector<std::uint32_t> members_;
};

}  // namespace halvrost::leak
