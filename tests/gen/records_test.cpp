/*
 * Tests the plain records the generator passes around: their defaults, and that copying a MapItem
 * tree (items nested in contents) or a whole GeneratedLevel is deep. It checks that a 65535-deep
 * chain can be copied and destroyed, and pins the outputs of the seeded random stream. It also
 * checks that random_below does not draw for bounds below 2, and that next_item_id starts at 1 and
 * never repeats across threads.
 */
#include "gen/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "gen/item_ids.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {
namespace {

MapItem item_with_shape(std::uint16_t shape) {
    MapItem item;
    item.shape = shape;
    return item;
}

TEST(Records, NewRecordsHaveTheirDefaults) {
    const Result result;
    EXPECT_EQ(result.storeys, 1);
    EXPECT_TRUE(result.items.empty() && result.rooms.empty() && result.passages.empty() && result.locks.empty());
    EXPECT_EQ(result.start_room, 0);
    const Passage passage;
    EXPECT_EQ(passage.lock, -1);
    EXPECT_EQ(passage.lift, -1);
    EXPECT_EQ(Guard{}.lowest_difficulty, 1);
    const MapItem item;
    EXPECT_EQ(item.id, 0);
    EXPECT_TRUE(item.contents.empty());
}

TEST(Records, CopiesOfTreesAreDeep) {
    MapItem source = item_with_shape(1);
    source.id = 77;
    source.contents.push_back(item_with_shape(2));
    source.contents[0].contents.push_back(item_with_shape(3));

    // Changing a grandchild of the copy must leave the source's grandchild unchanged.
    MapItem copy = source;
    EXPECT_EQ(copy.id, 77);
    copy.contents[0].contents[0].shape = 99;
    EXPECT_EQ(source.contents[0].contents[0].shape, 3);

    MapItem assigned;
    assigned.contents.push_back(item_with_shape(5));
    // Assignment replaces the contents the target already had rather than adding to them, so one
    // child remains.
    assigned = source;
    ASSERT_EQ(assigned.contents.size(), 1u);
    EXPECT_EQ(assigned.contents[0].contents[0].shape, 3);

    GeneratedLevel level;
    level.result.items.push_back(source);
    GeneratedLevel level_copy = level;
    level_copy.result.items[0].contents[0].contents[0].shape = 42;
    EXPECT_EQ(level.result.items[0].contents[0].contents[0].shape, 3);
}

// The copy of the vector and the destruction of both chains at the end of the test go through all
// 65535 nested levels.
TEST(Records, DeepChainsCopyAndDestroyWithoutRecursion) {
    constexpr int depth = 65535;
    std::vector<MapItem> chain(1);
    MapItem* deepest = &chain[0];
    for (int i = 0; i < depth; ++i)
        deepest = &deepest->contents.emplace_back(item_with_shape(static_cast<std::uint16_t>(i)));
    const std::vector<MapItem> copy = chain;
    const MapItem* walk = &copy[0];
    int levels = 0;
    while (!walk->contents.empty()) {
        walk = &walk->contents[0];
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // i runs from 0 to depth - 1, so the deepest item's shape is 65534.
    EXPECT_EQ(walk->shape, depth - 1);
}

// Fixed outputs for seeds 0 and 1 catch any change in the generator's sequence.
TEST(RandomStream, PinnedValues) {
    std::uint64_t zero = seed_random(0);
    EXPECT_EQ(zero, 0x9E3779BA1D81F5CEull);
    EXPECT_EQ(random_next(zero), 0xF24025EF937Dull);

    std::uint64_t below = seed_random(0);
    EXPECT_EQ(random_below(below, 100), 53);

    std::uint64_t one = seed_random(1);
    EXPECT_EQ(random_next(one), 0x3F0E36208C02ull);
}

// For a bound of 1, 0 or below, random_below returns 0 without advancing the state. A bound of 2
// does advance it.
TEST(RandomStream, BelowTwoDrawsNothing) {
    for (const std::int32_t n : {1, 0, -5}) {
        std::uint64_t state = seed_random(9);
        EXPECT_EQ(random_below(state, n), 0) << n;
        EXPECT_EQ(state, seed_random(9)) << n;
    }
    std::uint64_t state = seed_random(9);
    EXPECT_LT(random_below(state, 2), 2);
    EXPECT_NE(state, seed_random(9));
}

TEST(RandomStream, SameSeedSameSequenceAndBelowTakesTheLow32Bits) {
    std::uint64_t a = seed_random(4294967295u);
    std::uint64_t b = seed_random(4294967295u);
    for (int i = 0; i < 50; ++i) {
        // Advancing a copy reveals the next output without moving a, so the draw from a can be
        // compared with it. Its low 32 bits modulo the bound must be what random_below returns.
        std::uint64_t peek = a;
        const std::uint64_t output = random_next(peek);
        EXPECT_EQ(random_below(a, 1000003), static_cast<std::int32_t>(static_cast<std::uint32_t>(output) % 1000003u));
        EXPECT_EQ(random_next(b), output);
    }
}

// The counter is shared across the process, so the check runs in a child process. With the
// threadsafe style the child re-runs this test alone, and its ids begin at 1 whatever the parent
// drew before.
TEST(ItemIds, FirstIdIsOne) {
    // A fresh process, whatever other tests of this program drew before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(next_item_id() == 1 && next_item_id() == 2 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Two threads each draw 20000 ids. After sorting, no two neighbours are equal, which means no id
// was handed out twice, and the smallest id is above 0.
TEST(ItemIds, UniqueAcrossThreads) {
    constexpr int per_thread = 20000;
    std::vector<std::int32_t> first(per_thread), second(per_thread);
    const auto draw = [](std::vector<std::int32_t>& out) {
        for (auto& id : out) id = next_item_id();
    };
    std::thread t1(draw, std::ref(first));
    std::thread t2(draw, std::ref(second));
    t1.join();
    t2.join();
    std::vector<std::int32_t> all = first;
    all.insert(all.end(), second.begin(), second.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_GT(all.front(), 0);
}

}  // namespace
}  // namespace halvrost::editor::gen
