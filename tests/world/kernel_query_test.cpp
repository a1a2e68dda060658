/*
 * Tests the kernel's lookups by item and process type over a fixed sample of six processes.
 * count_processes and find_process match the item exactly, and find_process also takes
 * process_type::any literally. kill_processes treats item 0 and process_type::any as matching
 * everything, acts on one modal level only and spares processes that run under the modal. Killing
 * sets result to 0, and terminate_all sets ending_all while end handlers run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "test_processes.h"
#include "world/kernel/process_types.h"

namespace halvrost {
namespace {

using testing::add_scripted;

// pid 1: item 0, type 240, level 1
// pid 2: item 7, type 240, level 1
// pid 3: item 7, type 515, level 1
// pid 4: item 7, type 240, level 1, runs under modal
// pid 5: item 7, type 240, ended
// pid 6: item 0, type 515, level 2
void add_sample_processes(Kernel& kernel) {
    add_scripted(kernel, 0, process_type::actor_anim);
    add_scripted(kernel, 7, process_type::actor_anim);
    add_scripted(kernel, 7, process_type::gravity);
    add_scripted(kernel, 7, process_type::actor_anim).runs_under_modal = true;
    add_scripted(kernel, 7, process_type::actor_anim).terminate(0);
    // Raising the modal level with pid 6 puts it on level 2 while the others stay on level 1.
    kernel.raise_modal_level(add_scripted(kernel, 0, process_type::gravity));
}

std::vector<std::uint16_t> live_pids(const Kernel& kernel) {
    std::vector<std::uint16_t> pids;
    for (const auto& process : kernel.processes()) {
        // Empty slots and terminated processes are skipped, so the ended pid 5 never appears.
        if (process && !process->terminated) pids.push_back(process->pid);
    }
    return pids;
}

class KernelQueries : public ::testing::Test {
protected:
    void SetUp() override { add_sample_processes(kernel); }
    Kernel kernel;
};

TEST_F(KernelQueries, CountMatchesTheItemExactly) {
    struct Case {
        std::uint16_t item, type;
        std::uint32_t count;
    };
    const Case cases[] = {
        {0, process_type::any, 2},  // only processes without an item
        {7, process_type::any, 3},
        {7, process_type::actor_anim, 2},
        {0, process_type::gravity, 1},
        {9, process_type::any, 0},
        {7, 0, 0},
    };
    for (const Case& c : cases) {
        // For example, item 7 with any type gives 3, from pids 2, 3 and 4; the ended pid 5 is not
        // counted.
        EXPECT_EQ(kernel.count_processes(c.item, c.type), c.count) << c.item << " " << c.type;
    }
}

TEST_F(KernelQueries, FindHasNoWildcards) {
    EXPECT_EQ(kernel.find_process(7, process_type::actor_anim), kernel.get_process(2));
    EXPECT_EQ(kernel.find_process(0, process_type::gravity), kernel.get_process(6));
    // No process has the type process_type::any, so asking for it finds nothing.
    EXPECT_EQ(kernel.find_process(7, process_type::any), nullptr);
    EXPECT_EQ(kernel.find_process(0, process_type::any), nullptr);
    EXPECT_EQ(kernel.find_process(8, process_type::actor_anim), nullptr);
}

TEST(KernelKill, SparesOtherLevelsAndModalRunners) {
    struct Case {
        std::uint16_t item, type;
        std::uint8_t level;
        std::vector<std::uint16_t> left;
    };
    const Case cases[] = {
        {0, process_type::any, 1, {4, 6}},  // item 0 matches any item
        {7, process_type::actor_anim, 1, {1, 3, 4, 6}},
        {7, process_type::any, 1, {1, 4, 6}},
        {0, process_type::gravity, 1, {1, 2, 4, 6}},
        {0, process_type::any, 2, {1, 2, 3, 4}},
        {0, process_type::any, 3, {1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh kernel because kills from an earlier case would remain.
        Kernel fresh;
        add_sample_processes(fresh);
        const std::size_t before = live_pids(fresh).size();
        // The return value is the number of processes that went. For item 7 with any type on level
        // 1, that is pids 2 and 3: pid 4 runs under the modal and pid 5 had already ended. This
        // leaves 1, 4 and 6.
        EXPECT_EQ(fresh.kill_processes(c.item, c.type, c.level), before - c.left.size());
        EXPECT_EQ(live_pids(fresh), c.left);
    }
}

TEST_F(KernelQueries, KilledProcessesEndWithResultZero) {
    kernel.get_process(2)->result = 9;
    EXPECT_EQ(kernel.kill_processes(7, process_type::actor_anim, 1), 1u);
    const Process& killed = *kernel.get_process(2);
    EXPECT_TRUE(killed.killed);
    EXPECT_EQ(killed.result, 0);
}

TEST_F(KernelQueries, TerminateAllLeavesOnlyModalRunners) {
    std::vector<bool> ending_all_seen;
    // Pids 1 and 6 record whether ending_all was set when their end handler ran.
    for (std::uint16_t pid : {1, 6}) {
        static_cast<testing::ScriptedProcess*>(kernel.get_process(pid))->on_end =
            [&](testing::ScriptedProcess&) { ending_all_seen.push_back(kernel.ending_all()); };
    }
    kernel.terminate_all();
    EXPECT_EQ(live_pids(kernel), std::vector<std::uint16_t>{4});
    EXPECT_EQ(ending_all_seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(kernel.ending_all());
    EXPECT_EQ(kernel.live_count(), 1u);
    EXPECT_EQ(kernel.level_live_count(1), 1u);
    EXPECT_EQ(kernel.level_live_count(2), 0u);
    // After a frame in which level 2 has no live process, the kernel reports level 1.
    kernel.run_frame();
    EXPECT_EQ(kernel.level(), 1);
}

}  // namespace
}  // namespace halvrost
