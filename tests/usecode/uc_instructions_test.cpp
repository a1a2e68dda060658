/*
 * Tests single usecode instructions by assembling a body into function 1, spawning it, and reading
 * what it left in the machine's globals or fault list. run_body appends pops of the result into
 * globals 0-1 (and 2-3 for dwords) plus a ret, so every value body must leave exactly its result
 * on top of the stack. The value tables cover arithmetic, data movement, global edges, spawn and
 * jumps. The fault table marks each failing instruction with label "f" and checks the fault's
 * message, offset and pid. Every case builds a fresh assembler and ScriptVm, so no case sees
 * another's globals or faults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "script_vm.h"
#include "usecode/uc_machine.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ScriptVm;
namespace uc = sample::uc;

using Body = std::function<void(UsecodeAssembler&)>;

// Runs function 1 = body, then stores what it left: a word in globals 0-1, or a dword in 0-3.
struct Outcome {
    // Built from globals 0..width-1 in little-endian order.
    std::uint32_t value = 0;
    // Message of the first fault. It stays empty when the body ran cleanly.
    std::string fault;
    std::uint16_t fault_ip = 0;
};

Outcome run_body(const Body& body, int width) {
    UsecodeAssembler a;
    a.function(1);
    body(a);
    // The first pop takes the top word, which for a dword is its low half, so globals 0-3 hold the
    // dword in little-endian order.
    a.emit(uc::pop_global, {0, 2});
    if (width == 4) a.emit(uc::pop_global, {2, 2});
    a.emit(uc::ret);
    ScriptVm vm(a);
    // Marks the last global so that reads at or past the end show which bytes they picked up (0xAB
    // at index 255).
    vm.machine.globals[255] = 0xAB;
    // The results are read right after spawn returns, so these tests rely on spawn running the
    // script at once, with no kernel frame needed.
    vm.machine.spawn(0, 1, 0, {});
    Outcome out;
    // For example, globals {0x90, 0x5F} with width 2 give 0x5F90.
    for (int i = 0; i < width; ++i) out.value |= std::uint32_t{vm.machine.globals[i]} << (8 * i);
    if (!vm.machine.faults.empty()) {
        out.fault = vm.machine.faults[0].message;
        out.fault_ip = vm.machine.faults[0].ip;
    }
    return out;
}

// Each value is masked to 16 bits, so -7 is emitted as 0xFFF9 and -32768 as 0x8000.
Body push_words(std::vector<std::int64_t> values, std::uint8_t op) {
    return [=](UsecodeAssembler& a) {
        for (const std::int64_t v : values) a.emit(uc::push_word, {v & 0xFFFF});
        a.emit(op);
    };
}

// Masked to 32 bits, so -1 is emitted as 0xFFFFFFFF.
Body push_dwords(std::vector<std::int64_t> values, std::uint8_t op) {
    return [=](UsecodeAssembler& a) {
        for (const std::int64_t v : values) a.emit(uc::push_dword, {v & 0xFFFFFFFF});
        a.emit(op);
    };
}

// The width is 2 or 4 and sets how many globals run_body stores and reads back.
struct ValueCase {
    const char* name;
    Body body;
    int width;
    std::uint32_t expected;
};

// Every case runs without a fault and leaves its expected value.
void expect_values(std::span<const ValueCase> cases) {
    for (const ValueCase& c : cases) {
        const Outcome out = run_body(c.body, c.width);
        EXPECT_EQ(out.fault, "") << c.name;
        EXPECT_EQ(out.value, c.expected) << c.name;
    }
}

TEST(UCInstructions, ArithmeticLogicAndComparisons) {
    // Worked numbers: 0xFFFF + 2 wraps to 1; 300 * 300 = 90000 = 0x15F90, which keeps 0x5F90; -7 /
    // 2 truncates to -3 (0xFFFD) and -7 mod 2 is -1 (0xFFFF); -32768 / -1 stays 0x8000; division
    // or mod by 0 gives 0; 0x10000 * 0x10001 = 0x100010000, which keeps 0x10000. Dword logic ops
    // push a dword, while dword comparisons push only a word.
    const ValueCase cases[] = {
        {"add wraps", push_words({0xFFFF, 2}, uc::add), 2, 1},
        {"sub", push_words({3, 5}, uc::sub), 2, 0xFFFE},
        {"mul keeps 16 bits", push_words({300, 300}, uc::mul), 2, 0x5F90},
        {"div by 0", push_words({9, 0}, uc::div), 2, 0},
        {"div truncates", push_words({-7, 2}, uc::div), 2, 0xFFFD},
        {"div -32768 by -1", push_words({-32768, -1}, uc::div), 2, 0x8000},
        {"mod sign of dividend", push_words({-7, 2}, uc::mod), 2, 0xFFFF},
        {"mod by 0", push_words({7, 0}, uc::mod), 2, 0},
        {"lt 3 < 5", push_words({3, 5}, uc::lt), 2, 1},
        {"lt is signed", push_words({-1, 1}, uc::lt), 2, 1},
        {"le equal", push_words({4, 4}, uc::le), 2, 1},
        {"gt", push_words({3, 5}, uc::gt), 2, 0},
        {"ge", push_words({5, 3}, uc::ge), 2, 1},
        {"eq", push_words({5, 5}, uc::eq), 2, 1},
        {"ne", push_words({5, 5}, uc::ne), 2, 0},
        {"not of 0", push_words({0}, uc::logical_not), 2, 1},
        {"and", push_words({2, 0}, uc::logical_and), 2, 0},
        {"or", push_words({0, 3}, uc::logical_or), 2, 1},
        {"bit and", push_words({0x0FF0, 0x3C3C}, uc::bit_and), 2, 0x0C30},
        {"bit or", push_words({0x0F00, 0x00F0}, uc::bit_or), 2, 0x0FF0},
        {"bit not", push_words({0x00FF}, uc::bit_not), 2, 0xFF00},
        {"shl by 16 is by 0", push_words({1, 16}, uc::shl), 2, 1},
        {"shl", push_words({1, 15}, uc::shl), 2, 0x8000},
        {"sar keeps the sign", push_words({0x8000, 15}, uc::sar), 2, 0xFFFF},
        {"add dword", push_dwords({0xFFFFFFFF, 2}, uc::add_dword), 4, 1},
        {"sub dword", push_dwords({3, 5}, uc::sub_dword), 4, 0xFFFFFFFE},
        {"mul dword", push_dwords({0x10000, 0x10001}, uc::mul_dword), 4, 0x10000},
        {"div dword min by -1", push_dwords({0x80000000, -1}, uc::div_dword), 4, 0x80000000},
        {"mod dword min by -1", push_dwords({0x80000000, -1}, uc::mod_dword), 4, 0},
        {"div dword by 0", push_dwords({5, 0}, uc::div_dword), 4, 0},
        {"mod dword", push_dwords({-7, 2}, uc::mod_dword), 4, 0xFFFFFFFF},
        {"not dword pushes a dword", push_dwords({0}, uc::logical_not_dword), 4, 1},
        {"and dword pushes a dword", push_dwords({1, 2}, uc::logical_and_dword), 4, 1},
        {"or dword pushes a dword", push_dwords({0, 0}, uc::logical_or_dword), 4, 0},
        {"dword compare pushes a word", push_dwords({-5, 3}, uc::lt_dword), 2, 1},
        {"eq dword", push_dwords({0x12345678, 0x12345678}, uc::eq_dword), 2, 1},
        {"ne dword", push_dwords({1, 2}, uc::ne_dword), 2, 1},
        {"le dword", push_dwords({2, 1}, uc::le_dword), 2, 0},
        {"gt dword", push_dwords({2, 1}, uc::gt_dword), 2, 1},
        {"ge dword", push_dwords({1, 2}, uc::ge_dword), 2, 0},
    };
    expect_values(cases);
}

// The frame of function 1 (item pointer of 2 bytes, no arguments) puts bp at 4084.
constexpr std::uint32_t frame_sp = 4084;

TEST(UCInstructions, DataMovement) {
    // Worked numbers from frame_sp 4084: reserving 3 bytes lowers sp by 4, 255 reserves nothing,
    // and one pushed byte leaves sp at 4083. An adjust of -2 drops a word and +2 pushes one.
    // push_sp_pointer subtracts its operand, so -6 gives 4090, while push_local_pointer adds its
    // own to bp. Storing 0x77FF as a byte keeps 0xFF, which sign-extends to 0xFFFF. Reading 2
    // bytes at global 254 gives 0x00 and then 0xAB, which is 0xAB00. At 255 the missing second
    // byte reads as 0, giving 0xAB.
    const ValueCase cases[] = {
        {"push s8 sign-extends", [](auto& a) { a.emit(uc::push_s8, {-2}); }, 2, 0xFFFE},
        {"locals", [](auto& a) { a.emit(uc::reserve_locals, {2}).emit(uc::push_word, {0x1234}).emit(uc::pop_local, {-2}).emit(uc::push_local, {-2}); }, 2, 0x1234},
        {"byte local sign-extends", [](auto& a) { a.emit(uc::reserve_locals, {2}).emit(uc::push_word, {0x77FF}).emit(uc::pop_byte_local, {-2}).emit(uc::push_byte_local, {-2}); }, 2, 0xFFFF},
        {"dword local", [](auto& a) { a.emit(uc::reserve_locals, {4}).emit(uc::push_dword, {0xA1B2C3D4}).emit(uc::pop_dword_local, {-4}).emit(uc::push_dword_local, {-4}); }, 4, 0xA1B2C3D4},
        {"block to local", [](auto& a) { a.emit(uc::reserve_locals, {4}).emit(uc::push_dword, {0x01020304}).emit(uc::pop_block_local, {-4, 4}).emit(uc::push_dword_local, {-4}); }, 4, 0x01020304},
        {"block copy overlapping", [](auto& a) { a.emit(uc::push_word, {0x2211}).emit(uc::push_block_local, {-2, 2}); }, 2, 0x2211},
        {"reserve 3 pushes 4", [](auto& a) { a.emit(uc::reserve_locals, {3}).emit(uc::push_sp_pointer, {0}); }, 2, frame_sp - 4},
        {"reserve 255 pushes none", [](auto& a) { a.emit(uc::reserve_locals, {255}).emit(uc::push_sp_pointer, {0}); }, 2, frame_sp},
        {"single byte makes sp odd", [](auto& a) { a.emit(uc::push_byte, {0x24}).emit(uc::push_sp_pointer, {0}); }, 2, frame_sp - 1},
        {"adjust FE drops 2", [](auto& a) { a.emit(uc::push_word, {1}).emit(uc::push_word, {2}).emit(uc::adjust_sp, {-2}); }, 2, 1},
        {"adjust 2 pushes 2", [](auto& a) { a.emit(uc::adjust_sp, {2}).emit(uc::push_sp_pointer, {0}); }, 2, frame_sp - 2},
        {"sp pointer offset", [](auto& a) { a.emit(uc::push_sp_pointer, {-6}); }, 2, frame_sp + 6},
        {"local pointer", [](auto& a) { a.emit(uc::push_local_pointer, {6}); }, 2, frame_sp + 6},
        {"word to dword", [](auto& a) { a.emit(uc::push_word, {0x8001}).emit(uc::word_to_dword); }, 4, 0xFFFF8001},
        {"dword to word", [](auto& a) { a.emit(uc::push_dword, {0x12345678}).emit(uc::dword_to_word); }, 2, 0x5678},
        {"result registers", [](auto& a) { a.emit(uc::push_dword, {0x1234ABCD}).emit(uc::pop_result_dword).emit(uc::push_result_byte); }, 2, 0xCD},
        {"result word", [](auto& a) { a.emit(uc::push_word, {0xBEEF}).emit(uc::pop_result).emit(uc::push_result_dword); }, 4, 0xBEEF},
        {"return register", [](auto& a) { a.emit(uc::push_dword, {7}).emit(uc::pop_return).emit(uc::push_return); }, 4, 7},
        {"global word", [](auto& a) { a.emit(uc::push_word, {0x4321}).emit(uc::pop_global, {10, 2}).emit(uc::push_global, {10, 2}); }, 2, 0x4321},
        {"global one byte", [](auto& a) { a.emit(uc::push_word, {0x4321}).emit(uc::pop_global, {10, 2}).emit(uc::push_global, {10, 1}); }, 2, 0x21},
        {"global past the end", [](auto& a) { a.emit(uc::push_global, {255, 2}); }, 2, 0xAB},
        {"global size 0", [](auto& a) { a.emit(uc::push_global, {255, 0}); }, 2, 0},
        {"global far past", [](auto& a) { a.emit(uc::push_global, {0xFFFF, 2}); }, 2, 0},
        {"indirect immediate", [](auto& a) { a.emit(uc::push_dword, {0xFFFC1234}).emit(uc::push_indirect, {2}); }, 2, 0x1234},
        {"indirect global", [](auto& a) { a.emit(uc::push_global_pointer, {254}).emit(uc::push_indirect, {2}); }, 2, 0xAB00},
        {"indirect write", [](auto& a) { a.emit(uc::push_word, {0x5566}).emit(uc::push_global_pointer, {20}).emit(uc::pop_indirect, {2}).emit(uc::push_global, {20, 2}); }, 2, 0x5566},
        {"indirect own local", [](auto& a) { a.emit(uc::push_word, {0x9988}).emit(uc::push_local_pointer, {-2}).emit(uc::push_indirect, {2}); }, 2, 0x9988},
        {"pid", [](auto& a) { a.emit(uc::push_pid); }, 2, 1},
        {"line and debug are skipped", [](auto& a) { a.emit(uc::line, {7}).emit(uc::debug_info, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).emit(uc::push_word, {3}); }, 2, 3},
    };
    expect_values(cases);
}

// A spawn of a function that does not exist leaves the argument bytes alone, however many it
// names, and sets the result register to 0.
TEST(UCInstructions, SpawnOfAMissingFunctionTakesNoArguments) {
    // Setting the result register to 7 first means a result of 0 shows that spawn cleared it. The
    // pushed zero dword is the this pointer, and the operand 32 names argument bytes that were
    // never pushed.
    const auto spawn_missing = [](std::int64_t cls, std::int64_t function) -> Body {
        return [=](auto& a) {
            a.emit(uc::push_dword, {7}).emit(uc::pop_result_dword).emit(uc::push_dword, {0});
            a.emit(uc::spawn, {32, 0, cls, function}).emit(uc::push_result_dword);
        };
    };
    const ValueCase cases[] = {
        {"missing class", spawn_missing(9, 1), 4, 0},
        {"missing function", spawn_missing(0, 9), 4, 0},
    };
    expect_values(cases);
}

// Pops against the edges of the 256 globals: a 2-byte write at 255 keeps only its low byte, and a
// 4-byte write at 250 fills 250-253. Size 0 and offset 0xFFFF write nothing, and none of these
// faults.
TEST(UCInstructions, GlobalWritesAreClippedAtTheEnd) {
    UsecodeAssembler a;
    a.function(1)
        .emit(uc::push_word, {0x1234})
        .emit(uc::pop_global, {255, 2})
        .emit(uc::push_word, {0x5678})
        .emit(uc::pop_global, {250, 4})
        .emit(uc::push_word, {0x9ABC})
        .emit(uc::pop_global, {0, 0})
        .emit(uc::push_word, {0x9ABC})
        .emit(uc::pop_global, {0xFFFF, 2})
        .emit(uc::ret);
    ScriptVm vm(a);
    // Filling with 0xEE makes every byte the writes did not touch stand out.
    vm.machine.globals.fill(0xEE);
    vm.machine.spawn(0, 1, 0, {});
    EXPECT_TRUE(vm.machine.faults.empty());
    // Expected bytes cover globals 249-255: 249 and 254 untouched, 250-253 from the size-4 write,
    // and 255 holding 0x34.
    EXPECT_EQ(Bytes(vm.machine.globals.begin() + 249, vm.machine.globals.end()), (Bytes{0xEE, 0x78, 0x56, 0, 0, 0xEE, 0x34}));
    EXPECT_EQ(vm.machine.globals[0], 0xEE);
}

TEST(UCInstructions, JumpsAreRelativeToTheInstructionEnd) {
    const ValueCase cases[] = {
        {"jump if zero taken", [](auto& a) { a.emit(uc::push_word, {0}).emit_jump(uc::jump_if_zero, "x").emit(uc::push_word, {1}).emit(uc::pop_global, {0, 2}).label("x").emit(uc::push_word, {2}); }, 2, 2},
        {"jump if zero not taken", [](auto& a) { a.emit(uc::push_word, {5}).emit_jump(uc::jump_if_zero, "x").emit(uc::push_word, {1}).emit(uc::pop_global, {0, 2}).label("x").emit(uc::push_global, {0, 2}); }, 2, 1},
        {"backward loop", [](auto& a) {
             // The local counts 1, 2, … 10. When it reaches 10, lt pushes 0 and jump_if_zero
             // leaves the loop, so the result is 10.
             a.emit(uc::reserve_locals, {2}).label("top")
                 .emit(uc::push_local, {-2}).emit(uc::push_word, {1}).emit(uc::add).emit(uc::pop_local, {-2})
                 .emit(uc::push_local, {-2}).emit(uc::push_word, {10}).emit(uc::lt).emit_jump(uc::jump_if_zero, "out")
                 .emit_jump(uc::jump, "top").label("out").emit(uc::push_local, {-2});
         }, 2, 10},
        {"call and return", [](auto& a) {
             // Pushes 5 as the argument, calls function 2, drops the argument with adjust_sp -2,
             // and narrows the 32-bit return register to a word.
             a.emit(uc::push_word, {5}).emit(uc::call, {0, 2}).emit(uc::adjust_sp, {-2}).emit(uc::push_return)
                 .emit(uc::dword_to_word).emit_jump(uc::jump, "end");
             // Function 2 reads its argument at bp+6 and returns 5 * 3 = 15. run_body's closing
             // pops land after this code at label "end", which is why function 1 jumps over
             // function 2 to reach them.
             a.function(2).emit(uc::push_local, {6}).emit(uc::push_word, {3}).emit(uc::mul).emit(uc::word_to_dword)
                 .emit(uc::pop_return).emit(uc::ret).label("end");
         }, 2, 15},
    };
    expect_values(cases);
}

TEST(UCInstructions, FaultsRecordTheFailingOpcode) {
    struct Case {
        const char* name;
        Body body;
        const char* fault;
        // The failing script's result register after the fault, where the case sets it first.
        std::optional<std::uint32_t> call_result = {};
    };
    // Worked frame numbers: adjust_sp -12 moves sp from 4084 to 4096, the stack's end, so the
    // following pop has nothing to read; -16 would put sp at 4100 and faults on the adjust itself.
    // A call of function 1 from function 1 recurses until the stack is full.
    const Case cases[] = {
        {"invalid opcode", [](auto& a) { a.label("f").raw({0x72}); }, "invalid opcode 0x72"},
        {"above 0x79", [](auto& a) { a.label("f").raw({0xFF}); }, "invalid opcode 0xFF"},
        {"string cut by the end", [](auto& a) { a.label("f").raw({0x0D, 0x05, 0x00, 0x61}); }, "ip past end of class"},
        {"pop on the empty frame", [](auto& a) { a.emit(uc::adjust_sp, {-12}).label("f").emit(uc::pop_result); }, "usecode stack: access out of range"},
        {"sp beyond the stack", [](auto& a) { a.label("f").emit(uc::adjust_sp, {-16}); }, "usecode stack: sp out of range"},
        {"call of a missing function", [](auto& a) { a.label("f").emit(uc::call, {0, 9}); }, "call: class has no such function"},
        {"call of a missing class", [](auto& a) { a.label("f").emit(uc::call, {5, 1}); }, "call: class has no such function"},
        {"read through a heap id", [](auto& a) { a.emit(uc::push_dword, {0xFFFD0001}).label("f").emit(uc::push_indirect, {2}); }, "push_indirect: bad pointer"},
        {"read past the globals", [](auto& a) { a.emit(uc::push_global_pointer, {255}).label("f").emit(uc::push_indirect, {2}); }, "push_indirect: bad pointer"},
        {"write through an immediate", [](auto& a) { a.emit(uc::push_word, {1}).emit(uc::push_dword, {0xFFFC0001}).label("f").emit(uc::pop_indirect, {2}); }, "pop_indirect: bad pointer"},
        {"write to a missing pid", [](auto& a) { a.emit(uc::push_word, {1}).emit(uc::push_dword, {0x00400000}).label("f").emit(uc::pop_indirect, {2}); }, "pop_indirect: bad pointer"},
        {"read past own stack", [](auto& a) { a.emit(uc::push_dword, {0x00010FFF}).label("f").emit(uc::push_indirect, {2}); }, "usecode stack: access out of range"},
        {"operand cut by the end", [](auto& a) { a.label("f").raw({uc::push_word, 0x01}); }, "ip past end of class"},
        {"running off the end", [](auto& a) { a.emit(uc::push_word, {1}).emit_jump(uc::jump, "f").raw({0x04}).label("f"); }, "ip past end of class"},
        // These commit their ip before they go on, and still report their own offset.
        {"call with the stack full", [](auto& a) { a.label("f").emit(uc::call, {0, 1}); }, "usecode stack: access out of range"},
        {"intrinsic that throws", [](auto& a) { a.label("f").emit(uc::call_intrinsic, {0, 401}); }, "intrinsic failed"},
        {"spawn reading this data past a stack", [](auto& a) { a.emit(uc::push_dword, {0x00010FFF}).label("f").emit(uc::spawn, {0, 2, 0, 1}); }, "usecode stack: access out of range"},
        {"list copy cut before its size", [](auto& a) { a.label("f").raw({0x42, 0x47}); }, "ip past end of class"},
        {"spawn that faults keeps the result register",
         [](auto& a) { a.emit(uc::call_intrinsic, {0, 402}).emit(uc::push_dword, {0x00010FFF}).label("f").emit(uc::spawn, {0, 2, 0, 1}); },
         "usecode stack: access out of range", 0x12345678},
    };
    // Each case gets a fresh assembler and machine, so it expects exactly one fault.
    for (const Case& c : cases) {
        UsecodeAssembler a;
        a.function(1);
        c.body(a);
        ScriptVm vm(a);
        // Intrinsic 401 throws, and the fault message is the exception's text. Intrinsic 402
        // returns a known value that the result-register case checks.
        vm.machine.set_intrinsic(401, [](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
            throw std::runtime_error("intrinsic failed");
        });
        vm.machine.set_intrinsic(402, [](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return 0x12345678; });
        // A spawn whose script faults during its first run returns pid 0.
        EXPECT_EQ(vm.machine.spawn(0, 1, 0, {}), 0) << c.name;
        ASSERT_EQ(vm.machine.faults.size(), 1u) << c.name;
        EXPECT_EQ(vm.machine.faults[0].message, c.fault) << c.name;
        // Every case labels its failing instruction "f", so the recorded ip must equal that
        // label's offset.
        EXPECT_EQ(vm.machine.faults[0].ip, a.label_offset("f")) << c.name;
        // Pid 1 is the first script this fresh machine created.
        EXPECT_EQ(vm.machine.faults[0].pid, 1) << c.name;
        // The ended script stays in the kernel's table until the kernel's next sweep.
        if (c.call_result) {
            EXPECT_EQ(vm.script(1)->call_result, *c.call_result) << c.name;
        }
    }
}

TEST(UCInstructions, ShortClassFaultsWithTheReaderText) {
    // Class B is 11 zero bytes, too short for the class reader to find function 1 in it.
    ScriptVm vm(std::vector<sample::UsecodeClassEntry>{{"A", UsecodeAssembler().emit(uc::call, {1, 1}).emit(uc::ret).build_class(2)},
                                                        {"B", Bytes(11, 0)}});
    UsecodeAssembler caller;
    caller.function(1).emit(uc::call, {1, 1});
    // A separate machine whose class A calls into the short class B, so this fault comes from
    // inside a running script.
    ScriptVm call_vm(std::vector<sample::UsecodeClassEntry>{{"A", caller.build_class()}, {"B", Bytes(11, 0)}});
    EXPECT_EQ(call_vm.machine.spawn(0, 1, 0, {}), 0);
    ASSERT_EQ(call_vm.machine.faults.size(), 1u);
    EXPECT_EQ(call_vm.machine.faults[0].message, "read past end of data");
    // Started from outside, the fault names no pid.
    EXPECT_EQ(vm.machine.spawn(1, 1, 0, {}), 0);
    ASSERT_EQ(vm.machine.faults.size(), 1u);
    EXPECT_EQ(vm.machine.faults[0], (UCFault{0, 1, 0, "read past end of data"}));
}

}  // namespace
}  // namespace halvrost
