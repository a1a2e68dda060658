/*
 * Tests the script machine's string, list and loop instructions: each case assembles function 1 of
 * class 0 from a body, runs it once through ScriptVm, and then reads the outcome. Results are read
 * from global words the body stores with pop_global, from the heap's string and list counts, from
 * the first fault message, and from the argument bytes that recorder intrinsic 400 saw. HeapRun
 * does all the setup and the spawn in its constructor, so every expectation sees the state after
 * the script returned or yielded. FaultCase tables check only the first fault and, optionally, the
 * bytes of one list left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script_vm.h"
#include "usecode/uc_machine.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ScriptVm;
namespace uc = sample::uc;

// Intrinsic number the recorder is registered under; each call's argument bytes are appended to
// HeapRun::calls.
constexpr std::uint16_t recorder = 400;

// Runs function 1 = body followed by a return; intrinsic 400 records its argument bytes.
struct HeapRun {
    // The order matters: the body is assembled and the machine built first, then the recorder and
    // any hooks from setup are installed, and only then is class 0 function 1 spawned. The tests
    // read results straight after construction, so spawn must run the script up to its return or
    // yield, and hooks installed later would be missed.
    explicit HeapRun(const std::function<void(UsecodeAssembler&)>& body,
                     const std::function<void(UCMachine&)>& setup = {}) {
        UsecodeAssembler a;
        a.function(1);
        body(a);
        a.emit(uc::ret);
        vm = std::make_unique<ScriptVm>(a);
        // Copies the raw argument bytes in order, so a 4-byte pointer argument arrives as its low
        // word followed by its high word.
        vm->machine.set_intrinsic(recorder, [this](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
            calls.emplace_back(args.begin(), args.end());
            return 0;
        });
        if (setup) setup(vm->machine);
        vm->machine.spawn(0, 1, 0, {});
    }

    // Little-endian word from two global bytes; for example, bytes 0x34, 0x12 at offsets 2 and 3
    // give 0x1234.
    std::uint16_t global_word(std::size_t offset) const {
        return static_cast<std::uint16_t>(vm->machine.globals[offset] | vm->machine.globals[offset + 1] << 8);
    }
    // An empty string stands for no fault, so cases that expect success compare against "".
    std::string fault() const { return vm->machine.faults.empty() ? "" : vm->machine.faults[0].message; }
    const UCHeap& heap() const { return vm->machine.heap; }
    // A missing list yields the one byte 0xEE, which cannot be confused with an empty list's
    // bytes.
    Bytes list(std::uint16_t id) const {
        const UCList* l = heap().find_list(id);
        return l ? l->bytes : Bytes{0xEE};
    }
    // The texts a list of strings names, "?" for absent strings.
    std::vector<std::string> texts(std::uint16_t id) const {
        std::vector<std::string> out;
        const UCList* l = heap().find_list(id);
        // A missing list leaves the loop at once, so the result is an empty vector.
        for (std::uint64_t i = 0; l && i < l->count(); ++i) {
            const std::string* s = heap().find_string(l->string_id(i));
            out.push_back(s ? *s : "?");
        }
        return out;
    }

    std::unique_ptr<ScriptVm> vm;
    std::vector<Bytes> calls;
};

void push_words(UsecodeAssembler& a, std::initializer_list<std::int64_t> words) {
    for (const std::int64_t w : words) a.emit(uc::push_word, {w});
}

// Pushes a list of strings built in push order.
void push_string_list(UsecodeAssembler& a, std::initializer_list<std::string_view> texts) {
    for (const std::string_view t : texts) a.push_string(t);
    // 0x0E takes an element size of 2 and the number of values just pushed, and replaces those
    // words with the new list's id.
    a.emit(0x0E, {2, static_cast<std::int64_t>(texts.size())});
}

struct FaultCase {
    const char* name;
    std::function<void(UsecodeAssembler&)> body;
    const char* fault;
    // The bytes of the list whose id global word 0 holds after the fault, where the case keeps one.
    std::optional<Bytes> list = {};
};

template <std::size_t N>
void expect_faults(const FaultCase (&cases)[N]) {
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh machine and heap, so a fault in one case cannot affect the next.
        const HeapRun run(c.body);
        EXPECT_EQ(run.fault(), c.fault);
        if (c.list) {
            EXPECT_EQ(run.list(run.global_word(0)), *c.list);
        }
    }
}

// Pops the 2-byte word on top of the stack into the globals at offset.
void store(UsecodeAssembler& a, std::int64_t offset) { a.emit(uc::pop_global, {offset, 2}); }

TEST(UCStringInstructions, CreateConcatenateCompareAndFree) {
    HeapRun run([](UsecodeAssembler& a) {
        // 0x16 joins "ab" and "cd", and 0x26 compares the result with "abcd", giving the 1 stored
        // in global 0.
        a.push_string("ab").push_string("cd").emit(0x16);
        a.push_string("abcd").emit(0x26);
        store(a, 0);
        a.push_string("").emit(0x0B, {0x1234});  // the empty string skips one terminator byte
        store(a, 2);
        store(a, 4);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.global_word(0), 1);
    EXPECT_EQ(run.global_word(2), 0x1234);
    EXPECT_EQ(*run.heap().find_string(run.global_word(4)), "");
    // Both concatenation operands and both compared strings are consumed, so only the empty string
    // is left.
    EXPECT_EQ(run.heap().string_count(), 1u);
    // Five ids were handed out (ab, cd, the joined string, abcd and the empty string), so the next
    // id is 6.
    EXPECT_EQ(run.heap().next_string_id, 6);
}

TEST(UCStringInstructions, SameIdTwiceAndMissingIds) {
    HeapRun run([](UsecodeAssembler& a) {
        // Local -2 holds the id of "xy" for the two pushes below.
        a.emit(uc::reserve_locals, {2}).push_string("xy").emit(uc::pop_local, {-2});
        a.emit(uc::push_local, {-2}).emit(uc::push_local, {-2}).emit(0x16);  // "xyxy", xy freed once
        store(a, 0);
        push_words(a, {77, 78});
        a.emit(0x16);  // absent ids count as empty
        store(a, 2);
        a.emit(uc::push_local, {-2}).emit(uc::push_local, {-2}).emit(0x26);  // absent: unequal
        store(a, 4);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(*run.heap().find_string(run.global_word(0)), "xyxy");
    EXPECT_EQ(*run.heap().find_string(run.global_word(2)), "");
    EXPECT_EQ(run.global_word(4), 0);
    // Only "xyxy" and the empty result of the absent ids remain; "xy" is gone even though it was
    // pushed twice.
    EXPECT_EQ(run.heap().string_count(), 2u);
}

TEST(UCStringInstructions, CopiesFreesAndHeapPointers) {
    HeapRun run([](UsecodeAssembler& a) {
        a.emit(uc::reserve_locals, {2}).push_string("q").emit(uc::pop_local, {-2});
        // The copy takes id 2, because "q" already holds id 1.
        a.emit(0x41, {-2});                      // copy: id 2
        a.emit(0x65, {0});                       // frees the copy through sp + 0
        a.emit(uc::adjust_sp, {-2});
        // 0x69 turns local -2 into a pointer to it, and 0x6B turns the pushed word 9 into the same
        // form; the recorder sees the word first, then the high word they share.
        a.emit(0x69, {-2}).emit(uc::call_intrinsic, {4, recorder}).emit(uc::adjust_sp, {-4});
        a.emit(uc::push_word, {9}).emit(0x6B).emit(uc::call_intrinsic, {4, recorder}).emit(uc::adjust_sp, {-4});
        // Frees "q" through its local, which brings the string count to 0.
        a.emit(0x62, {-2});
        a.emit(uc::push_word, {33}).emit(uc::pop_local, {-2}).emit(0x41, {-2});  // absent: 0
        store(a, 0);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.heap().string_count(), 0u);
    ASSERT_EQ(run.calls.size(), 2u);
    EXPECT_EQ(run.calls[0], (Bytes{1, 0, 0xFD, 0xFF}));
    EXPECT_EQ(run.calls[1], (Bytes{9, 0, 0xFD, 0xFF}));
    EXPECT_EQ(run.global_word(0), 0);
}

TEST(UCListInstructions, CreateAppendAndSubtract) {
    // Global 0 keeps list b = [1, 2, 3] throughout; every later operation on it hands back that
    // same id.
    HeapRun run([](UsecodeAssembler& a) {
        push_words(a, {1, 2, 3});
        a.emit(0x0E, {2, 3});  // the list is in push order
        store(a, 0);
        a.emit(uc::push_global, {0, 2});
        push_words(a, {4, 2});
        a.emit(0x0E, {2, 2});
        a.emit(0x17);  // a = [4, 2] appended to b = [1, 2, 3]; a freed
        store(a, 2);
        a.emit(uc::push_global, {0, 2});
        push_words(a, {2});
        a.emit(0x0E, {2, 1});
        a.emit(0x1B, {0});  // b without every 2; a freed
        store(a, 4);
        a.emit(uc::push_global, {0, 2}).emit(uc::push_global, {0, 2}).emit(0x17);  // the same list twice
        store(a, 6);
        // Ids 99 and 98 name no list, and the result is the second one pushed, 98.
        a.emit(uc::push_word, {99}).emit(uc::push_word, {98}).emit(0x17);  // neither exists: a
        store(a, 8);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.global_word(2), run.global_word(0));
    EXPECT_EQ(run.global_word(4), run.global_word(0));
    EXPECT_EQ(run.global_word(6), run.global_word(0));
    EXPECT_EQ(run.global_word(8), 98);
    // Appended to itself, then freed as a: nothing is left, and nothing was read after it went.
    EXPECT_EQ(run.heap().list_count(), 0u);
}

TEST(UCListInstructions, CombiningWithOneMissingListPassesTheOtherThrough) {
    // 0x17 takes no operand, while 0x19, 0x1A and 0x1B take one, which is why the emit is chosen
    // by op.
    for (const std::uint8_t op : {0x17, 0x19, 0x1A, 0x1B}) {
        HeapRun run([op](UsecodeAssembler& a) {
            push_words(a, {5});
            a.emit(0x0E, {2, 1});
            store(a, 0);
            a.emit(uc::push_word, {50}).emit(uc::push_global, {0, 2});  // b missing, a exists
            if (op == 0x17) a.emit(op); else a.emit(op, {0});
            store(a, 2);
            a.emit(uc::push_global, {0, 2}).emit(uc::push_word, {50});  // b exists, a missing
            if (op == 0x17) a.emit(op); else a.emit(op, {0});
            store(a, 4);
        });
        SCOPED_TRACE(op);
        EXPECT_EQ(run.fault(), "");
        EXPECT_EQ(run.global_word(2), run.global_word(0));
        EXPECT_EQ(run.global_word(4), run.global_word(0));
        // The surviving list still holds just the word 5, so nothing from the missing side was
        // added or removed.
        EXPECT_EQ(run.list(run.global_word(0)), (Bytes{5, 0}));
    }
}

// 0x19 merges two string lists without duplicates, and 0x1A removes from b the strings that a
// holds; both compare strings by their text, not by their id.
TEST(UCListInstructions, StringListUnionAndDifference) {
    HeapRun run([](UsecodeAssembler& a) {
        push_string_list(a, {"x", "y"});
        push_string_list(a, {"y", "z"});
        a.emit(0x19, {0});  // b = [x, y] (pushed first), a = [y, z]
        store(a, 0);
        push_string_list(a, {"p", "q", "r"});
        push_string_list(a, {"q"});
        a.emit(0x1A, {0});  // b = [p, q, r] without a's strings
        store(a, 2);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.texts(run.global_word(0)), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(run.texts(run.global_word(2)), (std::vector<std::string>{"p", "r"}));
    // The left-out y of a and both q are freed; only the results' strings remain.
    EXPECT_EQ(run.heap().string_count(), 5u);
    EXPECT_EQ(run.heap().list_count(), 2u);
}

// Here b and a are the same list, so no strings of a may be freed as duplicates; otherwise x and y
// would vanish from the result.
TEST(UCListInstructions, UnionOfAListWithItselfKeepsItsStrings) {
    HeapRun run([](UsecodeAssembler& a) {
        push_string_list(a, {"x", "y"});
        store(a, 0);
        a.emit(uc::push_global, {0, 2}).emit(uc::push_global, {0, 2}).emit(0x19, {0});
        store(a, 2);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.texts(run.global_word(2)), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(run.heap().list_count(), 1u);
}

TEST(UCListInstructions, Membership) {
    HeapRun run([](UsecodeAssembler& a) {
        // Pushes a value and the list [3, 4], tests the value with 0x38, and stores 1 or 0 at
        // global offset at.
        const auto plain = [&](std::int64_t value, std::int64_t at) {
            a.emit(uc::push_word, {value});
            push_words(a, {3, 4});
            a.emit(0x0E, {2, 2});
            a.emit(0x38, {2, 0});
            store(a, at);
        };
        plain(4, 0);
        plain(5, 2);
        a.push_string("b");
        push_string_list(a, {"a", "b"});
        // The string form, with 1 as the second operand, compares "b" by its text against the
        // list's strings.
        a.emit(0x38, {2, 1});
        store(a, 4);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.global_word(0), 1);
    EXPECT_EQ(run.global_word(2), 0);
    EXPECT_EQ(run.global_word(4), 1);
    // Lists, their strings and the tested string are all consumed.
    EXPECT_EQ(run.heap().list_count(), 0u);
    EXPECT_EQ(run.heap().string_count(), 0u);
}

TEST(UCListInstructions, ElementReads) {
    // Indices are 1-based: index 1 reads 0x0201 and index 3 reads 0x0605, while index 0 and index
    // 4 both miss.
    struct Case {
        const char* name;
        std::int64_t index;
        std::uint32_t expected;
    };
    const Case cases[] = {{"first", 1, 0x0201}, {"last", 3, 0x0605}, {"index 0", 0, 0}, {"past the end", 4, 0}};
    for (const Case& c : cases) {
        HeapRun run([&](UsecodeAssembler& a) {
            push_words(a, {0x0201, 0x0403, 0x0605});
            a.emit(0x0E, {2, 3});
            a.emit(uc::push_word, {c.index});
            a.emit(0x44, {4, 0});  // found: 2 bytes (the element size); not found: 4 zero bytes
            a.emit(uc::push_sp_pointer, {0}).emit(uc::call_intrinsic, {4, recorder}).emit(uc::adjust_sp, {-4});
        });
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.fault(), "");
        ASSERT_EQ(run.calls.size(), 1u);
        // The low word of the recorded stack pointer is sp when 0x44 has finished; for example, a
        // hit pushes 2 bytes, so 4084 becomes 4082.
        const std::uint32_t sp = run.calls[0][0] | run.calls[0][1] << 8;
        // Below the started script's frame (12 bytes): the list id was popped, then 2 or 4 bytes.
        EXPECT_EQ(sp, c.expected == 0 ? 4084u - 4 : 4084u - 2);
        if (c.expected != 0) {
            EXPECT_EQ(run.calls[0].size(), 4u);
        }
    }
}

TEST(UCListInstructions, StringElementReadIsACopy) {
    HeapRun run([](UsecodeAssembler& a) {
        push_string_list(a, {"a", "b"});
        a.emit(uc::push_word, {2}).emit(0x44, {2, 1});
        store(a, 0);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(*run.heap().find_string(run.global_word(0)), "b");
    // Three strings exist: a and b in the list, plus an independent copy of b whose id is stored
    // in global 0.
    EXPECT_EQ(run.heap().string_count(), 3u);
}

TEST(UCListInstructions, ElementAssignment) {
    HeapRun run([](UsecodeAssembler& a) {
        // Locals -2, -4 and -6 hold a word list, a byte list and a string list.
        a.emit(uc::reserve_locals, {6});
        push_words(a, {1, 2});
        a.emit(0x0E, {2, 2}).emit(uc::pop_local, {-2});
        // Assigning at index 5 of a 2-element list grows it to 5 zero-filled elements before
        // 0x0909 is written into the last one.
        a.emit(uc::push_word, {0x0909}).emit(uc::push_word, {5}).emit(0x09, {-2, 2, 0});  // grows to 5
        // The value is 4 bytes wide, but only its low 2 bytes, 0x0D and 0x0C, fit into element 1
        // of a list whose element size is 2.
        a.emit(uc::push_dword, {0x0A0B0C0D}).emit(uc::push_word, {1}).emit(0x09, {-2, 4, 0});  // wider value
        push_words(a, {7});
        a.emit(0x0E, {1, 1}).emit(uc::pop_local, {-4});
        // With element size 1, index 0 minus one wraps to 65535, so the list grows to 65536 bytes
        // and its last byte gets the low byte 0x33.
        a.emit(uc::push_word, {0x3333}).emit(uc::push_word, {0}).emit(0x09, {-4, 2, 0});  // index 0 wraps
        push_string_list(a, {"old"});
        a.emit(uc::pop_local, {-6});
        // Replacing element 1 of the string list frees the string it named before.
        a.push_string("new").emit(uc::push_word, {1}).emit(0x09, {-6, 2, 1});
        a.emit(uc::push_local, {-2});
        store(a, 0);
        a.emit(uc::push_local, {-4});
        store(a, 2);
        a.emit(uc::push_local, {-6});
        store(a, 4);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.list(run.global_word(0)), (Bytes{0x0D, 0x0C, 2, 0, 0, 0, 0, 0, 9, 9}));
    const Bytes wrapped = run.list(run.global_word(2));
    ASSERT_EQ(wrapped.size(), 65536u);
    EXPECT_EQ(wrapped[0], 7);
    EXPECT_EQ(wrapped[65535], 0x33);
    EXPECT_EQ(run.texts(run.global_word(4)), (std::vector<std::string>{"new"}));
    EXPECT_EQ(run.heap().string_count(), 1u);  // "old" was freed
}

TEST(UCListInstructions, CopiesFreesAndOwnership) {
    HeapRun run([](UsecodeAssembler& a) {
        a.emit(uc::reserve_locals, {6});
        // Locals: -2 is the string list ["s"], -4 is the word list [8], and -6 is 0, which names
        // no list.
        push_string_list(a, {"s"});
        a.emit(uc::pop_local, {-2});
        push_words(a, {8});
        a.emit(0x0E, {2, 1}).emit(uc::pop_local, {-4});
        a.emit(uc::push_word, {0}).emit(uc::pop_local, {-6});
        a.emit(0x42, {-4, 2});   // copy of [8]
        a.emit(0x42, {-6, 3});   // absent: a new empty list of element size 3
        a.emit(0x43, {-2});      // copy of ["s"] with its string copied
        a.emit(0x43, {-6});      // absent: empty list of element size 2
        // The pops run in reverse push order: global 6 gets the empty size-2 list, 4 the copied
        // string list, 2 the empty size-3 list, and 0 the copy of [8].
        store(a, 6);
        store(a, 4);
        store(a, 2);
        store(a, 0);
        // 0x67 frees the original string list together with its string, and 0x66 frees the
        // original plain list.
        a.emit(uc::push_local, {-2}).emit(0x67, {0}).emit(uc::adjust_sp, {-2});
        a.emit(uc::push_local, {-4}).emit(0x66, {0}).emit(uc::adjust_sp, {-2});
        a.emit(0x6C, {-6, 3});   // a copy of the absent list is 0, owned anyway
        // Kind 2 makes an owned copy of global 4's string list with its own string; it still names
        // "s" after 0x63 below frees global 4's list and its string.
        a.emit(uc::push_global, {4, 2}).emit(uc::pop_local, {-6}).emit(0x6C, {-6, 2});
        a.emit(uc::push_local, {-6});
        store(a, 8);
        a.emit(uc::push_global, {4, 2}).emit(uc::pop_local, {-6}).emit(0x63, {-6});
        // 0x64 frees global 6's empty list, which leaves globals 0, 2 and 8 holding lists.
        a.emit(uc::push_global, {6, 2}).emit(uc::pop_local, {-6}).emit(0x64, {-6});
        a.emit(uc::yield);
    });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(run.list(run.global_word(0)), (Bytes{8, 0}));
    EXPECT_EQ(run.heap().find_list(run.global_word(2))->element_size, 3u);
    EXPECT_EQ(run.texts(run.global_word(8)), (std::vector<std::string>{"s"}));
    // The script yielded: the two copies of plain lists and the owned copy are left.
    EXPECT_EQ(run.heap().list_count(), 3u);
    EXPECT_EQ(run.heap().string_count(), 1u);
    // Running the frame lets the yielded script return, which releases the owned copy and its last
    // string.
    run.vm->kernel.run_frame();
    EXPECT_EQ(run.heap().list_count(), 2u);
    EXPECT_EQ(run.heap().string_count(), 0u);
}

TEST(UCListInstructions, Faults) {
    const FaultCase cases[] = {
        {"assign to a missing list",
         [](auto& a) { a.emit(uc::reserve_locals, {2}).emit(uc::push_word, {1}).emit(uc::push_word, {1}).emit(0x09, {-2, 2, 0}); },
         "pop_elem: invalid list"},
        {"ownership of kind 4", [](auto& a) { a.emit(uc::reserve_locals, {2}).emit(0x6C, {-2, 4}); }, "param_pid_change: bad type"},
        {"ownership of kind 0", [](auto& a) { a.emit(uc::reserve_locals, {2}).emit(0x6C, {-2, 0}); }, "param_pid_change: bad type"},
        {"list of more values than the stack holds", [](auto& a) { a.emit(0x0E, {255, 255}); }, "usecode stack: access out of range"},
        // The list grows to the index before the value, wider than the stack holds, fails to copy.
        {"assign of a value the stack lacks",
         [](auto& a) {
             a.emit(uc::reserve_locals, {2});
             push_words(a, {7});
             a.emit(0x0E, {2, 1}).emit(uc::pop_local, {-2}).emit(uc::push_local, {-2});
             store(a, 0);
             a.emit(uc::push_word, {5}).emit(0x09, {-2, 255, 0});
         },
         "usecode stack: access out of range", Bytes{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    expect_faults(cases);
}

// The recorder sees each value of the loop variable the body reads.
void record_local(UsecodeAssembler& a, std::int64_t n) {
    // Pushes the local, passes its 2 bytes to the recorder, and drops them again.
    a.emit(uc::push_local, {n}).emit(uc::call_intrinsic, {2, recorder}).emit(uc::adjust_sp, {-2});
}

std::vector<std::uint16_t> recorded_words(const HeapRun& run) {
    std::vector<std::uint16_t> out;
    // Each call's first two bytes form the recorded word, low byte first.
    for (const Bytes& b : run.calls) out.push_back(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    return out;
}

// The item-search loop of a script: kind, criteria, then the body records each item.
void search_loop(UsecodeAssembler& a, std::int64_t kind, std::int64_t frame) {
    // Local -2 is the loop variable that 0x70 fills with each item id.
    a.emit(uc::reserve_locals, {2});
    a.emit(uc::push_byte, {0x24});
    // Pushed as 9 then 3, these reach the search hook as first 3, second 9.
    a.emit(uc::push_word, {9}).emit(uc::push_word, {3});
    // The operands are the variable's offset, the number of criteria bytes pushed (1, the 0x24)
    // and the search kind.
    a.emit(0x70, {-2, 1, kind});
    // 0x70 and 0x73 leave a word tested here; zero ends the loop.
    a.label("test").emit_jump(uc::jump_if_zero, "done");
    record_local(a, -2);
    a.emit(0x73).emit_jump(uc::jump, "test");
    // The caller passes frame, the number of bytes the loop leaves on the stack, which are dropped
    // here.
    a.label("done").emit(uc::adjust_sp, {-frame});
}

TEST(UCLoopInstructions, SearchLoopVisitsWhatTheFilterAccepts) {
    std::vector<std::tuple<int, std::uint16_t, std::uint16_t, Bytes>> searches;
    HeapRun run([](UsecodeAssembler& a) { search_loop(a, 4, 42); },
                [&](UCMachine& m) {
                    m.search_hook = [&](std::int32_t kind, std::uint16_t first, std::uint16_t second, ByteSpan criteria) {
                        searches.emplace_back(kind, first, second, Bytes(criteria.begin(), criteria.end()));
                        return std::vector<std::uint16_t>{5, 6, 7};
                    };
                    // Item 6 is passed over without the body running, so only 5 and 7 are
                    // recorded.
                    m.loop_filter = [](std::uint16_t id) { return id != 6; };
                });
    EXPECT_EQ(run.fault(), "");
    EXPECT_EQ(recorded_words(run), (std::vector<std::uint16_t>{5, 7}));
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0], std::make_tuple(4, std::uint16_t{3}, std::uint16_t{9}, Bytes{0x24}));
    // The item list the search built is freed when the loop ends.
    EXPECT_EQ(run.heap().list_count(), 0u);
}

TEST(UCLoopInstructions, SearchLoopFrameLayout) {
    // Inspect the frame 0x70 leaves: list id, index, variable offset, c, criteria, zero fill.
    HeapRun run([](UsecodeAssembler& a) {
        a.emit(uc::reserve_locals, {2});
        a.emit(uc::push_byte, {0x24});
        push_words(a, {9, 3});
        a.emit(0x70, {-2, 1, 5});
        a.emit(uc::push_sp_pointer, {0}).emit(uc::call_intrinsic, {4, recorder}).emit(uc::adjust_sp, {-4});
        // Drops the result word and the 44-byte loop frame so the function returns with the stack
        // as it was.
        a.emit(uc::adjust_sp, {-2}).emit(uc::adjust_sp, {-44});
    }, [](UCMachine& m) {
        m.search_hook = [](std::int32_t, std::uint16_t, std::uint16_t, ByteSpan) { return std::vector<std::uint16_t>{11}; };
    });
    EXPECT_EQ(run.fault(), "");
    ASSERT_EQ(run.calls.size(), 1u);
    // The frame begins 2 bytes above the pushed result; locals take 2 bytes below the frame base.
    const std::uint32_t sp = run.calls[0][0] | run.calls[0][1] << 8;
    // Traced: 4096 less the 12 frame bytes is 4084, less 2 for the local is 4082, less the 44-byte
    // loop frame is 4038, and less the 2-byte result is 4036.
    EXPECT_EQ(sp, 4096u - 6 /* this slot, frame */ - 6 /* saved frame */ - 2 - 44 - 2);
}

TEST(UCLoopInstructions, EmptySearchAndRejectedItemsEndAtOnce) {
    const std::vector<std::uint16_t> none;
    const std::vector<std::uint16_t> some{1, 2};
    // The filter rejects everything, so the body never records anything and only the record after
    // the loop runs: 0 for no items, 2 for [1, 2].
    for (const auto* found : {&none, &some}) {
        // After the loop the variable holds the last id visited, rejected ones included.
        HeapRun run([](UsecodeAssembler& a) { search_loop(a, 2, 58); record_local(a, -2); }, [&](UCMachine& m) {
            m.search_hook = [found](std::int32_t, std::uint16_t, std::uint16_t, ByteSpan) { return *found; };
            m.loop_filter = [](std::uint16_t) { return false; };
        });
        EXPECT_EQ(run.fault(), "");
        EXPECT_EQ(recorded_words(run), (std::vector<std::uint16_t>{found->empty() ? std::uint16_t{0} : found->back()}));
        EXPECT_EQ(run.heap().list_count(), 0u);
    }
}

TEST(UCLoopInstructions, Faults) {
    const FaultCase cases[] = {
        {"kind 7", [](auto& a) { push_words(a, {0, 0}); a.emit(0x70, {-2, 0, 7}); }, "loop: unsupported search"},
        {"35 criteria bytes", [](auto& a) { push_words(a, {0, 0}); a.emit(0x70, {-2, 35, 4}); }, "loop: unsupported search"},
        {"next without a list", [](auto& a) { push_words(a, {0, 0, 0}); a.emit(0x73); }, "loopnext: invalid item list"},
    };
    expect_faults(cases);
}

TEST(UCLoopInstructions, StepOverListsAndStringLists) {
    HeapRun run([](UsecodeAssembler& a) {
        a.emit(uc::reserve_locals, {2});
        // The list [0x0201, 0x0403] is stepped with 0xFFFF pushed as the starting position.
        push_words(a, {0x0201, 0x0403});
        a.emit(0x0E, {2, 2});
        a.emit(uc::push_word, {0xFFFF});
        a.label("plain").emit_jump(0x75, "plain_done", {-2, 1});  // only the low byte is copied
        record_local(a, -2);
        a.emit_jump(uc::jump, "plain");
        a.label("plain_done");
        push_string_list(a, {"a"});
        a.emit(uc::push_word, {0xFFFF});
        // 0x76 steps string lists and writes the full 2-byte element, the string id, into the
        // local.
        a.label("strings").emit_jump(0x76, "strings_done", {-2, 2});
        record_local(a, -2);
        a.emit_jump(uc::jump, "strings");
        a.label("strings_done");
        a.emit(uc::push_word, {77}).emit(uc::push_word, {0xFFFF});  // a missing list
        // List 77 does not exist, so 0x75 jumps past the body at once and nothing is recorded.
        a.emit_jump(0x75, "missing_done", {-2, 2});
        record_local(a, -2);
        a.label("missing_done");
        a.emit(uc::push_sp_pointer, {0}).emit(uc::call_intrinsic, {4, recorder}).emit(uc::adjust_sp, {-4});
    });
    EXPECT_EQ(run.fault(), "");
    ASSERT_EQ(run.calls.size(), 4u);
    // The last call is the stack-pointer record, dropped so that only the loop variable's values
    // are compared.
    run.calls.pop_back();
    // The string list's element is the id of "a", 1, written over the low byte 03 left there.
    EXPECT_EQ(recorded_words(run), (std::vector<std::uint16_t>{0x01, 0x03, 1}));
    EXPECT_EQ(run.heap().list_count(), 0u);
    // Finishing each step loop frees its list, and for the string list its strings as well.
    EXPECT_EQ(run.heap().string_count(), 0u);
}

}  // namespace
}  // namespace halvrost
