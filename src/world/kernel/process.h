#pragma once
// Cooperative processes: everything in the game that lasts longer than one call runs as a Process
// owned by the Kernel and addressed by a 16-bit pid (0 = none).

#include <cstdint>
#include <vector>

namespace halvrost {

class Kernel;
class TimedProcess;

// Kinds of WaitTerm; any other kind is skipped when the condition is evaluated.
namespace wait_kind {
inline constexpr std::uint8_t pending = 0;    // waiting for process `pid` to end
inline constexpr std::uint8_t satisfied = 1;  // process `pid` has ended
inline constexpr std::uint8_t all = 2;        // AND of the two preceding values
inline constexpr std::uint8_t any = 3;        // OR of the two preceding values
}  // namespace wait_kind

// One term of a wait condition, kept in postfix order.
struct WaitTerm {
    std::uint8_t kind = wait_kind::pending;
    std::uint16_t pid = 0;

    friend bool operator==(const WaitTerm&, const WaitTerm&) = default;
};

class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Releases only the process's own memory: it may run after the world is gone.
    virtual ~Process() = default;

    // One step of the process.
    virtual void run() = 0;
    // Called once when the process ends, before its waiters are woken.
    virtual void on_terminate() {}
    // Called once by Kernel::add_process after the pid is known.
    virtual void on_start() {}

    // End normally / abnormally; a process that has already ended ignores both.
    void terminate(std::int32_t result);
    void kill(std::int32_t result);
    // Sleep until the kernel tick reaches now + ticks (wrapping).
    void sleep(std::uint32_t ticks);

    // Waits for process `other_pid` to end. False, with nothing changed, when the kernel has no such
    // process, when it has ended or when it is this process. With share_item, a process without an
    // item takes the other's.
    bool add_wait(std::uint16_t other_pid, bool share_item);
    // add_wait, and successive waits all have to end: the terms join with AND.
    bool wait_for(std::uint16_t other_pid, bool share_item);
    // Process `ended_pid` has ended with `ended_result`; clears `waits` once the condition holds.
    void wait_ended(std::uint16_t ended_pid, std::int32_t ended_result, bool ended_killed);
    bool waits_satisfied() const;

    // Null unless this process derives from TimedProcess (a cheap runtime type test).
    TimedProcess* as_timed() { return timed_; }

    Kernel* kernel = nullptr;
    std::uint16_t pid = 0;
    std::uint16_t item = 0;  // item the process belongs to, 0 = none
    std::uint16_t type = 0;  // see process_types.h
    std::uint8_t level = 1;  // modal level; the kernel's current level once added
    bool suspended = false;         // neither run nor stepped by the clock
    bool runs_under_modal = false;  // runs at every level; spared by kill_processes, terminate_all
    bool sleeping = false;
    bool terminated = false;
    bool killed = false;  // ended by kill rather than terminate
    std::uint32_t wake_tick = 0;
    std::int32_t result = 0;
    std::uint32_t awaited_result = 0;  // result of the last awaited process that ended
    bool awaited_killed = false;
    std::uint32_t group = 0;  // shared by script processes started from one another
    std::vector<WaitTerm> waits;  // postfix condition; empty = not waiting
    std::vector<std::uint16_t> waiters;  // pids whose waits name this process

private:
    friend class TimedProcess;
    void end(std::int32_t end_result, bool abnormal);

    TimedProcess* timed_ = nullptr;
};

// A process also stepped by the kernel clock at its own frequency.
class TimedProcess : public Process {
public:
    TimedProcess() { timed_ = this; }

    // Whether kernel frames also call run (each class answers a fixed value).
    virtual bool runs_in_frames() const = 0;
    // One timed step: the elapsed microseconds of the clock call, the backlog cap (2 x period) and
    // the period.
    virtual void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) = 0;

    // 0 stops the clock steps.
    void set_frequency(std::uint32_t hz);
    // At most one timed step per call; the backlog never exceeds two periods.
    void advance(std::uint32_t elapsed_us);

    std::uint32_t frequency = 0;    // steps per second
    std::uint32_t period = 0;       // microseconds per step
    std::uint32_t accumulated = 0;  // microseconds not yet used for steps
    bool in_tick = false;           // run_timed is running
};

}  // namespace halvrost
