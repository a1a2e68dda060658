/*
 * Tests the usecode machine end to end with the kernel it runs under. spawn creates a script and
 * runs its first slice at once; later slices come from kernel.run_frame. The tests cover step
 * budgets, intrinsic binding and remapping, the stop flag, groups, waits, exclusive starts,
 * nesting and pid limits, heap ownership and pointer reads and writes. Faults are collected in
 * machine.faults with pid, class, ip and message, and a faulting spawn returns 0. Each test builds
 * its own ScriptVm, and the shared sample smoke class gives the worked example its offsets and
 * counts.
 */
#include "usecode/uc_machine.h"

#include <gtest/gtest.h>

#include "sample-data/usecode_data.h"
#include "script_vm.h"
#include "support/error_text.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::IdleProcess;
using testing::ScriptVm;
namespace uc = sample::uc;

// Wraps the sample smoke class as the only class, id 0. The intrinsic number it calls can be
// changed to test unbound or remapped calls.
std::vector<sample::UsecodeClassEntry> smoke(std::uint16_t intrinsic = sample::smoke_intrinsic) {
    return {{"SMOKE", sample::smoke_class(intrinsic)}};
}

TEST(UCMachine, WorkedExampleEndToEnd) {
    ScriptVm vm(smoke());
    std::vector<Bytes> calls;
    // Records each call's argument bytes and returns 0x1234, which the script then stores in
    // globals 4-5.
    vm.machine.set_intrinsic(400, [&](UCMachine&, UCProcess&, ByteSpan args) {
        calls.emplace_back(args.begin(), args.end());
        return 0x1234u;
    });

    // Worked example: item 0x0123 ends up in globals 2-3, and 22 instructions run before the
    // script yields with sp 4082 and bp 4084.
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0x0123, {});
    ASSERT_NE(pid, 0);
    EXPECT_EQ(Bytes(vm.machine.globals.begin(), vm.machine.globals.begin() + 8),
              (Bytes{0x0C, 0x00, 0x23, 0x01, 0x34, 0x12, 0x00, 0x00}));
    EXPECT_EQ(calls, std::vector<Bytes>{(Bytes{0x0C, 0x00})});
    EXPECT_EQ(vm.machine.executed, 22u);
    EXPECT_TRUE(vm.machine.faults.empty());
    EXPECT_TRUE(vm.machine.missing_calls.empty());
    const UCProcess* script = vm.script(pid);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->sp, 4082);
    EXPECT_EQ(script->bp, 4084);
    // The this slot points at the this copy, which holds the item id.
    EXPECT_EQ(script->read_stack(4090, 4), uc_pointer::stack(pid, 4094));
    EXPECT_EQ(script->read_stack(4094, 2), 0x0123u);

    auto waiter = std::make_unique<IdleProcess>();
    IdleProcess& w = *waiter;
    vm.kernel.add_process(std::move(waiter));
    // The waiter registers on the live script. In the next frame the script runs 3 more
    // instructions, sets global 6, ends, and hands the waiter its result 0x2A.
    ASSERT_TRUE(w.wait_for(pid, false));
    vm.kernel.run_frame();
    EXPECT_EQ(vm.machine.globals[6], 1);
    EXPECT_EQ(vm.machine.executed, 25u);
    EXPECT_EQ(vm.script(pid), nullptr);
    EXPECT_EQ(w.awaited_result, 0x2Au);
    EXPECT_FALSE(w.awaited_killed);

    // Function 3 of the smoke class hits opcode 0x04 at offset 0x3F. The spawn returns 0, but the
    // fault still records the pid the script had.
    const std::uint16_t faulty = vm.machine.spawn(0, 3, 0, {});
    EXPECT_EQ(faulty, 0);
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    const UCFault& f = vm.machine.faults[0];
    EXPECT_EQ(f.class_id, 0);
    EXPECT_EQ(f.ip, 0x3F);
    EXPECT_EQ(f.message, "invalid opcode 0x04");
    EXPECT_NE(f.pid, 0);

    const std::uint64_t before = vm.machine.executed;
    // Function 4 never ends, so each slice spends the whole step budget: 100,000 instructions at
    // spawn and 100,000 in each of the two frames.
    const std::uint16_t looping = vm.machine.spawn(0, 4, 0, {});
    ASSERT_NE(looping, 0);
    EXPECT_EQ(vm.machine.executed - before, 100'000u);
    vm.kernel.run_frame();
    vm.kernel.run_frame();
    EXPECT_EQ(vm.machine.executed - before, 300'000u);
    EXPECT_EQ(vm.machine.faults.size(), 1u);
    EXPECT_NE(vm.script(looping), nullptr);

    const std::uint64_t live = vm.kernel.live_count();
    // Function 5, function 0 and class 9 do not exist. Each spawn returns 0 and adds no process to
    // the kernel.
    EXPECT_EQ(vm.machine.spawn(0, 5, 0, {}), 0);
    EXPECT_EQ(vm.machine.spawn(0, 0, 0, {}), 0);
    EXPECT_EQ(vm.machine.spawn(9, 1, 0, {}), 0);
    EXPECT_EQ(vm.kernel.live_count(), live);
}

// A call to an unbound intrinsic is counted in missing_calls by its number, yields 0 as its
// result, and does not stop the script.
TEST(UCMachine, UnboundIntrinsicIsCountedUnderItsRemappedNumber) {
    ScriptVm vm(smoke(500));
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0, {});
    ASSERT_NE(pid, 0);
    EXPECT_EQ(vm.machine.missing_calls, (std::map<std::uint16_t, std::uint32_t>{{500, 1}}));
    EXPECT_EQ(vm.machine.globals[4], 0);  // call_result 0
    EXPECT_EQ(vm.script(pid)->ip, 0x2E);  // and the script went on to its yield

    // Through a remap table: data number 400 is engine number 7, which is unbound.
    ScriptVm remapped(smoke());
    // The table is indexed by the number in the class data. 0xFFFF fills every other entry, and
    // entry 400 maps to engine number 7.
    std::vector<std::uint16_t> table(401, 0xFFFF);
    table[400] = 7;
    remapped.machine.remap = table;
    remapped.machine.spawn(0, 1, 0, {});
    EXPECT_EQ(remapped.machine.missing_calls, (std::map<std::uint16_t, std::uint32_t>{{7, 1}}));
}

// With the kernel stopped, spawn still creates the script and returns its pid, but runs no
// instruction.
TEST(UCMachine, SpawnWhileTheKernelIsStoppedRunsNothing) {
    ScriptVm vm(smoke());
    vm.kernel.stop = true;
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0, {});
    EXPECT_NE(pid, 0);
    EXPECT_EQ(vm.machine.executed, 0u);
    EXPECT_EQ(vm.script(pid)->ip, 1);
}

TEST(UCMachine, StopSetByAnIntrinsicEndsTheSliceAfterIt) {
    ScriptVm vm(smoke());
    // Setting stop inside the intrinsic ends the slice right after the call instruction, and
    // run_frame clears it again.
    vm.machine.set_intrinsic(400, [](UCMachine& m, UCProcess&, ByteSpan) {
        m.kernel().stop = true;
        return 1u;
    });
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0, {});
    ASSERT_NE(pid, 0);
    EXPECT_EQ(vm.script(pid)->ip, 0x1F);  // just after the call
    vm.kernel.run_frame();                // clears stop; the script runs on to its yield
    EXPECT_EQ(vm.script(pid)->ip, 0x2E);
    EXPECT_EQ(vm.machine.globals[4], 1);
}

// Instructions after an intrinsic call run on in the same slice: they count toward its budget,
// and their faults name their own offsets, not the call's.
TEST(UCMachine, InstructionsAfterAnIntrinsicCallCountAndFaultAsTheirOwn) {
    UsecodeAssembler a;
    // Function 1 loops on an intrinsic call forever. Function 2 makes one call and then hits
    // invalid opcode 0x72 at label "bad".
    a.function(1).emit(uc::push_word, {3}).label("top").emit(uc::call_intrinsic, {2, 10}).emit_jump(uc::jump, "top");
    a.function(2).emit(uc::push_word, {3}).emit(uc::call_intrinsic, {2, 10}).label("bad").raw({0x72});
    ScriptVm vm(a);
    int calls = 0;
    vm.machine.set_intrinsic(10, [&calls](UCMachine&, UCProcess&, ByteSpan) { return static_cast<std::uint32_t>(++calls); });
    vm.machine.step_budget = 100;
    EXPECT_NE(vm.machine.spawn(0, 1, 0, {}), 0);
    // A budget of 100 spends 1 on the push, then alternates call and jump: 1 + 50 + 49 = 100, so
    // the 50th call is the last.
    EXPECT_EQ(vm.machine.executed, 100u);  // the push, then 50 calls and 49 jumps
    EXPECT_EQ(calls, 50);

    EXPECT_EQ(vm.machine.spawn(0, 2, 0, {}), 0);
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    EXPECT_EQ(vm.machine.faults[0].message, "invalid opcode 0x72");
    EXPECT_EQ(vm.machine.faults[0].ip, a.label_offset("bad"));
}

// A child spawned by a script joins its parent's group. Each spawn from outside opens a new group
// from group_counter.
TEST(UCMachine, GroupsFollowTheStartingScript) {
    UsecodeAssembler a;
    a.function(1).emit(uc::push_dword, {0}).emit(uc::spawn, {0, 0, 0, 2}).emit(uc::yield).emit(uc::ret);
    a.function(2).emit(uc::yield).emit(uc::ret);
    ScriptVm vm(a);
    const std::uint16_t first = vm.machine.spawn(0, 1, 7, {});
    const std::uint16_t second = vm.machine.spawn(0, 2, 7, {});
    const UCProcess* parent = vm.script(first);
    // The parent's spawn left the child's pid in call_result, because the child yielded instead of
    // ending.
    const UCProcess* child = vm.script(static_cast<std::uint16_t>(parent->call_result));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(parent->group, 1u);
    EXPECT_EQ(child->group, 1u);
    EXPECT_EQ(child->item, 0);  // spawned children have no item
    EXPECT_EQ(vm.script(second)->group, 2u);
    EXPECT_EQ(vm.machine.group_counter, 2u);
}

TEST(UCMachine, SpawnedChildThatEndsAtOnceHandsOverItsResult) {
    UsecodeAssembler a;
    // The spawn consumes the this pointer but leaves the two argument bytes. Because the child
    // ends at once, call_result is 0 and the child's result comes through the return register.
    a.function(1)
        .emit(uc::push_word, {0x0505})  // argument, stays on the stack
        .emit(uc::push_dword, {0})      // this pointer
        .emit(uc::spawn, {2, 0, 0, 2})
        .emit(uc::push_result_dword)
        .emit(uc::pop_global, {0, 2})
        .emit(uc::pop_global, {2, 2})
        .emit(uc::push_return)
        .emit(uc::pop_global, {4, 2})
        .emit(uc::pop_global, {6, 2})
        .emit(uc::pop_global, {8, 2})  // the argument
        .emit(uc::ret);
    // The child reads its argument at bp+6, widens it, and returns it.
    a.function(2).emit(uc::push_local, {6}).emit(uc::word_to_dword).emit(uc::pop_return).emit(uc::ret);
    ScriptVm vm(a);
    EXPECT_EQ(vm.machine.spawn(0, 1, 0, {}), 0);
    EXPECT_TRUE(vm.machine.faults.empty());
    // Reads a little-endian word from two adjacent globals.
    const auto word = [&](int at) { return vm.machine.globals[at] | vm.machine.globals[at + 1] << 8; };
    EXPECT_EQ(word(0), 0);       // call_result
    EXPECT_EQ(word(4), 0x0505);  // the child's result, read from its argument
    EXPECT_EQ(word(8), 0x0505);
}

// The wait instruction only records the pid; the script stops running at its next yield and stays
// stopped until the awaited script ends.
TEST(UCMachine, WaitInstructionTakesEffectAtTheNextYield) {
    UsecodeAssembler a;
    // Function 1 waits for the pid in its argument, then sets global 0.
    a.function(1)
        .emit(uc::push_pid)
        .emit(uc::push_local, {10})  // the argument, after the this slot
        .emit(uc::wait, {0})
        .emit(uc::pop_global, {2, 2})  // a is pushed back
        .emit(uc::pop_result)
        .emit(uc::yield)
        .emit(uc::push_word, {1})
        .emit(uc::pop_global, {0, 1})
        .emit(uc::ret);
    a.function(2).emit(uc::yield).emit(uc::yield).emit(uc::ret);
    ScriptVm vm(a);
    const std::uint16_t other = vm.machine.spawn(0, 2, 0, {});
    // The argument word is little-endian, and its high byte is 0 because `other` is a small pid
    // here.
    const Bytes argument{static_cast<std::uint8_t>(other), 0};
    const std::uint16_t waiter = vm.machine.spawn(0, 1, 0, argument);
    ASSERT_NE(waiter, 0);
    EXPECT_EQ(vm.script(waiter)->waits.size(), 1u);
    vm.kernel.run_frame();  // the waiter is not run while `other` lives
    EXPECT_EQ(vm.machine.globals[0], 0);
    vm.kernel.run_frame();  // `other` ends, then the waiter resumes
    EXPECT_EQ(vm.machine.globals[0], 1);
    EXPECT_EQ(vm.machine.globals[2], other);
}

// Both spawns use the same item 9 and type 3. The second one ends at its exclusive instruction,
// with pid 0 and no fault, while the first stays alive.
TEST(UCMachine, ExclusiveStartEndsTheSecondScriptOfAnItemAndType) {
    UsecodeAssembler a;
    a.function(1)
        .emit(uc::push_word, {3})  // type
        .emit(uc::push_word, {9})  // item
        .emit(uc::set_item_type)
        .emit(uc::exclusive)
        .emit(uc::yield)
        .emit(uc::ret);
    ScriptVm vm(a);
    const std::uint16_t first = vm.machine.spawn(0, 1, 0, {});
    ASSERT_NE(first, 0);
    EXPECT_EQ(vm.script(first)->item, 9);
    EXPECT_EQ(vm.script(first)->type, 3);
    EXPECT_EQ(vm.machine.spawn(0, 1, 0, {}), 0);
    EXPECT_NE(vm.script(first), nullptr);
    EXPECT_TRUE(vm.machine.faults.empty());
}

TEST(UCMachine, RecursiveSpawningFaultsInsteadOfOverflowing) {
    UsecodeAssembler a;
    // Each spawn runs its child at once, so a function that spawns itself nests deeper on every
    // level until the machine faults at the spawn. Afterwards no script is current.
    a.function(1).emit(uc::push_dword, {0}).label("spawn").emit(uc::spawn, {0, 0, 0, 1}).emit(uc::ret);
    ScriptVm vm(a);
    EXPECT_EQ(vm.machine.spawn(0, 1, 0, {}), 0);
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    EXPECT_EQ(vm.machine.faults[0].message, "usecode scripts nested too deeply");
    EXPECT_EQ(vm.machine.faults[0].ip, a.label_offset("spawn"));
    EXPECT_EQ(vm.machine.current(), nullptr);
}

// Nested slices draw from one shared bound of frame_budgets times step_budget. The outer loop may
// go up to 2 instructions past it, and a loop spawned alone later still gets a full step_budget.
TEST(UCMachine, SlicesNestedInASliceShareABound) {
    UsecodeAssembler a;
    // Function 1 starts endless loops in an endless loop.
    a.function(1).label("top").emit(uc::push_dword, {0}).emit(uc::spawn, {0, 0, 0, 2}).emit_jump(uc::jump, "top");
    a.function(2).label("forever").emit_jump(uc::jump, "forever");
    ScriptVm vm(a);
    vm.machine.step_budget = 1000;
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0, {});
    EXPECT_NE(pid, 0);
    const std::uint64_t limit = UCMachine::frame_budgets * 1000;
    EXPECT_GE(vm.machine.executed, limit);
    EXPECT_LE(vm.machine.executed, limit + 2);
    EXPECT_TRUE(vm.machine.faults.empty());
    // A loop started on its own still gets its whole budget.
    const std::uint64_t before = vm.machine.executed;
    vm.machine.spawn(0, 2, 0, {});
    EXPECT_EQ(vm.machine.executed - before, 1000u);
}

TEST(UCMachine, PidsStopBeforeThePointerForms) {
    UsecodeAssembler a;
    a.function(1).emit(uc::push_dword, {0}).emit(uc::spawn, {0, 0, 0, 2}).emit(uc::yield);
    a.function(2).emit(uc::yield);
    ScriptVm vm(a);
    const std::uint16_t parent = vm.machine.spawn(0, 1, 0, {});
    ASSERT_EQ(parent, 1);
    vm.kernel.delete_terminated();
    // Fills the kernel's table with idle processes until it holds first_reserved_pid entries, so
    // no pid below the pointer forms is free.
    while (vm.kernel.processes().size() < UCMachine::first_reserved_pid)
        vm.kernel.add_process(std::make_unique<IdleProcess>());
    // The parent resumes, ends, and frees pid 1: a new spawn from outside takes it.
    EXPECT_EQ(vm.machine.spawn(0, 2, 0, {}), 0);
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    // The failing spawn faults with pid 0, class 0 and function 2's entry offset as its ip.
    EXPECT_EQ(vm.machine.faults[0], (UCFault{0, 0, static_cast<std::uint16_t>(vm.classes.function_offset(0, 2)),
                                             "usecode process table full"}));
}

TEST(UCMachine, OwnedHeapObjectsAreFreedWhenTheScriptEnds) {
    ScriptVm vm(smoke());
    const std::uint16_t pid = vm.machine.spawn(0, 1, 0, {});
    UCProcess* script = vm.script(pid);
    const std::uint16_t text = vm.machine.heap.new_string("x");
    const std::uint16_t list = vm.machine.heap.new_list({2, {static_cast<std::uint8_t>(text), 0}});
    // The first entry makes the list and the strings it names owned by the script. The second
    // names nothing live, and ending the script passes over it.
    script->owned = {{list, owned_kind::string_list}, {9, 77}};
    // Faulting the script kills it, frees what it owns, and clears the owned list.
    vm.machine.fault(*script, "stop");
    EXPECT_TRUE(script->killed);
    EXPECT_EQ(vm.machine.heap.string_count(), 0u);
    EXPECT_EQ(vm.machine.heap.list_count(), 0u);
    EXPECT_TRUE(script->owned.empty());
}

TEST(UCMachine, ScriptOfAMissingClassFaults) {
    ScriptVm vm(smoke());
    // A process added straight to the kernel with class 9 only faults when its first frame runs. p
    // is kept only so the test holds a name for it.
    auto process = std::make_unique<UCProcess>(vm.machine, 9, 1, 0, 0, ByteSpan{});
    UCProcess& p = *process;
    vm.kernel.add_process(std::move(process));
    vm.kernel.run_frame();
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    EXPECT_EQ(vm.machine.faults[0].message, "no such class");
    (void)p;
}

TEST(UCMachine, KernelOutlivingTheMachineKillsItsScripts) {
    auto vm = std::make_unique<ScriptVm>(smoke());
    Kernel kernel;
    // The machine is built on its own kernel, and that kernel outlives it.
    auto machine = std::make_unique<UCMachine>(kernel, vm->classes);
    const std::uint16_t pid = machine->spawn(0, 4, 0, {});
    ASSERT_NE(pid, 0);
    // Destroying the machine first means the kernel's next frame removes the looping script
    // instead of running it.
    machine.reset();
    kernel.run_frame();
    EXPECT_EQ(kernel.get_process(pid), nullptr);
}

TEST(UCMachine, PointerReadsAndWrites) {
    ScriptVm vm(smoke());
    const std::uint16_t pid = vm.machine.spawn(0, 4, 0, {});
    const std::uint16_t idle = vm.kernel.add_process(std::make_unique<IdleProcess>());
    std::array<std::uint8_t, 4> out{};
    struct Case {
        const char* name;
        UCPointer pointer;
        std::size_t n;
        bool read;
        Bytes bytes;  // expected bytes read
        const char* error;
    };
    // Failed reads leave zeros instead of the 0xEE fill, and a stack read past the end throws
    // instead of returning false. Reading 2 bytes at global 255 fails because only one byte
    // remains, and the own this slot reads 0xFE, 0x0F, which is 4094.
    const Case cases[] = {
        {"immediate", uc_pointer::immediate(0x1234), 4, true, {0x34, 0x12, 0, 0}, ""},
        {"immediate one byte", uc_pointer::immediate(0x1234), 1, true, {0x34}, ""},
        {"global 254", uc_pointer::global(254), 2, true, {0, 0}, ""},
        {"global 255", uc_pointer::global(255), 2, false, {0, 0}, ""},
        {"heap id", uc_pointer::heap_id(1), 2, false, {0, 0}, ""},
        {"non-script pid", uc_pointer::stack(idle, 0), 2, false, {0, 0}, ""},
        {"no process", uc_pointer::stack(0xFFFF, 0), 2, false, {0, 0}, ""},
        {"own this slot", uc_pointer::stack(pid, 4090), 2, true, {0xFE, 0x0F}, ""},
        {"stack end", uc_pointer::stack(pid, 4095), 2, false, {}, "usecode stack: access out of range"},
    };
    for (const Case& c : cases) {
        out.fill(0xEE);
        bool result = false;
        const std::string error =
            testing::error_text([&] { result = vm.machine.read_pointer(c.pointer, std::span(out).first(c.n)); });
        EXPECT_EQ(error, c.error) << c.name;
        if (!error.empty()) continue;
        EXPECT_EQ(result, c.read) << c.name;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + c.n), c.bytes) << c.name;
    }

    const Bytes two{1, 2};
    // Immediate and heap-id pointers are never written. Global 254 takes 2 bytes, so its second
    // byte lands in global 255.
    EXPECT_FALSE(vm.machine.write_pointer(uc_pointer::immediate(0), two));
    EXPECT_FALSE(vm.machine.write_pointer(uc_pointer::heap_id(1), two));
    EXPECT_FALSE(vm.machine.write_pointer(uc_pointer::global(255), two));
    EXPECT_FALSE(vm.machine.write_pointer(uc_pointer::stack(0xFFFF, 0), two));
    EXPECT_TRUE(vm.machine.write_pointer(uc_pointer::global(254), two));
    EXPECT_EQ(vm.machine.globals[255], 2);
    EXPECT_TRUE(vm.machine.write_pointer(uc_pointer::stack(pid, 100), two));
    EXPECT_EQ(vm.script(pid)->read_stack(100, 2), 0x0201u);
    EXPECT_EQ(testing::error_text([&] { vm.machine.write_pointer(uc_pointer::stack(pid, 4095), two); }),
              "usecode stack: access out of range");
}

TEST(UCMachine, IntrinsicTableGrowsOnDemand) {
    ScriptVm vm(smoke());
    // The table starts with 512 slots, and binding number 600 grows it to 601.
    EXPECT_EQ(vm.machine.intrinsics.size(), 512u);
    vm.machine.set_intrinsic(600, [](UCMachine&, UCProcess&, ByteSpan) { return 0u; });
    EXPECT_EQ(vm.machine.intrinsics.size(), 601u);
}

}  // namespace
}  // namespace halvrost
