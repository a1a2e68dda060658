/*
 * Tests overlapping_pairs against a plain sweep over boxes sorted by left edge. Over 200 random
 * scenes both must give the same index pairs in the same order, including empty and very tall
 * boxes. Boxes far apart in y must still give a result, and a pair limit that is exceeded makes
 * the result absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "render/screen_overlaps.h"

namespace halvrost {
namespace {

// The sweep as first written: each entry against every later one that starts left of its right edge.
std::vector<std::pair<std::uint32_t, std::uint32_t>> plain_sweep(const std::vector<DrawItem>& sorted) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    // The inner loop may stop at the first later box that starts at or past this one's right edge,
    // because the list is sorted by left; strict comparisons mean touching edges and zero-size
    // boxes never pair.
    for (std::uint32_t i = 0; i < sorted.size(); ++i)
        for (std::uint32_t j = i + 1; j < sorted.size() && sorted[j].left < sorted[i].right; ++j) {
            const DrawItem &a = sorted[i], &b = sorted[j];
            if (a.left < b.right && a.top < b.bottom && b.top < a.bottom) pairs.emplace_back(i, j);
        }
    return pairs;
}

TEST(ScreenOverlaps, SamePairsInTheSameOrderAsThePlainSweep) {
    // The fixed seed makes every run build the same scenes.
    std::mt19937 random(4);
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<DrawItem> entries(random() % 120);
        for (DrawItem& e : entries) {
            e.left = static_cast<std::int32_t>(random() % 300) - 50;
            e.top = static_cast<std::int32_t>(random() % 300) - 50;
            // Empty, ordinary and very tall boxes.
            const int kind = static_cast<int>(random() % 8);
            // Kind 0 gives zero width, kind 1 zero height, kind 2 a height of 3000; other kinds
            // get sizes up to 59.
            e.right = e.left + (kind == 0 ? 0 : static_cast<std::int32_t>(random() % 60));
            e.bottom = e.top + (kind == 1 ? 0 : kind == 2 ? 3000 : static_cast<std::int32_t>(random() % 60));
        }
        // A stable sort keeps boxes with equal left edges in the order they were made, so both
        // functions see the same indexes.
        std::stable_sort(entries.begin(), entries.end(), [](const DrawItem& a, const DrawItem& b) { return a.left < b.left; });
        EXPECT_EQ(overlapping_pairs(entries), plain_sweep(entries)) << scene;
    }
    // Boxes far apart make more bands than allowed, which then widen.
    std::vector<DrawItem> far(2);
    far[0] = {.left = 0, .top = -2000000000, .right = 10, .bottom = -1999999990};
    far[1] = {.left = 5, .top = 2000000000, .right = 10, .bottom = 2000000010};
    EXPECT_TRUE(overlapping_pairs(far)->empty());
}

TEST(ScreenOverlaps, MorePairsThanAllowedGiveNone) {
    // Four equal boxes give 4 * 3 / 2 = 6 pairs: a limit of 6 returns them all, while a limit of 5
    // returns no result.
    const std::vector<DrawItem> stack(4, DrawItem{.left = 0, .top = 0, .right = 10, .bottom = 10});  // 6 pairs
    EXPECT_EQ(overlapping_pairs(stack, 6)->size(), 6u);
    EXPECT_FALSE(overlapping_pairs(stack, 5));
}

}  // namespace
}  // namespace halvrost
