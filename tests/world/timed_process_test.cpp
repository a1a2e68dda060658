/*
 * Tests TimedProcess stepping and the kernel clock. A timed process's period is 1,000,000 /
 * frequency µs. advance adds the elapsed time to accumulated, and once a period has built up it
 * makes one run_timed call and takes one period off. advance_clock feeds the processes at the
 * current modal level, and run_frame runs only those that run in frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "test_processes.h"

namespace halvrost {
namespace {

using testing::add;
using testing::ScriptedTimed;
using Call = std::array<std::uint32_t, 3>;

TEST(TimedProcess, LongClockCallMakesOneCappedStep) {
    Kernel kernel;
    auto& timed = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    EXPECT_EQ(timed.period, 16'666u);
    kernel.advance_clock(100'000);
    // 100,000 µs exceeds the cap of two periods, 33,332, so there is one call and the backlog left
    // is 33,332 − 16,666.
    EXPECT_EQ(timed.timed_calls, (std::vector<Call>{{100'000, 33'332, 16'666}}));
    EXPECT_EQ(timed.accumulated, 16'666u);
}

TEST(TimedProcess, AdvanceKeepsTheBacklogWithinTwoPeriods) {
    struct Case {
        std::uint32_t accumulated, elapsed;
        std::size_t steps;
        std::uint32_t accumulated_after;
    };
    // Period 1,000 (1 kHz).
    const Case cases[] = {
        {0, 999, 0, 999},
        {0, 1'000, 1, 0},
        {600, 600, 1, 200},
        {0, 5'000, 1, 1'000},
        {1'500, 0, 1, 500},
        // Near the top of the 32-bit range the sum saturates instead of wrapping to a small value.
        {2'000, std::numeric_limits<std::uint32_t>::max(), 1, 1'000},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ScriptedTimed timed(1'000, false);
        timed.accumulated = cases[i].accumulated;
        timed.advance(cases[i].elapsed);
        EXPECT_EQ(timed.timed_calls.size(), cases[i].steps) << "case " << i;
        EXPECT_EQ(timed.accumulated, cases[i].accumulated_after) << "case " << i;
    }
}

TEST(TimedProcess, FrequencySetsThePeriod) {
    ScriptedTimed timed(45, false);
    EXPECT_EQ(timed.period, 22'222u);
    timed.accumulated = 500;
    // Frequency 0 gives period 0, clears the backlog and stops all steps.
    timed.set_frequency(0);
    EXPECT_EQ(timed.frequency, 0u);
    EXPECT_EQ(timed.period, 0u);
    EXPECT_EQ(timed.accumulated, 0u);
    timed.advance(1'000'000);
    EXPECT_TRUE(timed.timed_calls.empty());
}

TEST(TimedProcess, ReentrantAdvanceUsesTimeButMakesNoStep) {
    ScriptedTimed timed(1'000, false);
    timed.on_timed = [](ScriptedTimed& self) { self.advance(1'500); };
    // The inner advance adds 1,500 during the step and makes no call, yet takes a period: 0 +
    // 1,500 − 1,000 = 500.
    timed.advance(1'000);
    EXPECT_EQ(timed.timed_calls.size(), 1u);
    EXPECT_EQ(timed.accumulated, 500u) << "the period was taken although no step ran";
    EXPECT_FALSE(timed.in_tick);
}

TEST(TimedProcess, ClockStepsSleepingButNotSuspendedOrOtherLevels) {
    Kernel kernel;
    auto& below_modal = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    auto& under_modal = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    under_modal.runs_under_modal = true;
    // Processes added before the modal level is raised sit below it; of those, only the one
    // flagged runs_under_modal is stepped.
    kernel.raise_modal_level(add(kernel, std::make_unique<ScriptedTimed>(0, true)));
    auto& sleeping = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    auto& suspended = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    auto& waiting = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    sleeping.sleep(100);
    suspended.suspended = true;
    // The clock still steps sleeping and waiting processes, but not a suspended one.
    ASSERT_TRUE(waiting.wait_for(sleeping.pid, false));

    kernel.advance_clock(20'000);
    EXPECT_EQ(sleeping.timed_calls.size(), 1u);
    EXPECT_EQ(waiting.timed_calls.size(), 1u);
    EXPECT_EQ(under_modal.timed_calls.size(), 1u);
    EXPECT_TRUE(suspended.timed_calls.empty());
    EXPECT_TRUE(below_modal.timed_calls.empty());
}

TEST(TimedProcess, FramesRunOnlyThoseThatAskForIt) {
    Kernel kernel;
    auto& in_frames = add(kernel, std::make_unique<ScriptedTimed>(60, true));
    auto& clock_only = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    kernel.run_frame();
    EXPECT_EQ(in_frames.runs, 1);
    EXPECT_EQ(clock_only.runs, 0);
}

TEST(TimedProcess, EndingDuringAClockCallIsDeletedAtItsEnd) {
    Kernel kernel;
    auto& first = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    auto& second = add(kernel, std::make_unique<ScriptedTimed>(60, false));
    first.on_timed = [](ScriptedTimed& self) { self.terminate(0); };
    // The ended process can still be found for the rest of the clock pass and is deleted when
    // advance_clock returns; pid 1 is the first process added.
    second.on_timed = [&](ScriptedTimed&) { EXPECT_NE(kernel.get_process(1), nullptr); };
    kernel.advance_clock(16'667);
    EXPECT_EQ(second.timed_calls.size(), 1u);
    EXPECT_EQ(kernel.get_process(1), nullptr);
}

TEST(KernelClock, TicksAndRemainder) {
    Kernel kernel;
    kernel.advance_clock(16'667);
    EXPECT_EQ(kernel.tick(), 1u);
    EXPECT_EQ(kernel.remainder(), 20u);
    kernel.advance_clock(std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(kernel.tick(), 1u + 257'698u);
    EXPECT_EQ(kernel.remainder(), 37'720u);
}

}  // namespace
}  // namespace halvrost
