/*
 * Defines two Process kinds for kernel tests. ScriptedProcess counts run() calls and passes run,
 * start and terminate on to callbacks, each of which a test may leave empty. ScriptedTimed counts
 * frame runs, records every run_timed call with its elapsed time, cap and step, and answers
 * runs_in_frames from a value fixed at construction. add hands a process to the kernel and returns
 * a reference to it.
 */
#pragma once
// Processes for kernel tests whose behaviour each test sets with callbacks.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "world/kernel/kernel.h"

namespace halvrost::testing {

class ScriptedProcess : public Process {
public:
    explicit ScriptedProcess(std::uint16_t item_id = 0, std::uint16_t type_number = 0) {
        item = item_id;
        type = type_number;
    }

    void run() override {
        ++runs;
        if (on_run) on_run(*this);
    }
    void on_terminate() override {
        if (on_end) on_end(*this);
    }
    void on_start() override {
        if (on_added) on_added(*this);
    }

    int runs = 0;
    std::function<void(ScriptedProcess&)> on_run;
    std::function<void(ScriptedProcess&)> on_end;
    std::function<void(ScriptedProcess&)> on_added;
};

class ScriptedTimed : public TimedProcess {
public:
    // set_frequency derives the period, so 60 Hz gives 16,666 µs.
    ScriptedTimed(std::uint32_t hz, bool in_frames) : in_frames_(in_frames) { set_frequency(hz); }

    bool runs_in_frames() const override { return in_frames_; }
    void run() override { ++runs; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t step) override {
        timed_calls.push_back({elapsed_us, cap, step});
        if (on_timed) on_timed(*this);
    }

    int runs = 0;
    std::vector<std::array<std::uint32_t, 3>> timed_calls;
    std::function<void(ScriptedTimed&)> on_timed;

private:
    bool in_frames_;
};

// Adds the process and returns it; the kernel owns it.
template <typename P>
P& add(Kernel& kernel, std::unique_ptr<P> process) {
    // The reference is taken before the move, which leaves process empty.
    P& added = *process;
    kernel.add_process(std::move(process));
    return added;
}

inline ScriptedProcess& add_scripted(Kernel& kernel, std::uint16_t item = 0, std::uint16_t type = 0) {
    return add(kernel, std::make_unique<ScriptedProcess>(item, type));
}

}  // namespace halvrost::testing
