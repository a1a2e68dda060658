/*
 * Tests how kernel processes wait on one another, using ScriptedProcess instances added with
 * add_scripted. wait_for and add_wait append terms to the waiter's waits and record the waiter's
 * pid in the awaited process's waiters. Ending a process with terminate or kill passes on its
 * result and resolves those terms. run_frame then runs each process whose waits are met and that
 * is not asleep, and counts each run in runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_processes.h"

namespace halvrost {
namespace {

using testing::add_scripted;

TEST(ProcessWaits, TwoWaitsResumeAfterBothWithTheLastResult) {
    Kernel kernel;
    auto& waiter = add_scripted(kernel);
    auto& first = add_scripted(kernel);
    auto& second = add_scripted(kernel);
    // Two waits give two pending terms followed by one {all, 0} term, so the waiter needs both to
    // end.
    ASSERT_TRUE(waiter.wait_for(first.pid, false));
    ASSERT_TRUE(waiter.wait_for(second.pid, false));
    EXPECT_EQ(waiter.waits, (std::vector<WaitTerm>{{wait_kind::pending, first.pid},
                                                   {wait_kind::pending, second.pid},
                                                   {wait_kind::all, 0}}));
    EXPECT_EQ(first.waiters, std::vector<std::uint16_t>{waiter.pid});

    kernel.run_frame();
    EXPECT_EQ(waiter.runs, 0);

    // The kill result -7 is stored as an unsigned 32-bit value, and the killed flag is set. The
    // waiter stays blocked because the first term is still pending.
    second.kill(-7);
    EXPECT_EQ(waiter.awaited_result, static_cast<std::uint32_t>(-7));
    EXPECT_TRUE(waiter.awaited_killed);
    kernel.run_frame();
    EXPECT_EQ(waiter.runs, 0) << "still waiting for the first";

    // The last process to end supplies the result, 42, and clears the killed flag. The whole waits
    // list empties once the condition is met.
    first.terminate(42);
    EXPECT_TRUE(waiter.waits.empty());
    EXPECT_EQ(waiter.awaited_result, 42u);
    EXPECT_FALSE(waiter.awaited_killed);
    kernel.run_frame();
    EXPECT_EQ(waiter.runs, 1);
}

TEST(ProcessWaits, AbsentEndedOrOwnPidIsRefused) {
    Kernel kernel;
    auto& waiter = add_scripted(kernel);
    auto& other = add_scripted(kernel);
    auto& ended = add_scripted(kernel);
    ASSERT_TRUE(waiter.wait_for(other.pid, false));
    ended.terminate(0);
    const auto before = waiter.waits;

    // Refused are pid 0, a pid no process holds, 0xFFFF, a process that has ended and the waiter's
    // own pid. Both calls refuse them and leave waits unchanged.
    for (const std::uint16_t pid : {std::uint16_t{0}, std::uint16_t{9}, std::uint16_t{0xFFFF},
                                    ended.pid, waiter.pid}) {
        EXPECT_FALSE(waiter.wait_for(pid, true)) << pid;
        EXPECT_FALSE(waiter.add_wait(pid, true)) << pid;
        EXPECT_EQ(waiter.waits, before) << pid;
    }
    EXPECT_TRUE(ended.waiters.empty());

    testing::ScriptedProcess loose;
    EXPECT_FALSE(loose.wait_for(other.pid, false)) << "a process outside a kernel waits for nothing";
}

TEST(ProcessWaits, SharingTheItemFillsOnlyAnEmptySide) {
    struct Case {
        std::uint16_t waiter_item, other_item;
        bool share;
        std::uint16_t waiter_after, other_after;
    };
    // A shared item is copied only into a side that holds 0. When both sides hold an item each
    // keeps its own, and with share false nothing is copied.
    const Case cases[] = {
        {0, 5, true, 5, 5},
        {3, 0, true, 3, 3},
        {3, 5, true, 3, 5},
        {0, 5, false, 0, 5},
    };
    for (const Case& c : cases) {
        Kernel kernel;
        auto& waiter = add_scripted(kernel, c.waiter_item);
        auto& other = add_scripted(kernel, c.other_item);
        ASSERT_TRUE(waiter.add_wait(other.pid, c.share));
        EXPECT_EQ(waiter.item, c.waiter_after);
        EXPECT_EQ(other.item, c.other_after);
    }
}

TEST(ProcessWaits, RetireOrderAndWaiterBookkeeping) {
    Kernel kernel;
    std::vector<std::string> log;
    auto& ending = add_scripted(kernel);
    auto& awaited = add_scripted(kernel);
    auto& waiter_a = add_scripted(kernel);
    auto& waiter_b = add_scripted(kernel);
    auto& waiter_ended = add_scripted(kernel);

    ASSERT_TRUE(ending.wait_for(awaited.pid, false));
    // The waiters start waiting in the order b, ended, a, while the log later shows a running
    // before b.
    for (auto* waiter : {&waiter_b, &waiter_ended, &waiter_a}) ASSERT_TRUE(waiter->wait_for(ending.pid, false));
    waiter_ended.terminate(0);
    ending.on_end = [&](testing::ScriptedProcess& self) {
        log.push_back("on_terminate live=" + std::to_string(kernel.live_count()) +
                      " waits=" + std::to_string(self.waits.size()));
    };
    auto wake_logger = [&](const char* name) {
        return [&log, name](testing::ScriptedProcess& self) {
            log.push_back(std::string(name) + (self.waits.empty() ? " runnable" : " waiting"));
        };
    };
    waiter_a.on_run = wake_logger("a");
    waiter_b.on_run = wake_logger("b");

    ending.terminate(3);
    // When on_end runs, the live count has already dropped from 4 to 3, but the ending process
    // still holds its single wait term. That term is cleared only afterwards, along with the
    // awaited side's bookkeeping.
    EXPECT_EQ(log, std::vector<std::string>{"on_terminate live=3 waits=1"});
    EXPECT_TRUE(ending.waits.empty());
    EXPECT_TRUE(ending.waiters.empty());
    EXPECT_TRUE(awaited.waiters.empty()) << "an ended process no longer waits";
    EXPECT_EQ(waiter_a.awaited_result, 3u);
    EXPECT_EQ(waiter_b.awaited_result, 3u);
    // An ended waiter is not woken and keeps its old result.
    EXPECT_EQ(waiter_ended.awaited_result, 0u) << "ended waiters are not woken";

    kernel.run_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"on_terminate live=3 waits=1", "a runnable",
                                             "b runnable"}));
}

TEST(ProcessWaits, EndedProcessIgnoresFurtherEnds) {
    Kernel kernel;
    auto& process = add_scripted(kernel);
    int ends = 0;
    // Only the first end counts: kill(5) fixes the result and the killed flag, and the terminate
    // and kill that follow run no second on_end.
    process.on_end = [&](testing::ScriptedProcess&) { ++ends; };
    process.kill(5);
    process.terminate(6);
    process.kill(7);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(process.killed);
    EXPECT_EQ(process.result, 5);
    EXPECT_EQ(kernel.live_count(), 0u);
}

TEST(ProcessWaits, ConditionEvaluation) {
    using T = WaitTerm;
    struct Case {
        std::vector<WaitTerm> waits;
        bool satisfied;
    };
    // The cases expect these results: an empty list fails, a kind 1 term alone passes and a kind 0
    // term alone fails. A closing kind 2 term needs every earlier term to be kind 1, and a closing
    // kind 3 term needs at least one. A closing kind 9 term still passes with a kind 1 term before
    // it, and a kind 2 term alone fails.
    const Case cases[] = {
        {{}, false},
        {{T{1, 4}}, true},
        {{T{0, 4}}, false},
        {{T{1, 4}, T{0, 5}, T{2, 0}}, false},
        {{T{1, 4}, T{1, 5}, T{2, 0}}, true},
        {{T{0, 4}, T{1, 5}, T{3, 0}}, true},
        {{T{0, 4}, T{0, 5}, T{3, 0}}, false},
        {{T{1, 4}, T{9, 0}}, true},
        {{T{2, 0}}, false},
        {{T{1, 4}, T{3, 0}}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        testing::ScriptedProcess process;
        process.waits = cases[i].waits;
        EXPECT_EQ(process.waits_satisfied(), cases[i].satisfied) << "case " << i;
    }
}

TEST(ProcessWaits, SleepWakesAtTheTick) {
    Kernel kernel;
    auto& sleeper = add_scripted(kernel);
    kernel.advance_clock(50'000);  // 3 ticks
    // The wake tick is the current tick plus the sleep length: 3 + 2 = 5.
    sleeper.sleep(2);
    EXPECT_EQ(sleeper.wake_tick, 5u);
    kernel.run_frame();
    // Each 16'667 microseconds moves the clock on one tick, so the sleeper stays asleep at tick 4
    // and runs once tick 5 is reached.
    kernel.advance_clock(16'667);
    kernel.run_frame();
    EXPECT_EQ(sleeper.runs, 0);
    kernel.advance_clock(16'667);
    kernel.run_frame();
    EXPECT_EQ(sleeper.runs, 1);
    EXPECT_FALSE(sleeper.sleeping);
}

}  // namespace
}  // namespace halvrost
