// The tiles of a zone list, in rising order and each once, every rectangle that overlaps a queried
// part within the zone, and none farther from it than a tile: on random rectangles over zones of
// small and of wide tiles, with parts inside the zone, across its edges and of no size (a low
// bound one past the high one, which covers both bounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/random.h"
#include "world/physics/zone_tiles.h"

namespace halvrost::testing {
namespace {

std::int64_t around(std::uint32_t& state, std::int64_t middle, std::uint32_t reach) {
    return middle - reach + lcg_random(state, 2 * reach + 1);
}

SweepZone random_rect(std::uint32_t& state, std::int64_t middle, std::uint32_t reach, std::uint32_t size) {
    const std::int64_t x0 = around(state, middle, reach), y0 = around(state, middle, reach);
    return {x0, y0, x0 + lcg_random(state, size + 1), y0 + lcg_random(state, size + 1)};
}

bool overlap(const SweepZone& a, const SweepZone& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

SweepZone common(const SweepZone& a, const SweepZone& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

TEST(ZoneTiles, ListEveryOverlapInRisingOrder) {
    struct Case {
        std::string name;
        SweepZone zone;
        std::int64_t tile = 0;  // the width of its tiles
    };
    const std::vector<Case> cases{
        {"small tiles", {1000, 1100, 1223, 1300}, 32},
        {"wide tiles", {0, 200, 2500, 1900}, 128},
        {"a zone of one unit", {1000, 1000, 1000, 1000}, 32},
        {"an empty zone", {1000, 1000, 999, 1200}, 0},
    };
    std::uint32_t state = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SweepZone> rects;
        for (int i = 0; i < 150; ++i) rects.push_back(random_rect(state, 1100, 400, 80));
        ZoneTiles tiles(c.zone, rects.size());
        for (std::size_t i = 0; i < rects.size(); ++i) tiles.add(i, rects[i]);
        for (int query = 0; query < 300; ++query) {
            SweepZone part = random_rect(state, 1100, 300, 120);
            if (lcg_random(state, 4) == 0) part.x1 = part.x0 - 1;
            if (lcg_random(state, 4) == 0) part.y1 = part.y0 - 1;
            const SweepZone covered{std::min(part.x0, part.x1), std::min(part.y0, part.y1),
                                    std::max(part.x0, part.x1), std::max(part.y0, part.y1)};
            std::vector<std::size_t> listed;
            tiles.visit(part, [&](std::size_t index) { listed.push_back(index); });
            for (std::size_t k = 1; k < listed.size(); ++k) ASSERT_LT(listed[k - 1], listed[k]);
            const SweepZone near{covered.x0 - c.tile, covered.y0 - c.tile, covered.x1 + c.tile, covered.y1 + c.tile};
            for (const std::size_t index : listed) ASSERT_TRUE(overlap(rects[index], near)) << "rectangle " << index;
            const SweepZone inside = common(covered, c.zone);
            if (inside.x0 > inside.x1 || inside.y0 > inside.y1) continue;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                if (overlap(rects[i], inside)) {
                    ASSERT_TRUE(std::binary_search(listed.begin(), listed.end(), i)) << "rectangle " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace halvrost::testing
