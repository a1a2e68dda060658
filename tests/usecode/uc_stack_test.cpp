/*
 * Tests the usecode stack's bounds checks and byte order, the globals loader and the encodings of
 * usecode pointers. The stack is 4096 bytes and grows down from sp 4096: pushes lower sp, pops
 * read upward from it and raise it. Each bounds case sets sp directly on a fresh stack and
 * compares the thrown error text. An expected empty text marks an operation that must not throw.
 */
#include "usecode/uc_stack.h"

#include <gtest/gtest.h>

#include "sample-data/usecode_data.h"
#include "support/error_text.h"
#include "usecode/uc_globals.h"
#include "usecode/uc_pointer.h"

namespace halvrost {
namespace {

// Expected text when a read or write would touch bytes outside the 4096-byte buffer.
constexpr const char* access = "usecode stack: access out of range";
// Expected text when an operation would move sp itself outside 0..4096.
constexpr const char* moved = "usecode stack: sp out of range";

// One bounds case: the sp to start from, the operation to run on that stack, and the expected
// error text.
struct Case {
    const char* name;
    std::uint16_t sp;
    void (*op)(UCStack&);
    const char* error;
};

TEST(UCStack, BoundsOfEveryPrimitive) {
    // reserve(n) adds n to sp in 32-bit arithmetic, so 0xFFFFFFFE acts as -2: from 4000 it gives
    // 3998, but from 1 it would fall below 0. push16 at sp 2 fills bytes 0-1, while at sp 1 it
    // would need byte -1. A read of 2 bytes at 4095 would need byte 4096.
    const Case cases[] = {
        {"pop16 empty", 4096, [](UCStack& s) { s.pop16(); }, access},
        {"pop16 one byte", 4095, [](UCStack& s) { s.pop16(); }, access},
        {"pop16 last word", 4094, [](UCStack& s) { s.pop16(); }, ""},
        {"pop32 three bytes", 4093, [](UCStack& s) { s.pop32(); }, access},
        {"pop32 last dword", 4092, [](UCStack& s) { s.pop32(); }, ""},
        {"push16 at 1", 1, [](UCStack& s) { s.push16(1); }, access},
        {"push16 at 2", 2, [](UCStack& s) { s.push16(1); }, ""},
        {"push32 at 3", 3, [](UCStack& s) { s.push32(1); }, access},
        {"push_bytes 5000", 4096, [](UCStack& s) { s.push_bytes(Bytes(5000)); }, moved},
        {"push_zeros whole stack", 4096, [](UCStack& s) { s.push_zeros(4096); }, ""},
        {"push_zeros one too many", 4095, [](UCStack& s) { s.push_zeros(4096); }, moved},
        {"reserve to the end", 4000, [](UCStack& s) { s.reserve(96); }, ""},
        {"reserve past the end", 4000, [](UCStack& s) { s.reserve(97); }, moved},
        {"reserve negated", 4000, [](UCStack& s) { s.reserve(0xFFFFFFFE); }, ""},
        {"reserve below 0", 1, [](UCStack& s) { s.reserve(0xFFFFFFFE); }, moved},
        {"view to the end", 4000, [](UCStack& s) { s.stack_view(96); }, ""},
        {"view past the end", 4000, [](UCStack& s) { s.stack_view(97); }, access},
        {"read at 4095, 2 bytes", 0, [](UCStack& s) { s.read_stack(4095, 2); }, access},
        {"write at 4096, 1 byte", 0, [](UCStack& s) { s.write_stack(4096, 1, 1); }, access},
        {"read far offset", 0, [](UCStack& s) { s.read_stack(0xFFFFFFFF, 4); }, access},
    };
    // A fresh stack per case keeps one case's sp from leaking into the next.
    for (const Case& c : cases) {
        UCStack stack;
        stack.sp = c.sp;
        EXPECT_EQ(testing::error_text([&] { c.op(stack); }), c.error) << c.name;
    }
}

TEST(UCStack, LittleEndianUnalignedValues) {
    UCStack stack;
    // Trace: 0xAA lands at 4095, then push32 writes 44 33 22 11 at 4091..4094, lowest byte first.
    // Reading 2 bytes at 4092 gives 0x2233. Writing 0xBEEF at 4093 stores EF, BE, so pop32 reads
    // 44 33 EF BE as 0xBEEF3344 and leaves sp at 4095.
    stack.push_bytes(Bytes{0xAA});  // odd sp
    stack.push32(0x11223344);
    EXPECT_EQ(stack.sp, 4091);
    EXPECT_EQ(stack.stack[4091], 0x44);
    EXPECT_EQ(stack.read_stack(4092, 2), 0x2233u);
    stack.write_stack(4093, 0xBEEF, 2);
    EXPECT_EQ(stack.pop32(), 0xBEEF3344u);
    EXPECT_EQ(stack.read_stack(4095, 1), 0xAAu);
    stack.reserve(0xFFFFFFFE);  // sp -= 2
    EXPECT_EQ(stack.sp, 4093);
}

TEST(UCStack, OverlappingCopyMovesLikeMemmove) {
    UCStack stack;
    // Bytes 1,2,3,4 sit at 4092..4095. Copying the three bytes from 4092 to 4093 must read the
    // source before overwriting it; a byte-by-byte forward copy would give 1,1,1,1 instead of
    // 1,1,2,3.
    stack.push_bytes(Bytes{1, 2, 3, 4});
    stack.write_stack_bytes(4093, stack.stack_bytes(4092, 3));
    EXPECT_EQ(Bytes(stack.stack.begin() + 4092, stack.stack.end()), (Bytes{1, 1, 2, 3}));
}

TEST(UCGlobals, LoadZeroesThenCopiesAtMost256Bytes) {
    UCGlobals globals;
    globals.fill(0xFF);
    // Bytes 2 and 255 read 0 rather than the 0xFF fill, so loading clears the whole array before
    // copying.
    load_globals(globals, Bytes{1, 2});
    EXPECT_EQ(globals[0], 1);
    EXPECT_EQ(globals[2], 0);
    EXPECT_EQ(globals[255], 0);
    // Of 300 input bytes only the first 256 are kept.
    load_globals(globals, Bytes(300, 7));
    EXPECT_EQ(globals[255], 7);
    load_globals(globals, sample::sample_initial_globals());
    EXPECT_EQ(globals[65], 65);
    EXPECT_EQ(globals[255], 255);  // the file is longer than the globals: cut
    // The saved form is the first saved_global_size bytes of the globals, which match the start of
    // the sample file.
    const ByteSpan saved = saved_globals(globals);
    const Bytes initial = sample::sample_initial_globals();
    EXPECT_EQ(Bytes(saved.begin(), saved.end()), Bytes(initial.begin(), initial.begin() + saved_global_size));
}

TEST(UCPointer, Forms) {
    using namespace uc_pointer;
    // Global, immediate and heap forms put a fixed tag in the high 16 bits and the value in the
    // low 16. The stack form puts the pid in the high half and the offset in the low half: pid 5
    // and offset 4090 (0x0FFA) give 0x00050FFA.
    EXPECT_EQ(global(0x10), 0xFFFE0010u);
    EXPECT_EQ(immediate(0x1234), 0xFFFC1234u);
    EXPECT_EQ(heap_id(3), 0xFFFD0003u);
    EXPECT_EQ(stack(5, 4090), 0x00050FFAu);
    EXPECT_EQ(kind(0xFFFF0000u), Kind::stack);  // 0xFFFF names a pid
    EXPECT_EQ(kind(global(0)), Kind::global);
}

}  // namespace
}  // namespace halvrost
