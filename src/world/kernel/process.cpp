/*
 * Handles the ends, sleeps and waits of processes, and the clock steps of timed ones. terminate
 * and kill both go through end, which marks the process once and hands it to
 * Kernel::retire_process. That wakes waiters through wait_ended, which marks matching terms
 * satisfied and tests the postfix condition with waits_satisfied. A timed process gathers elapsed
 * microseconds and runs at most one timed step per advance.
 */
#include "world/kernel/process.h"

#include <algorithm>

#include "world/kernel/kernel.h"

namespace halvrost {

void Process::terminate(std::int32_t end_result) { end(end_result, false); }

void Process::kill(std::int32_t end_result) { end(end_result, true); }

void Process::end(std::int32_t end_result, bool abnormal) {
    // The first end wins: its result and kind are kept, and retire_process runs once. Without a
    // kernel the process is only marked.
    if (terminated) return;
    terminated = true;
    killed = abnormal;
    result = end_result;
    if (kernel) kernel->retire_process(*this);
}

void Process::sleep(std::uint32_t ticks) {
    sleeping = true;
    // The sum wraps: at tick 4,294,967,290, a sleep of 10 wakes at tick 4.
    wake_tick = (kernel ? kernel->tick() : 0) + ticks;
}

bool Process::add_wait(std::uint16_t other_pid, bool share_item) {
    Process* other = kernel ? kernel->get_process(other_pid) : nullptr;
    if (!other || other->terminated || other == this) return false;
    // The wait and the waiter entry are added together; retire_process and wait_ended remove them
    // together.
    waits.push_back({wait_kind::pending, other_pid});
    other->waiters.push_back(pid);
    if (share_item) {
        // Nothing changes when both processes already have items or neither has one.
        if (item == 0) {
            item = other->item;
        } else if (other->item == 0) {
            other->item = item;
        }
    }
    return true;
}

bool Process::wait_for(std::uint16_t other_pid, bool share_item) {
    const bool was_waiting = !waits.empty();
    const bool added = add_wait(other_pid, share_item);
    // [pending A] plus B becomes [pending A, pending B, all], which holds only once both have
    // ended.
    if (added && was_waiting) waits.push_back({wait_kind::all, 0});
    return added;
}

void Process::wait_ended(std::uint16_t ended_pid, std::int32_t ended_result, bool ended_killed) {
    bool matched = false;
    for (WaitTerm& term : waits) {
        if (term.kind == wait_kind::pending && term.pid == ended_pid) {
            term.kind = wait_kind::satisfied;
            matched = true;
        }
    }
    if (!matched) return;
    // The result is kept even when the condition does not hold yet.
    awaited_result = static_cast<std::uint32_t>(ended_result);
    awaited_killed = ended_killed;
    if (!waits_satisfied()) return;
    // Pending terms left under an any are taken off the other processes' waiter lists. Clearing
    // waits then makes this process eligible again.
    for (const WaitTerm& term : waits) {
        if (term.kind != wait_kind::pending || !kernel) continue;
        if (Process* other = kernel->get_process(term.pid)) std::erase(other->waiters, pid);
    }
    waits.clear();
}

bool Process::waits_satisfied() const {
    std::vector<bool> stack;
    // A condition missing an operand reads that operand as false rather than failing.
    const auto pop = [&stack] {
        if (stack.empty()) return false;
        const bool value = stack.back();
        stack.pop_back();
        return value;
    };
    for (const WaitTerm& term : waits) {
        switch (term.kind) {
            // [satisfied, pending, any] evaluates to true; [satisfied, pending, all] evaluates to
            // false.
            case wait_kind::pending: stack.push_back(false); break;
            case wait_kind::satisfied: stack.push_back(true); break;
            case wait_kind::all: {
                const bool right = pop();
                const bool left = pop();
                stack.push_back(left && right);
                break;
            }
            case wait_kind::any: {
                const bool right = pop();
                const bool left = pop();
                stack.push_back(left || right);
                break;
            }
            default: break;
        }
    }
    return !stack.empty() && stack.back();
}

void TimedProcess::set_frequency(std::uint32_t hz) {
    frequency = hz;
    // Integer division: 60 Hz gives a period of 16,666 µs.
    period = hz > 0 ? 1'000'000 / hz : 0;
    accumulated = 0;
}

void TimedProcess::advance(std::uint32_t elapsed_us) {
    if (period == 0) return;
    const std::uint32_t cap = 2 * period;
    // Summed in 64 bits: after a stall of over an hour the 32-bit sum would wrap.
    accumulated = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{accumulated} + elapsed_us, cap));
    // From 0, 40,000 µs is capped at 33,332, one step runs, and 16,666 stays as backlog.
    if (accumulated < period) return;
    accumulated -= period;
    // A nested advance reached from run_timed uses up its period but runs no step.
    if (in_tick) return;
    in_tick = true;
    run_timed(elapsed_us, cap, period);
    in_tick = false;
}

}  // namespace halvrost
