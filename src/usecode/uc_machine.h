#pragma once
// The script machine: runs script classes as kernel processes and holds what all scripts share
// (the heap, the globals, the intrinsics, the item-search hooks, the fault log).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gamedata/bytes.h"
#include "usecode/uc_code_cursor.h"
#include "usecode/uc_globals.h"
#include "usecode/uc_heap.h"
#include "usecode/uc_pointer.h"
#include "usecode/uc_process.h"
#include "usecode/usecode_classes.h"
#include "world/kernel/kernel.h"

namespace halvrost {

class UCMachine;

// A native function a script calls by number. The argument view is a copy of the bytes on top of
// the caller's stack (the last value pushed comes first); the result lands in `call_result`.
using Intrinsic = std::function<std::uint32_t(UCMachine&, UCProcess&, ByteSpan)>;
// The item search of the loop instructions and the filter of the items a loop visits.
using ItemSearchHook = std::function<std::vector<std::uint16_t>(std::int32_t kind, std::uint16_t first,
                                                                std::uint16_t second, ByteSpan criteria)>;
using LoopFilter = std::function<bool(std::uint16_t item)>;

// A machine's intrinsics and item-search hooks. The intrinsic families bind them for one World and
// take the machine from each call (intrinsic_binder.h), so they serve every machine over that World.
struct MachineBindings {
    std::vector<Intrinsic> intrinsics;
    ItemSearchHook search_hook;
    LoopFilter loop_filter;
};

// A script that ended by an error, with the offset of the instruction that failed.
struct UCFault {
    std::uint16_t pid = 0;
    std::uint16_t class_id = 0;
    std::uint16_t ip = 0;
    std::string message;

    friend bool operator==(const UCFault&, const UCFault&) = default;
};

class UCMachine {
public:
    static constexpr std::uint32_t default_step_budget = 100'000;
    static constexpr std::size_t initial_intrinsic_slots = 512;
    // Scripts start scripts from inside their own slices; deeper nesting than this faults the
    // script that tries it, before the native stack runs out.
    static constexpr std::uint32_t max_slice_depth = 64;
    // Each slice has its own budget, so a script that starts endless scripts in a loop would
    // multiply it, and the endless scripts it leaves would make each frame longer than the last.
    // So the slices of one kernel frame, and a slice started outside a frame together with the
    // slices nested in it, stop after this many budgets together. The scripts stay runnable and go
    // on in the next frame, beginning with the first one the spent budget left out.
    static constexpr std::uint64_t frame_budgets = max_slice_depth;
    // Pids from 0xFFFC up would read as the other pointer forms.
    static constexpr std::uint32_t first_reserved_pid = 0xFFFC;
    // The fault log keeps this many faults and counts the rest: scripts that fault over and over
    // would otherwise grow it for as long as the game runs.
    static constexpr std::size_t kept_faults = 100;

    UCMachine(Kernel& kernel, const UsecodeClasses& classes);
    UCMachine(const UCMachine&) = delete;
    UCMachine& operator=(const UCMachine&) = delete;
    // Scripts left in the kernel stop touching the machine; the kernel kills them if it runs them.
    ~UCMachine();

    // Starts function `function` of `cls` for an item and runs its first slice at once. Returns
    // its pid, or 0 when there is no such function or the script has already ended. A script that
    // cannot be started (malformed class, too deep a nesting, no pid left, arguments larger than
    // the stack) faults the calling script, or is recorded as a fault with pid 0 when no script is
    // executing.
    std::uint16_t spawn(std::uint16_t cls, std::uint16_t function, std::uint16_t item, ByteSpan arguments);
    // One slice of a script: up to step_budget instructions, until it yields, ends, the kernel
    // stops or the frame's budget is spent. Errors become faults of that script.
    void run(UCProcess& process);
    // The slice a kernel frame gives a script: nothing for a script that the previous frame ran
    // before its budget was spent, or when this frame's budget is spent already.
    void run_in_frame(UCProcess& process);
    // Executes one instruction. Errors are thrown, and run turns them into faults; a missing class
    // is recorded as a fault at once. False when the script faulted, or was killed by an intrinsic
    // or a spawn; `yield` is set when the script gives up the rest of its slice.
    bool step(UCProcess& process, bool& yield);
    // Records the fault and kills the script with result 0.
    void fault(UCProcess& process, std::string message);
    // Every fault since construction, those past the kept ones included.
    std::uint64_t fault_count() const { return faults.size() + faults_not_kept; }

    // Binds an intrinsic, growing the table as needed.
    void set_intrinsic(std::uint16_t number, Intrinsic intrinsic);
    // Hands the intrinsics and the item-search hooks over, leaving the machine without them.
    MachineBindings take_bindings();
    void set_bindings(MachineBindings bindings);
    // The data's intrinsic number translated through `remap`.
    std::uint16_t remapped(std::uint16_t number) const;

    // Reads n = destination.size() bytes through a pointer, zero-filling the destination first.
    // False for heap ids, globals out of range and pids that are not scripts; throws the stack
    // access error for a range outside an existing script's stack.
    bool read_pointer(UCPointer pointer, std::span<std::uint8_t> destination) const;
    // Writes through a global or stack pointer; false for immediates, heap ids, globals out of
    // range and pids that are not scripts; throws like read_pointer.
    bool write_pointer(UCPointer pointer, ByteSpan bytes);

    void load_globals(ByteSpan source) { halvrost::load_globals(globals, source); }
    ByteSpan saved_globals() const { return halvrost::saved_globals(globals); }

    Kernel& kernel() const { return *kernel_; }
    const UsecodeClasses& classes() const { return *classes_; }
    UCProcess* current() const { return current_; }
    // The script with this pid, or null.
    UCProcess* find_script(std::uint16_t pid) const;
    // Shared with every script of this machine; cleared when the machine is destroyed.
    const std::shared_ptr<UCMachine*>& link() const { return link_; }

    UCHeap heap;
    UCGlobals globals{};
    std::vector<Intrinsic> intrinsics;
    std::span<const std::uint16_t> remap;
    // The item intrinsics set them.
    ItemSearchHook search_hook;
    LoopFilter loop_filter;
    std::uint32_t step_budget = default_step_budget;
    std::uint32_t group_counter = 0;
    // The first kept_faults faults, in order, and the count of those after them.
    std::vector<UCFault> faults;
    std::uint64_t faults_not_kept = 0;
    std::map<std::uint16_t, std::uint32_t> missing_calls;
    std::uint64_t executed = 0;

private:
    // The code of the class a slice is executing. The class table does not change while a slice
    // runs, so the code is looked up again only when a call or a return changes the class.
    struct CodeCache {
        std::uint32_t class_id = 0x10000;  // no class
        ByteSpan code;
    };
    // Looks up the script's class for the cache; false when the class does not exist (the script
    // has then faulted).
    bool refresh_code(UCProcess& process, CodeCache& cache);
    // Instructions that run executes without looking at the slice's conditions in between. Only
    // some instructions can yield, end the script, change its class, call out of the machine or
    // stop the kernel; a stretch ends after `count` instructions or after one of those that did.
    // Every instruction but those commits its ip only when it completes, so only theirs is kept
    // for a fault.
    struct Stretch {
        static constexpr std::uint32_t no_ender = 0x10000;
        std::uint32_t count = 0;  // at most this many; then how many ran
        std::uint32_t ender_ip = no_ender;  // the offset of the instruction that ended the stretch
    };
    // One stretch over the code of the script's class; false as step.
    bool execute_stretch(UCProcess& process, ByteSpan code, bool& yield, Stretch& stretch);
    // The instruction whose opcode the cursor has just read, as step does. Inlined into the
    // stretch, whose cursor and counts then stay in registers.
    [[gnu::always_inline]] inline bool execute(UCProcess& process, CodeCursor& c, std::uint8_t op, bool& yield);
    // Adds a new script to the kernel in the current group and runs its first slice; returns the
    // process while it is still in the kernel, else null. Throws when nesting or pids run out.
    UCProcess* start(std::unique_ptr<UCProcess> process);
    bool next_pid_usable() const;
    // Keeps the fault while the log has room, else counts it.
    void log_fault(UCFault fault);
    // Calls the intrinsic the data number names with a copy of the argument bytes on top of the
    // stack (at most 255), or counts a missing call.
    std::uint32_t call_intrinsic(UCProcess& process, std::uint16_t number, ByteSpan stack_top);

    // Starts the budget shared by the slices to come: one per kernel frame, else one per
    // outermost slice.
    void open_window();
    std::uint64_t window_limit() const { return frame_budgets * step_budget; }
    bool window_spent() const { return executed - window_start_ >= window_limit(); }

    static constexpr std::uint64_t no_frame = ~std::uint64_t{0};

    Kernel* kernel_;
    const UsecodeClasses* classes_;
    UCProcess* current_ = nullptr;
    std::uint32_t slice_depth_ = 0;
    std::uint64_t window_start_ = 0;         // `executed` when the shared budget began
    std::uint64_t window_frame_ = no_frame;  // the kernel frame it belongs to
    // The first script a frame left out for its spent budget, and where the current frame begins.
    std::uint16_t first_left_out_ = 0;
    std::uint16_t resume_pid_ = 0;
    std::shared_ptr<UCMachine*> link_;
};

}  // namespace halvrost
