/*
 * Tests how the kernel hands out process ids. Slot 0 of its table holds no process and is the id a
 * refused add returns. Each new process gets the smallest free id. A terminated process keeps its
 * slot until delete_terminated sweeps it, and that sweep also drops free slots at the end of the
 * table.
 */
#include <gtest/gtest.h>

#include "test_processes.h"

namespace halvrost {
namespace {

using testing::add_scripted;

TEST(KernelPids, SmallestFreePidIsReusedAndSlotZeroStaysEmpty) {
    Kernel kernel;
    // A fresh kernel's table already has the empty slot 0, so its size is 1 with no process in it.
    ASSERT_EQ(kernel.processes().size(), 1u);
    EXPECT_EQ(kernel.get_process(0), nullptr);

    auto& first = add_scripted(kernel);
    EXPECT_EQ(first.pid, 1);
    EXPECT_EQ(first.kernel, &kernel);
    EXPECT_EQ(kernel.get_process(1), &first);
    const std::uint16_t second = add_scripted(kernel).pid;
    const std::uint16_t third = add_scripted(kernel).pid;
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(kernel.get_process(0), nullptr);
    EXPECT_EQ(kernel.get_process(4), nullptr);
    EXPECT_EQ(kernel.get_process(0xFFFF), nullptr);

    first.terminate(0);
    kernel.get_process(2)->terminate(0);
    EXPECT_NE(kernel.get_process(1), nullptr) << "kept until the next sweep";
    kernel.delete_terminated();
    EXPECT_EQ(kernel.get_process(1), nullptr);
    // After the sweep, ids 1 and 2 are free and 3 is still live, so the next three adds get 1, 2
    // and then 4.
    EXPECT_EQ(add_scripted(kernel).pid, 1);
    EXPECT_EQ(add_scripted(kernel).pid, 2);
    EXPECT_EQ(add_scripted(kernel).pid, 4);

    // Free slots at the end are dropped, slot 0 never.
    for (std::uint16_t pid = 1; pid <= 4; ++pid) kernel.get_process(pid)->kill(0);
    kernel.delete_terminated();
    EXPECT_EQ(kernel.processes().size(), 1u);
    EXPECT_EQ(add_scripted(kernel).pid, 1);
}

TEST(KernelPids, FullTableRefusesWithPidZero) {
    Kernel kernel;
    // These 0xFFFF adds fill every id from 1 to 0xFFFF, since id 0 is never given out.
    for (int i = 0; i < 0xFFFF; ++i) add_scripted(kernel);
    EXPECT_EQ(kernel.live_count(), 0xFFFFu);

    bool started = false;
    auto extra = std::make_unique<testing::ScriptedProcess>();
    extra->on_added = [&](testing::ScriptedProcess&) { started = true; };
    // With no free id the add returns 0 and the process's on_added hook never runs.
    EXPECT_EQ(kernel.add_process(std::move(extra)), 0);
    EXPECT_FALSE(started);
    EXPECT_EQ(kernel.live_count(), 0xFFFFu);
    EXPECT_EQ(kernel.get_process(0), nullptr);

    // Freeing id 300 in the middle of a full table makes it the smallest free id.
    kernel.get_process(300)->terminate(0);
    kernel.delete_terminated();
    EXPECT_EQ(add_scripted(kernel).pid, 300);
    EXPECT_EQ(kernel.add_process(nullptr), 0);
}

TEST(KernelPids, ProcessEndedBeforeItWasAddedIsSweptAway) {
    Kernel kernel;
    auto ended = std::make_unique<testing::ScriptedProcess>();
    ended->terminate(4);
    auto& kept = testing::add(kernel, std::move(ended));
    EXPECT_EQ(kept.pid, 1);
    // A process terminated before it was added still gets id 1, but it counts toward neither the
    // live count nor its level's count.
    EXPECT_EQ(kernel.live_count(), 0u);
    EXPECT_EQ(kernel.level_live_count(1), 0u);
    kernel.run_frame();
    EXPECT_EQ(kernel.get_process(1), nullptr);
}

TEST(KernelPids, DestroyingTheKernelDestroysProcessesWithoutEndingThem) {
    int ends = 0;
    {
        Kernel kernel;
        add_scripted(kernel).on_end = [&](testing::ScriptedProcess&) { ++ends; };
    }
    EXPECT_EQ(ends, 0) << "what processes end for may be gone when the kernel goes";
}

}  // namespace
}  // namespace halvrost
