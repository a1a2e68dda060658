/*
 * Keeps processes in a vector indexed by pid, with slot 0 always empty, a min-heap of freed pids
 * and a list of pids retired since the last sweep. Ending a process only marks and retires it, and
 * delete_terminated destroys it later, so a walk over the table never loses the process it is
 * standing on. advance_clock turns microseconds into ticks and steps timed processes, and
 * run_frame runs the eligible ones in pid order, sweeping after each. The live processes on each
 * modal level are counted, so a frame can close the levels left empty.
 */
#include "world/kernel/kernel.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "world/kernel/process_types.h"

namespace halvrost {

namespace {
// Pids are 16 bits wide, so 65,535 is the last slot add_process may use.
constexpr std::size_t max_pid = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t ticks_unit = 1'000'000;  // the remainder counts millionths of a tick

// Marks a frame as running on every way out of it.
class FrameScope {
public:
    explicit FrameScope(bool& running) : running_(running) { running_ = true; }
    ~FrameScope() { running_ = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    bool& running_;
};
}  // namespace

// The one empty slot is pid 0, "none"; the walks start at 1, and the sweep never trims below it.
Kernel::Kernel() : processes_(1) {}

Kernel::~Kernel() {
    // Processes are destroyed without on_terminate: whatever they worked for may be gone already.
    // The table is emptied first so that nothing reaches a half-destroyed one.
    auto table = std::move(processes_);
    processes_.clear();
    table.clear();
}

std::size_t Kernel::next_pid() {
    // Freed pids whose slot was taken again or dropped from the table's end are discarded here.
    while (!free_pids_.empty()) {
        const std::size_t candidate = free_pids_.top();
        // The smallest valid candidate is left on the heap; add_process pops it once it really
        // takes that slot.
        if (candidate < processes_.size() && !processes_[candidate]) return candidate;
        free_pids_.pop();
    }
    return processes_.size();
}

std::uint16_t Kernel::add_process(std::unique_ptr<Process> process) {
    if (!process) return 0;
    const std::size_t slot = next_pid();
    if (slot > max_pid) return 0;
    // A slot at the end grows the table. Any other slot came from the heap's top, which next_pid
    // left in place.
    if (slot == processes_.size())
        processes_.emplace_back();
    else
        free_pids_.pop();

    // The reference is taken before ownership moves into the table. The pid and level are set
    // before on_start runs, so on_start sees them.
    Process& added = *process;
    added.kernel = this;
    added.pid = static_cast<std::uint16_t>(slot);
    added.level = level_;
    if (added.terminated) {
        // Ended before it was added: never retired, so it is not counted live; the next sweep
        // deletes it.
        ended_.push_back(added.pid);
    } else {
        count_in(level_);
        ++live_count_;
    }
    processes_[slot] = std::move(process);
    added.on_start();
    return static_cast<std::uint16_t>(slot);
}

Process* Kernel::get_process(std::uint16_t pid) const {
    return pid < processes_.size() ? processes_[pid].get() : nullptr;
}

Process* Kernel::find_process(std::uint16_t item, std::uint16_t type) const {
    for (std::size_t pid = 1; pid < processes_.size(); ++pid) {
        Process* process = processes_[pid].get();
        if (process && !process->terminated && process->item == item && process->type == type) {
            return process;
        }
    }
    return nullptr;
}

std::uint32_t Kernel::count_processes(std::uint16_t item, std::uint16_t type) const {
    std::uint32_t count = 0;
    for (const auto& process : processes_) {
        if (process && !process->terminated && process->item == item &&
            (type == process_type::any || process->type == type)) {
            ++count;
        }
    }
    return count;
}

std::uint32_t Kernel::kill_processes(std::uint16_t item, std::uint16_t type, std::uint8_t at_level) {
    std::uint32_t count = 0;
    // Indexed afresh each step: on_terminate may add processes and grow the table.
    for (std::size_t pid = 1; pid < processes_.size(); ++pid) {
        Process* process = processes_[pid].get();
        if (!process || process->terminated || process->runs_under_modal) continue;
        if (process->level != at_level) continue;
        if (item != 0 && process->item != item) continue;
        if (type != process_type::any && process->type != type) continue;
        // kill retires the process but leaves it in its slot until the next sweep, so the walk's
        // indices stay valid.
        process->kill(0);
        ++count;
    }
    return count;
}

void Kernel::terminate_all() {
    // The outer value is restored rather than cleared, so a terminate_all reached from an
    // on_terminate keeps ending_all set until the outermost call ends.
    const bool outer = ending_all_;
    ending_all_ = true;
    for (std::size_t pid = 1; pid < processes_.size(); ++pid) {
        Process* process = processes_[pid].get();
        if (process && !process->terminated && !process->runs_under_modal) process->kill(0);
    }
    ending_all_ = outer;
}

void Kernel::retire_process(Process& process) {
    // Counted out at the level where add_process or raise_modal_level counted it in.
    count_out(process.level);
    if (live_count_ > 0) --live_count_;
    ended_.push_back(process.pid);
    process.on_terminate();

    // Each pending wait is taken off the awaited process's waiter list, so that process will not
    // later wake this pid.
    for (const WaitTerm& term : process.waits) {
        if (term.kind != wait_kind::pending) continue;
        if (Process* awaited = get_process(term.pid)) std::erase(awaited->waiters, process.pid);
    }
    process.waits.clear();

    // The list is taken out before waking starts. The loop walks a snapshot, and the process is
    // left with no waiters.
    const std::vector<std::uint16_t> waiters = std::exchange(process.waiters, {});
    for (const std::uint16_t waiter_pid : waiters) {
        Process* waiter = get_process(waiter_pid);
        if (waiter && !waiter->terminated) {
            waiter->wait_ended(process.pid, process.result, process.killed);
        }
    }
}

void Kernel::delete_terminated() {
    if (ended_.empty()) return;
    std::vector<std::uint16_t> doomed;
    doomed.swap(ended_);
    // Sorted and deduplicated so each slot is looked at once, in pid order.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (const std::uint16_t pid : doomed) {
        // Slots that are empty, or that hold a live process, are skipped.
        if (pid >= processes_.size() || !processes_[pid] || !processes_[pid]->terminated) continue;
        // The slot is emptied before the process is destroyed.
        std::unique_ptr<Process> ended = std::move(processes_[pid]);
        free_pids_.push(pid);
        ended.reset();
    }
    while (processes_.size() > 1 && !processes_.back()) processes_.pop_back();
    // A destructor that retires processes pushes their pids onto the fresh ended_. The old buffer
    // is handed back only when ended_ stayed empty; otherwise those pids wait for the next sweep.
    if (ended_.empty()) {
        doomed.clear();
        ended_.swap(doomed);  // keeps the capacity for the next sweep
    }
}

void Kernel::advance_clock(std::uint32_t elapsed_us) {
    // In millionths of a tick: 16,667 µs from remainder 0 gives 1,000,020, so one tick is counted
    // and 20 stays. Any 32-bit elapsed time times 60 fits in 64 bits.
    const std::uint64_t b = std::uint64_t{elapsed_us} * ticks_per_second + remainder_;
    tick_ += static_cast<std::uint32_t>(b / ticks_unit);
    remainder_ = b % ticks_unit;

    for (std::size_t pid = 1; pid < processes_.size(); ++pid) {
        Process* process = processes_[pid].get();
        TimedProcess* timed = process ? process->as_timed() : nullptr;
        // Unlike eligible, this skips neither sleeping nor waiting processes, so their clock steps
        // go on.
        if (!timed || timed->terminated || timed->suspended) continue;
        if (!timed->runs_under_modal && !level_runs(timed->level)) continue;
        timed->advance(elapsed_us);
    }
    delete_terminated();
}

void Kernel::run_frame() {
    stop = false;
    // The count is taken between frame starts, and unsigned subtraction keeps it right when tick_
    // wraps. The first frame counts 0.
    frame_ticks_ = has_run_ ? tick_ - last_frame_tick_ : 0;
    last_frame_tick_ = tick_;
    has_run_ = true;
    ++frames_begun_;
    const FrameScope scope(in_frame_);

    // The size is read again at every step, so processes added during the frame with a higher
    // pid run in this same frame.
    for (std::size_t pid = 1; pid < processes_.size(); ++pid) {
        // A process that opens a modal screen or starts a movie sets stop, and that ends the walk.
        // The flag is cleared at the start of each frame.
        if (stop) break;
        Process* process = processes_[pid].get();
        if (!process) continue;
        // The wake check comes before the eligibility test, so a process whose wake tick has come
        // runs in this same frame.
        if (process->sleeping && tick_ >= process->wake_tick) process->sleeping = false;
        if (eligible(*process)) {
            TimedProcess* timed = process->as_timed();
            // A timed process runs here only when its class also asks for frame runs; otherwise
            // only advance_clock steps it.
            if (!timed || timed->runs_in_frames()) process->run();
        }
        // A sweep after each step destroys ended processes at once. Trimming the table's end only
        // shortens the walk.
        delete_terminated();
    }
    lower_modal_level();
}

void Kernel::raise_modal_level(Process& process) {
    assert(level_ < top_level && "modal levels above 31 are not supported");
    if (level_ >= top_level) return;
    ++level_;
    // An ended process was already counted out by retire_process, so only its level moves.
    if (!process.terminated) {
        count_out(process.level);
        count_in(level_);
    }
    process.level = level_;
}

void Kernel::lower_modal_level() {
    while (level_ > 1 && level_counts_[level_] == 0) --level_;
}

bool Kernel::eligible(const Process& process) const {
    return !process.terminated && !process.suspended && !process.sleeping &&
           process.waits.empty() && (process.runs_under_modal || level_runs(process.level));
}

void Kernel::count_in(std::uint8_t at_level) {
    // Levels past 31 are not counted, and counts never go below zero.
    if (at_level < level_count) ++level_counts_[at_level];
}

void Kernel::count_out(std::uint8_t at_level) {
    if (at_level < level_count && level_counts_[at_level] > 0) --level_counts_[at_level];
}

}  // namespace halvrost
