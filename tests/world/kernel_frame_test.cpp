/*
 * Tests one kernel frame: which processes run, in what order, and what happens when processes are
 * added, killed or stopped during a frame. A frame walks processes by pid, so a process created
 * during the walk runs in that frame only if its pid lies ahead. Modal levels decide who runs:
 * opening a modal process raises the level, and processes made after that belong to it. Levels
 * above the current one also run, as do processes marked runs_under_modal. Clock advances turn
 * into ticks, and frame_ticks is the difference since the previous frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_processes.h"
#include "world/kernel/modal_process.h"

namespace halvrost {
namespace {

using testing::add_scripted;
using testing::ScriptedProcess;

TEST(KernelFrame, SkipsSleepingWaitingSuspendedAndEndedProcesses) {
    Kernel kernel;
    auto& plain = add_scripted(kernel);
    auto& sleeping = add_scripted(kernel);
    auto& waiting = add_scripted(kernel);
    auto& suspended = add_scripted(kernel);
    sleeping.sleep(10);
    // wait_for returns true when the wait is set up, here on plain's pid.
    ASSERT_TRUE(waiting.wait_for(plain.pid, false));
    suspended.suspended = true;

    kernel.run_frame();
    EXPECT_EQ(plain.runs, 1);
    EXPECT_EQ(sleeping.runs, 0);
    EXPECT_EQ(waiting.runs, 0);
    EXPECT_EQ(suspended.runs, 0);
}

TEST(KernelFrame, FrameTicksAreZeroOnTheFirstFrame) {
    Kernel kernel;
    // 100,000 clock units give tick 6. The first frame has no previous tick, so frame_ticks is 0.
    kernel.advance_clock(100'000);
    kernel.run_frame();
    EXPECT_EQ(kernel.tick(), 6u);
    EXPECT_EQ(kernel.frame_ticks(), 0u);
    EXPECT_TRUE(kernel.has_run());
    kernel.advance_clock(50'000);
    kernel.run_frame();
    // 50,000 more units bring the tick to 9, so this frame spans 9 - 6 = 3 ticks. A frame with no
    // clock advance spans 0.
    EXPECT_EQ(kernel.frame_ticks(), 3u);
    EXPECT_EQ(kernel.last_frame_tick(), 9u);
    kernel.run_frame();
    EXPECT_EQ(kernel.frame_ticks(), 0u);
}

TEST(KernelFrame, ModalLevelsChooseWhoRuns) {
    Kernel kernel;
    auto& normal = add_scripted(kernel);
    auto& under_modal = add_scripted(kernel);
    under_modal.runs_under_modal = true;
    auto& high = add_scripted(kernel);
    high.level = 30;
    auto& modal = testing::add(kernel, std::make_unique<ModalProcess>());
    // Raising the level moves the modal process to level 2.
    kernel.raise_modal_level(modal);
    auto& on_screen = add_scripted(kernel);
    EXPECT_EQ(kernel.level(), 2);
    EXPECT_EQ(modal.level, 2);
    EXPECT_EQ(on_screen.level, 2) << "processes made while a screen is open belong to it";
    // Level 2 holds the modal process and the one created after it.
    EXPECT_EQ(kernel.level_live_count(2), 2u);

    kernel.run_frame();
    // Level 1 processes are skipped unless marked runs_under_modal; the process at level 30 lies
    // above the current level and runs.
    EXPECT_EQ(normal.runs, 0);
    EXPECT_EQ(under_modal.runs, 1);
    EXPECT_EQ(high.runs, 1);
    EXPECT_EQ(on_screen.runs, 1);

    // Closing the screen: the level drops at the end of the next frame, once it is empty.
    modal.terminate(0);
    kernel.run_frame();
    EXPECT_EQ(kernel.level(), 2);
    on_screen.terminate(0);
    // With level 2 now empty, the level drops to 1 at the end of this frame. normal is still
    // skipped in this frame and runs only on the next.
    kernel.run_frame();
    EXPECT_EQ(kernel.level(), 1);
    EXPECT_EQ(normal.runs, 0);
    kernel.run_frame();
    EXPECT_EQ(normal.runs, 1);
}

TEST(KernelFrame, ModalLevelsStopAtThirtyOne) {
    Kernel kernel;
    auto& modal = add_scripted(kernel);
    // The same process is moved up through each level from 2 to 31.
    for (int i = 2; i <= 31; ++i) kernel.raise_modal_level(modal);
    EXPECT_EQ(kernel.level(), 31);
    EXPECT_EQ(kernel.level_live_count(31), 1u);
    EXPECT_DEBUG_DEATH(kernel.raise_modal_level(modal), "modal levels above 31");
    EXPECT_EQ(kernel.level(), 31);
    EXPECT_EQ(modal.level, 31);

    modal.terminate(0);
    // Levels 2 to 30 are empty, so lowering drops straight to 1.
    kernel.lower_modal_level();
    EXPECT_EQ(kernel.level(), 1);
}

TEST(KernelFrame, ProcessesAddedDuringAFrameRunWhenTheirPidIsHigher) {
    Kernel kernel;
    std::vector<std::string> log;
    auto& spawner = add_scripted(kernel);
    auto& doomed = add_scripted(kernel);
    doomed.on_run = [&](ScriptedProcess&) { log.push_back("doomed"); };
    spawner.on_run = [&](ScriptedProcess& self) {
        if (self.runs > 1) return;
        // pid 2 is freed only after doomed's slot, so doomed does not run and its pid can be
        // reused later.
        doomed.kill(0);  // frees pid 2 after this slot
        auto& late = add_scripted(kernel);  // pid 3
        late.on_run = [&](ScriptedProcess& added) {
            log.push_back("late");
            if (added.runs > 1) return;
            auto& reused = add_scripted(kernel);  // pid 2, behind the walk
            reused.on_run = [&](ScriptedProcess&) { log.push_back("reused"); };
            EXPECT_EQ(reused.pid, 2);
        };
    };

    // Frame 1: late has pid 3, ahead of the walk, and runs. reused got pid 2, behind the walk, and
    // waits. Frame 2 runs reused before late in pid order.
    kernel.run_frame();
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    kernel.run_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "reused", "late"}));
}

TEST(KernelFrame, ProcessEndingItselfIsDeletedAfterItsSlot) {
    Kernel kernel;
    auto& self_killer = add_scripted(kernel);
    auto& observer = add_scripted(kernel);
    bool seen_after_kill = false;
    self_killer.on_run = [&](ScriptedProcess& self) {
        self.kill(1);
        self.item = 77;  // still alive until run returns
        // After kill, the process is still found by pid until its run returns.
        seen_after_kill = kernel.get_process(self.pid) == &self;
    };
    // The observer runs after the self-killer's slot, by which time pid 1 has been deleted.
    observer.on_run = [&](ScriptedProcess&) { EXPECT_EQ(kernel.get_process(1), nullptr); };

    kernel.run_frame();
    EXPECT_TRUE(seen_after_kill);
    EXPECT_EQ(observer.runs, 1);
    EXPECT_EQ(kernel.processes().size(), 3u);
}

TEST(KernelFrame, StopEndsTheFrameAndIsClearedByTheNext) {
    Kernel kernel;
    auto& opener = add_scripted(kernel);
    auto& later = add_scripted(kernel);
    // stop is set only on the first run, so the first frame ends before later runs; in the second
    // frame opener sets it false and later runs.
    opener.on_run = [&](ScriptedProcess& self) { kernel.stop = self.runs == 1; };
    kernel.run_frame();
    EXPECT_TRUE(kernel.stop);
    EXPECT_EQ(later.runs, 0);
    kernel.run_frame();
    EXPECT_EQ(later.runs, 1);
}

}  // namespace
}  // namespace halvrost
