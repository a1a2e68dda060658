/*
 * Tests LightingPool::run, which calls a job once for each index below a count. With zero workers
 * the caller runs every index itself. generation() counts runs, and a run of zero indices adds
 * nothing. A job's exception reaches the caller only after all indices have run, a run started
 * from inside a job throws logic_error, and destroying the pool ends its idle workers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lighting/lighting_pool.h"

namespace halvrost {
namespace {

TEST(LightingPool, WithoutWorkersTheCallerRunsEveryIndex) {
    LightingPool pool(0);
    EXPECT_EQ(pool.worker_count(), 0u);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> seen(50, 0);
    pool.run(seen.size(), [&](std::uint64_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++seen[i];
    });
    EXPECT_EQ(seen, std::vector<int>(50, 1));
}

TEST(LightingPool, ZeroCountPublishesNothing) {
    LightingPool pool(3);
    bool called = false;
    pool.run(0, [&](std::uint64_t) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(pool.generation(), 0u);
    pool.run(1, [](std::uint64_t) {});
    EXPECT_EQ(pool.generation(), 1u);
}

TEST(LightingPool, EveryIndexRunsExactlyOnceForEveryCount) {
    LightingPool pool(3);
    // Counts step by one up to 20, then go 61, 184, 553, 1660 and 4981, which covers both small
    // and uneven splits.
    for (std::uint64_t count = 1; count <= 10000; count = count < 20 ? count + 1 : count * 3 + 1) {
        std::vector<std::atomic<int>> hits(count);
        pool.run(count, [&](std::uint64_t i) { hits[i].fetch_add(1); });
        for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << "count " << count << " index " << i;
    }
    std::vector<std::atomic<int>> hits(10000);
    pool.run(hits.size(), [&](std::uint64_t i) { hits[i].fetch_add(1); });
    for (const auto& hit : hits) ASSERT_EQ(hit.load(), 1);
}

TEST(LightingPool, BackToBackRunsEachSeeOnlyTheirOwnJob) {
    LightingPool pool(4);
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    pool.run(100, [&](std::uint64_t) { first.fetch_add(1); });
    pool.run(200, [&](std::uint64_t) { second.fetch_add(1); });
    EXPECT_EQ(first.load(), 100);
    EXPECT_EQ(second.load(), 200);
    // Two published runs, so the generation advanced twice.
    EXPECT_EQ(pool.generation(), 2u);
}

TEST(LightingPool, DestructionEndsIdleWorkersPromptly) {
    const auto start = std::chrono::steady_clock::now();
    {
        LightingPool pool(8);
        pool.run(16, [](std::uint64_t) {});
    }
    // The generous bound only catches workers that never wake up to exit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(LightingPool, AJobsExceptionReachesTheCallerAfterAllIndices) {
    LightingPool pool(3);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.run(64,
                          [&](std::uint64_t i) {
                              ran.fetch_add(1);
                              if (i == 5) throw std::runtime_error("job failed");
                          }),
                 std::runtime_error);
    // The throw at index 5 does not stop the other 63 calls.
    EXPECT_EQ(ran.load(), 64);
    // The pool still works afterwards.
    std::atomic<int> again{0};
    pool.run(10, [&](std::uint64_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 10);
}

TEST(LightingPool, NestedRunIsRefused) {
    LightingPool pool(2);
    // The inner run starts from inside a job of the same pool.
    EXPECT_THROW(pool.run(4, [&](std::uint64_t) { pool.run(1, [](std::uint64_t) {}); }), std::logic_error);
}

}  // namespace
}  // namespace halvrost
