/*
 * Runs scripts as kernel processes. start and spawn hand a process to the kernel and run its first
 * slice at once. run executes it in stretches, bounded per slice by a step budget and per kernel
 * frame by a shared window. Faults are logged, with at most kept_faults kept, and kill the script.
 * Intrinsic numbers pass through remap into the intrinsics table. Pointers read and write the
 * globals, an immediate, or any script's stack by pid.
 */
#include "usecode/uc_machine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "usecode/uc_error.h"

namespace halvrost {

namespace {

// Sets the executing script for one slice and restores the previous one on every way out,
// exceptions included: slices nest when scripts start scripts.
class SliceScope {
public:
    // The script current before this one is saved first, so the destructor restores exactly it,
    // null for an outermost slice.
    SliceScope(UCProcess*& current, std::uint32_t& depth, UCProcess& process)
        : current_(current), depth_(depth), saved_(current) {
        current_ = &process;
        ++depth_;
    }
    ~SliceScope() {
        current_ = saved_;
        --depth_;
    }
    // Copies are deleted: two scopes over the same references would restore twice and decrement
    // the depth twice.
    SliceScope(const SliceScope&) = delete;
    SliceScope& operator=(const SliceScope&) = delete;

private:
    UCProcess*& current_;
    std::uint32_t& depth_;
    UCProcess* saved_;
};

}  // namespace

// The link is a shared cell pointing at this machine; the destructor sets it to null, so anything
// sharing the cell can tell the machine is gone.
UCMachine::UCMachine(Kernel& kernel, const UsecodeClasses& classes)
    : intrinsics(initial_intrinsic_slots), kernel_(&kernel), classes_(&classes),
      link_(std::make_shared<UCMachine*>(this)) {}

UCMachine::~UCMachine() { *link_ = nullptr; }

UCProcess* UCMachine::find_script(std::uint16_t pid) const {
    // Null when the kernel's process at pid is not a UCProcess.
    return dynamic_cast<UCProcess*>(kernel_->get_process(pid));
}

// A script may start only while the kernel's next pid stays below first_reserved_pid.
bool UCMachine::next_pid_usable() const { return kernel_->next_pid() < first_reserved_pid; }

UCProcess* UCMachine::start(std::unique_ptr<UCProcess> process) {
    // Both checks come before the process is handed over, so a refused start leaves the kernel
    // untouched.
    if (slice_depth_ >= max_slice_depth) throw ScriptError("usecode scripts nested too deeply");
    if (!next_pid_usable()) throw ScriptError("usecode process table full");
    // A script started from inside another joins that script's group; one started from outside
    // gets a new group number.
    process->group = current_ ? current_->group : ++group_counter;
    UCProcess* started = process.get();
    const std::uint16_t pid = kernel_->add_process(std::move(process));
    // Pid 0: the kernel did not take the process, and no slice runs.
    if (pid == 0) return nullptr;
    run(*started);
    // The slice may have ended the script; the kernel deletes ended processes only in its own
    // sweeps, but check the slot anyway before handing the pointer out.
    return kernel_->get_process(pid) == started ? started : nullptr;
}

std::uint16_t UCMachine::spawn(std::uint16_t cls, std::uint16_t function, std::uint16_t item, ByteSpan arguments) {
    std::uint32_t offset = 0;
    try {
        offset = classes_->function_offset(cls, function);
        if (offset == 0) return 0;
        auto process = std::make_unique<UCProcess>(*this, cls, static_cast<std::uint16_t>(offset),
                                                   uc_pointer::immediate(item), 2, arguments);
        process->item = item;
        const UCProcess* started = start(std::move(process));
        // Also 0 when the script ended during its first slice or its slot no longer holds it.
        return started && !started->terminated ? started->pid : 0;
    } catch (const std::exception& e) {
        // Inside a script the error is that script's fault; from outside no script exists yet,
        // so the fault names no pid.
        if (current_) throw;
        // offset is still 0 here when function_offset itself threw.
        log_fault({0, cls, static_cast<std::uint16_t>(offset), e.what()});
        return 0;
    }
}

void UCMachine::open_window() {
    // Outside a kernel frame, each outermost call opens a fresh window with no frame number.
    if (!kernel_->in_frame()) {
        window_frame_ = no_frame;
        window_start_ = executed;
        return;
    }
    // Inside a frame the window opens once, so later and nested runs in the same frame share its
    // budget.
    if (window_frame_ == kernel_->frames_begun()) return;
    window_frame_ = kernel_->frames_begun();
    window_start_ = executed;
    // The new frame resumes from the first script the last frame left out, and clears that mark so
    // this frame records its own.
    resume_pid_ = std::exchange(first_left_out_, 0);
}

void UCMachine::run_in_frame(UCProcess& process) {
    // Only an outermost slice opens the window; nested slices share their parent's.
    if (slice_depth_ == 0) open_window();
    // The frame walks the scripts in pid order; those before the resume point had their turn.
    if (process.pid < resume_pid_) return;
    if (window_spent()) {
        // Only the first skipped pid is recorded, since the next frame resumes from it in pid
        // order.
        if (first_left_out_ == 0) first_left_out_ = process.pid;
        return;
    }
    run(process);
}

void UCMachine::run(UCProcess& process) {
    // Waiting or sleeping scripts get no slice and open no window.
    if (!process.waits.empty() || process.sleeping) return;
    if (slice_depth_ == 0) open_window();
    SliceScope scope(current_, slice_depth_, process);
    const std::uint64_t limit = window_limit();
    Stretch stretch;
    try {
        bool yield = false;
        CodeCache cache;
        // Each pass adds the instructions the stretch ran; the loop ends on a yield, termination,
        // a kernel stop, the slice budget, the window limit, a missing class, or a stretch that
        // returns false.
        for (std::uint32_t count = 0; !yield && !process.terminated && !kernel_->stop; count += stretch.count) {
            const std::uint64_t spent = executed - window_start_;
            if (count >= step_budget || spent >= limit) break;
            // Code is reloaded only when the script's class differs from the cached class.
            if (process.class_id != cache.class_id && !refresh_code(process, cache)) break;
            // A stretch gets the smaller of what is left in the slice and in the window: if
            // step_budget is 1000 with 600 run, and 50 remain in the window, the stretch gets 50.
            stretch = {.count = static_cast<std::uint32_t>(
                           std::min<std::uint64_t>(step_budget - count, limit - spent))};
            if (!execute_stretch(process, cache.code, yield, stretch)) break;
        }
    } catch (const std::exception& e) {
        // Calls, intrinsic calls and spawns commit their ip before they go on; their faults still
        // name the instruction's own offset.
        if (stretch.ender_ip != Stretch::no_ender) process.ip = static_cast<std::uint16_t>(stretch.ender_ip);
        fault(process, e.what());
    }
}

bool UCMachine::refresh_code(UCProcess& process, CodeCache& cache) {
    // A missing class is a fault that kills the script, so the caller stops.
    if (!classes_->has_class(process.class_id)) {
        fault(process, "no such class");
        return false;
    }
    cache.code = classes_->code(process.class_id);
    cache.class_id = process.class_id;
    return true;
}

bool UCMachine::step(UCProcess& process, bool& yield) {
    // A single step reloads the code every time and runs a stretch of exactly one instruction.
    CodeCache cache;
    Stretch one{.count = 1};
    return refresh_code(process, cache) && execute_stretch(process, cache.code, yield, one);
}

void UCMachine::fault(UCProcess& process, std::string message) {
    log_fault({process.pid, process.class_id, process.ip, std::move(message)});
    // The fault is logged with the ip as it stands before the script is killed.
    process.kill(0);
}

void UCMachine::log_fault(UCFault fault) {
    // Past kept_faults, faults are only counted, so the list stays bounded however often scripts
    // fail.
    if (faults.size() < kept_faults)
        faults.push_back(std::move(fault));
    else
        ++faults_not_kept;
}

void UCMachine::set_intrinsic(std::uint16_t number, Intrinsic intrinsic) {
    // The table grows to reach the number; slots in between stay empty and count as missing.
    if (number >= intrinsics.size()) intrinsics.resize(std::size_t{number} + 1);
    intrinsics[number] = std::move(intrinsic);
}

MachineBindings UCMachine::take_bindings() {
    // Moving the bindings out leaves none behind: empty intrinsics, no search hook and no loop
    // filter, until set_bindings returns them.
    return {std::exchange(intrinsics, {}), std::exchange(search_hook, {}), std::exchange(loop_filter, {})};
}

void UCMachine::set_bindings(MachineBindings bindings) {
    intrinsics = std::move(bindings.intrinsics);
    search_hook = std::move(bindings.search_hook);
    loop_filter = std::move(bindings.loop_filter);
}

std::uint16_t UCMachine::remapped(std::uint16_t number) const {
    // Numbers past the end of the remap table pass through unchanged.
    return number < remap.size() ? remap[number] : number;
}

std::uint32_t UCMachine::call_intrinsic(UCProcess& process, std::uint16_t number, ByteSpan stack_top) {
    const std::uint16_t engine_number = remapped(number);
    // Empty or out-of-range slots are counted per engine number in missing_calls, and the call
    // yields 0.
    if (engine_number < intrinsics.size() && intrinsics[engine_number]) {
        // The body gets a copy: what it does to the stack must not change its arguments.
        std::array<std::uint8_t, 255> arguments;
        std::copy(stack_top.begin(), stack_top.end(), arguments.begin());
        return intrinsics[engine_number](*this, process, ByteSpan(arguments.data(), stack_top.size()));
    }
    ++missing_calls[engine_number];
    return 0;
}

bool UCMachine::read_pointer(UCPointer pointer, std::span<std::uint8_t> destination) const {
    // The destination is zeroed first, so a failed read, or bytes the source does not supply,
    // leave zeros rather than stale data.
    std::fill(destination.begin(), destination.end(), 0);
    const std::uint16_t low = uc_pointer::low(pointer);
    switch (uc_pointer::kind(pointer)) {
    case uc_pointer::Kind::global:
        // A range past the globals fails whole: low 10 and 4 bytes over 12 globals gives 14 > 12,
        // so false with zeros.
        if (std::size_t{low} + destination.size() > globals.size()) return false;
        std::copy_n(globals.begin() + low, destination.size(), destination.begin());
        return true;
    case uc_pointer::Kind::immediate:
        // An immediate yields its low 16 bits in little-endian order, cut to the destination's
        // size.
        if (!destination.empty()) destination[0] = static_cast<std::uint8_t>(low);
        if (destination.size() > 1) destination[1] = static_cast<std::uint8_t>(low >> 8);
        return true;
    case uc_pointer::Kind::heap_id: return false;
    case uc_pointer::Kind::stack: break;
    }
    // For stack pointers the high part is the pid whose stack is read, which may be any script.
    const UCProcess* script = find_script(uc_pointer::high(pointer));
    if (!script) return false;
    const ByteSpan source = script->stack_bytes(low, static_cast<std::uint32_t>(destination.size()));
    // The source may be the reader's own stack.
    if (!source.empty()) std::memmove(destination.data(), source.data(), source.size());
    return true;
}

bool UCMachine::write_pointer(UCPointer pointer, ByteSpan bytes) {
    const std::uint16_t low = uc_pointer::low(pointer);
    switch (uc_pointer::kind(pointer)) {
    case uc_pointer::Kind::global:
        if (std::size_t{low} + bytes.size() > globals.size()) return false;
        std::copy(bytes.begin(), bytes.end(), globals.begin() + low);
        return true;
    case uc_pointer::Kind::immediate:
    // Immediates and heap ids cannot be written through a pointer.
    case uc_pointer::Kind::heap_id: return false;
    case uc_pointer::Kind::stack: break;
    }
    // The high part names the script whose stack receives the bytes, which may be another script.
    UCProcess* script = find_script(uc_pointer::high(pointer));
    if (!script) return false;
    script->write_stack_bytes(low, bytes);
    return true;
}

}  // namespace halvrost
