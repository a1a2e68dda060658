#pragma once
// The process kernel: a table of processes indexed by pid, a 60 Hz tick clock fed with elapsed
// microseconds, and a stack of modal levels that freezes the processes below an open screen.
// Everything runs on the main thread; processes may add, kill and terminate processes (themselves
// included) from any of their operations while the kernel walks the table.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "world/kernel/process.h"

namespace halvrost {

class ActorAnimProcess;

class Kernel {
public:
    static constexpr std::size_t level_count = 32;  // modal levels 0..31
    static constexpr std::uint8_t top_level = level_count - 1;
    static constexpr std::uint8_t always_running_level = 30;  // this level and above run always
    static constexpr std::uint32_t ticks_per_second = 60;

    Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;
    ~Kernel();

    // Takes ownership, gives the process the smallest free pid and the current level, then calls
    // on_start. Returns the pid, or 0 (and destroys the process unstarted) when all 65,535 pids
    // are taken.
    std::uint16_t add_process(std::unique_ptr<Process> process);
    // The slot the next add_process takes: the smallest free pid, or the table's size when no
    // slot is free (a value past 65,535 means the table is full).
    std::size_t next_pid();

    // The process in slot `pid`, ended or not; null for 0, free slots and pids past the table.
    Process* get_process(std::uint16_t pid) const;
    // The live process of lowest pid with exactly this item and type.
    Process* find_process(std::uint16_t item, std::uint16_t type) const;
    // Live processes with exactly this item (0 = only those without an item) and this type
    // (process_type::any = any type).
    std::uint32_t count_processes(std::uint16_t item, std::uint16_t type) const;
    // Kills (result 0), in pid order, the live processes of `level` not marked runs_under_modal
    // whose item matches (0 = any) and whose type matches (process_type::any = any).
    // Returns how many were killed.
    std::uint32_t kill_processes(std::uint16_t item, std::uint16_t type, std::uint8_t level);
    // Whether the item has a live actor animation.
    bool is_animating(std::uint16_t item) const;
    // The head of the item's queue of animations: its first live actor animation, in pid order,
    // that waits for nothing; null when none.
    ActorAnimProcess* current_actor_anim(std::uint16_t item) const;
    // Kills every live process not marked runs_under_modal (used when the map changes).
    void terminate_all();

    // The end of a live process's life as a scheduled entity: counters down, on_terminate, its
    // pending waits dropped, its waiters woken. Reached through Process::terminate and kill only.
    void retire_process(Process& process);
    // Destroys every ended process, then trims free slots from the end of the table.
    void delete_terminated();

    // Advances the tick clock and steps the eligible timed processes, then deletes ended ones.
    void advance_clock(std::uint32_t elapsed_us);
    // Runs every eligible process once, in pid order, until the table ends or `stop` is set.
    void run_frame();

    // Opens a level above the current one and moves `process` onto it. Levels above 31 are
    // refused.
    void raise_modal_level(Process& process);
    // Drops the levels left without live processes, never below 1.
    void lower_modal_level();

    // Whether a process of `process_level` runs at the current level (without runs_under_modal).
    bool level_runs(std::uint8_t process_level) const {
        return process_level == level_ || process_level >= always_running_level;
    }

    const std::vector<std::unique_ptr<Process>>& processes() const { return processes_; }
    std::uint64_t level_live_count(std::uint8_t at_level) const {
        return at_level < level_count ? level_counts_[at_level] : 0;
    }
    std::uint64_t live_count() const { return live_count_; }
    std::uint8_t level() const { return level_; }
    bool ending_all() const { return ending_all_; }
    std::uint32_t tick() const { return tick_; }
    std::uint32_t last_frame_tick() const { return last_frame_tick_; }
    std::uint32_t frame_ticks() const { return frame_ticks_; }
    bool has_run() const { return has_run_; }
    // Frames begun since construction, and whether one is running now: work that is bounded per
    // frame counts from the frame's start.
    std::uint64_t frames_begun() const { return frames_begun_; }
    bool in_frame() const { return in_frame_; }
    // Fraction of a tick not yet counted, in millionths of a tick (below 1,000,000).
    std::uint64_t remainder() const { return remainder_; }

    // Set by whoever opens a modal screen or starts a movie; ends the running frame.
    bool stop = false;

private:
    bool eligible(const Process& process) const;
    void count_in(std::uint8_t at_level);
    void count_out(std::uint8_t at_level);

    std::vector<std::unique_ptr<Process>> processes_;
    // The free slots below the table's end, smallest first; entries past the end are stale.
    std::priority_queue<std::uint16_t, std::vector<std::uint16_t>, std::greater<>> free_pids_;
    std::vector<std::uint16_t> ended_;  // pids retired since the last sweep, so sweeps skip the scan
    std::array<std::uint64_t, level_count> level_counts_{};
    std::uint64_t live_count_ = 0;
    std::uint8_t level_ = 1;
    bool ending_all_ = false;
    std::uint32_t tick_ = 0;
    std::uint32_t last_frame_tick_ = 0;
    std::uint32_t frame_ticks_ = 0;
    bool has_run_ = false;
    std::uint64_t frames_begun_ = 0;
    bool in_frame_ = false;
    std::uint64_t remainder_ = 0;
};

}  // namespace halvrost
