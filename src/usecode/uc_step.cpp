// One instruction of a script: decode the opcode at ip and perform it. The new ip is committed
// only when the instruction completes, so a fault records the failing opcode's own offset.
#include <array>
#include <cstdio>

#include "usecode/uc_arithmetic.h"
#include "usecode/uc_code_cursor.h"
#include "usecode/uc_error.h"
#include "usecode/uc_heap_instructions.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_opcodes.h"

namespace halvrost {

namespace {

namespace arith = uc_arithmetic;

// The opcode prints as two hex digits, for example "invalid opcode 0x06"; 32 bytes fit the longest
// such text.
[[noreturn]] void throw_invalid_opcode(std::uint8_t opcode) {
    char text[32];
    std::snprintf(text, sizeof text, "invalid opcode 0x%02X", opcode);
    throw ScriptError(text);
}

// bp plus a signed byte, wrapping in 16 bits. A negative n reaches the locals below the frame, for
// example bp − 2 for n = −2. An n of 6 or more reaches past the three saved words into what the
// caller pushed. A result outside the stack is caught by the bounds check of the access that uses
// it.
std::uint16_t local(const UCProcess& p, std::int8_t n) { return static_cast<std::uint16_t>(p.bp + n); }

// For example, sign_extend8(0x80) gives 0xFF80 and sign_extend16(0x8000) gives 0xFFFF8000.
std::uint16_t sign_extend8(std::uint8_t v) { return static_cast<std::uint16_t>(static_cast<std::int8_t>(v)); }
std::uint32_t sign_extend16(std::uint16_t v) { return static_cast<std::uint32_t>(static_cast<std::int16_t>(v)); }
std::int16_t signed16(std::uint16_t v) { return static_cast<std::int16_t>(v); }
std::int32_t signed32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// Pops a, then b, and pushes op(b, a) as a word.
template <typename Op>
void binary16(UCProcess& p, Op op) {
    // a is the top of the stack and b the value pushed before it. Pushing 5 and then 3 makes sub
    // compute b − a = 2.
    const std::uint16_t a = p.pop16();
    const std::uint16_t b = p.pop16();
    // Results keep only their low word: add of 0xFFFF and 1 pushes 0, and mul keeps the low 16
    // bits of the 32-bit product.
    p.push16(static_cast<std::uint16_t>(op(b, a)));
}

// Pops a, then b (dwords), and pushes op(b, a) as a dword, or as a word for comparisons.
template <typename Op>
void binary32(UCProcess& p, Op op, bool word_result = false) {
    const std::uint32_t a = p.pop32();
    const std::uint32_t b = p.pop32();
    // Comparisons pass word_result, so two dwords (8 bytes) are replaced by one word (2 bytes).
    const std::uint32_t r = static_cast<std::uint32_t>(op(b, a));
    if (word_result)
        p.push16(static_cast<std::uint16_t>(r));
    else
        p.push32(r);
}

template <typename Compare>
void compare16(UCProcess& p, Compare c) {
    // Both operands are read as signed, so 0xFFFF < 1 holds because 0xFFFF reads as −1. The pushed
    // word is 1 or 0.
    binary16(p, [&](std::uint16_t b, std::uint16_t a) { return c(signed16(b), signed16(a)) ? 1 : 0; });
}

template <typename Compare>
void compare32(UCProcess& p, Compare c) {
    binary32(p, [&](std::uint32_t b, std::uint32_t a) { return c(signed32(b), signed32(a)) ? 1 : 0; }, true);
}

std::uint16_t jump_target(const CodeCursor& c, std::int16_t offset) {
    // Relative to the cursor after the operand, wrapping in 16 bits. A jump at 0x100 has its
    // cursor at 0x103 after the s16 operand, so an offset of −3 lands back on the jump itself.
    return static_cast<std::uint16_t>(c.ip + static_cast<std::uint16_t>(offset));
}

// Instructions after which the slice's conditions are looked at again: they can yield, end the
// script, change its class, or run code outside the machine (intrinsics, hooks, other scripts)
// that can end it or stop the kernel.
constexpr std::array<bool, 256> stretch_enders = [] {
    // Built at compile time; every opcode not listed below is false.
    std::array<bool, 256> enders{};
    for (const Opcode op : {Opcode::call, Opcode::ret, Opcode::yield, Opcode::call_intrinsic, Opcode::spawn,
                            Opcode::exclusive, Opcode::search_loop, Opcode::next_loop_item})
        enders[static_cast<std::uint8_t>(op)] = true;
    return enders;
}();

}  // namespace

// Cases that set p.ip themselves return early. All others fall through to the single commit at the
// end, so an instruction that throws leaves p.ip at its own opcode.
bool UCMachine::execute(UCProcess& p, CodeCursor& c, std::uint8_t op, bool& yield) {
    switch (static_cast<Opcode>(op)) {
    // Data movement.
    case Opcode::pop_byte_local: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop16(), 1); break; }
    case Opcode::pop_local: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop16(), 2); break; }
    case Opcode::pop_dword_local: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop32(), 4); break; }
    case Opcode::pop_block_local: {
        // Copies the size bytes at sp into the local, then drops them. The copy uses memmove, so
        // it works even when both ranges overlap.
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        p.write_stack_bytes(local(p, n), p.stack_view(size));
        p.reserve(size);
        break;
    }
    // awaited_result is what push_return pushes, and it is also the result a script ends with when
    // its outermost function returns.
    case Opcode::pop_return: p.awaited_result = p.pop32(); break;
    // The operand is read unsigned and sign-extended, so 0x80 pushes 0xFF80.
    case Opcode::push_s8: p.push16(sign_extend8(c.u8())); break;
    case Opcode::push_word: p.push16(c.u16()); break;
    case Opcode::push_dword: p.push32(c.u32()); break;
    case Opcode::pop_result: p.call_result = p.pop16(); break;
    case Opcode::pop_result_dword: p.call_result = p.pop32(); break;
    case Opcode::push_byte_local: { const std::int8_t n = c.s8(); p.push16(sign_extend8(static_cast<std::uint8_t>(p.read_stack(local(p, n), 1)))); break; }
    case Opcode::push_local: { const std::int8_t n = c.s8(); p.push16(static_cast<std::uint16_t>(p.read_stack(local(p, n), 2))); break; }
    case Opcode::push_dword_local: { const std::int8_t n = c.s8(); p.push32(p.read_stack(local(p, n), 4)); break; }
    case Opcode::push_block_local: {
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        p.push_bytes(p.stack_bytes(local(p, n), size));
        break;
    }
    case Opcode::push_local_pointer: { const std::int8_t n = c.s8(); p.push32(uc_pointer::stack(p.pid, local(p, n))); break; }
    case Opcode::push_indirect: {
        // Zeroed room is pushed first, then read_pointer fills it in place. A pointer it cannot
        // read through faults the script.
        const std::uint8_t size = c.u8();
        const UCPointer pointer = p.pop32();
        p.push_zeros(size);
        if (!read_pointer(pointer, std::span(p.stack).subspan(p.sp, size)))
            throw ScriptError("push_indirect: bad pointer");
        break;
    }
    case Opcode::pop_indirect: {
        // The top size bytes are written through the pointer and dropped only after the write has
        // succeeded.
        const std::uint8_t size = c.u8();
        const UCPointer pointer = p.pop32();
        if (!write_pointer(pointer, p.stack_view(size))) throw ScriptError("pop_indirect: bad pointer");
        p.reserve(size);
        break;
    }
    case Opcode::push_global: {
        const std::uint16_t offset = c.u16();
        const std::uint8_t size = c.u8();
        std::uint16_t value = 0;
        // Reads at most two bytes, low byte first. Bytes past the end of the globals read as 0,
        // and size 1 gives a zero-extended byte.
        for (std::uint32_t i = 0; i < size && i < 2 && offset + i < globals.size(); ++i)
            value = static_cast<std::uint16_t>(value | globals[offset + i] << (8 * i));
        p.push16(value);
        break;
    }
    case Opcode::pop_global: {
        const std::uint16_t offset = c.u16();
        const std::uint8_t size = c.u8();
        const std::uint16_t value = p.pop16();
        // Writes size bytes: the word's two bytes, then zeros for any size above 2. Bytes past the
        // end of the globals are skipped.
        for (std::uint32_t i = 0; i < size && offset + i < globals.size(); ++i)
            globals[offset + i] = i < 2 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
        break;
    }
    case Opcode::push_pid: p.push16(p.pid); break;
    // Odd counts are rounded up to keep sp even: n = 3 reserves 4 bytes.
    case Opcode::reserve_locals: { const std::uint8_t n = c.u8(); p.push_zeros(static_cast<std::uint8_t>(n + (n & 1))); break; }
    case Opcode::push_result_byte: p.push16(static_cast<std::uint8_t>(p.call_result)); break;
    case Opcode::push_result: p.push16(static_cast<std::uint16_t>(p.call_result)); break;
    case Opcode::push_result_dword: p.push32(p.call_result); break;
    case Opcode::word_to_dword: p.push32(sign_extend16(p.pop16())); break;
    case Opcode::dword_to_word: p.push16(static_cast<std::uint16_t>(p.pop32())); break;
    case Opcode::push_return: p.push32(p.awaited_result); break;
    // The negated count is passed to reserve. k = −4 drops 4 bytes; k = 2 passes 0xFFFFFFFE, which
    // moves sp down by 2.
    case Opcode::adjust_sp: { const std::int8_t k = c.s8(); p.reserve(static_cast<std::uint32_t>(-std::int32_t{k})); break; }
    // The pointer is to sp − k as it was before this push.
    case Opcode::push_sp_pointer: { const std::int8_t k = c.s8(); p.push32(uc_pointer::stack(p.pid, static_cast<std::uint16_t>(p.sp - k))); break; }
    // Pushes a single byte, so sp is left odd.
    case Opcode::push_byte: { const std::uint8_t v = c.u8(); p.push_bytes(ByteSpan(&v, 1)); break; }
    case Opcode::push_global_pointer: p.push32(uc_pointer::global(c.u16())); break;

    // Arithmetic and logic: a is popped first, b second.
    case Opcode::add: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b + a; }); break;
    case Opcode::add_dword: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b + a; }); break;
    case Opcode::sub: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b - a; }); break;
    case Opcode::sub_dword: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b - a; }); break;
    case Opcode::mul: binary16(p, [](std::uint16_t b, std::uint16_t a) { return static_cast<std::uint32_t>(b) * a; }); break;
    case Opcode::mul_dword: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b * a; }); break;
    case Opcode::div: binary16(p, arith::divide16); break;
    case Opcode::div_dword: binary32(p, arith::divide32); break;
    case Opcode::mod: binary16(p, arith::remainder16); break;
    case Opcode::mod_dword: binary32(p, arith::remainder32); break;
    case Opcode::logical_not: p.push16(p.pop16() == 0 ? 1 : 0); break;
    case Opcode::logical_not_dword: p.push32(p.pop32() == 0 ? 1 : 0); break;
    case Opcode::logical_and: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b != 0 && a != 0; }); break;
    case Opcode::logical_and_dword: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b != 0 && a != 0; }); break;
    case Opcode::logical_or: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b != 0 || a != 0; }); break;
    case Opcode::logical_or_dword: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b != 0 || a != 0; }); break;
    case Opcode::bit_and: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b & a; }); break;
    case Opcode::bit_or: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b | a; }); break;
    case Opcode::bit_not: p.push16(static_cast<std::uint16_t>(~p.pop16())); break;
    case Opcode::shl: binary16(p, arith::shift_left16); break;
    case Opcode::sar: binary16(p, arith::shift_right16); break;

    // Comparisons push a word, also for dword operands.
    case Opcode::eq: compare16(p, [](auto b, auto a) { return b == a; }); break;
    case Opcode::eq_dword: compare32(p, [](auto b, auto a) { return b == a; }); break;
    case Opcode::ne: compare16(p, [](auto b, auto a) { return b != a; }); break;
    case Opcode::ne_dword: compare32(p, [](auto b, auto a) { return b != a; }); break;
    case Opcode::lt: compare16(p, [](auto b, auto a) { return b < a; }); break;
    case Opcode::lt_dword: compare32(p, [](auto b, auto a) { return b < a; }); break;
    case Opcode::le: compare16(p, [](auto b, auto a) { return b <= a; }); break;
    case Opcode::le_dword: compare32(p, [](auto b, auto a) { return b <= a; }); break;
    case Opcode::gt: compare16(p, [](auto b, auto a) { return b > a; }); break;
    case Opcode::gt_dword: compare32(p, [](auto b, auto a) { return b > a; }); break;
    case Opcode::ge: compare16(p, [](auto b, auto a) { return b >= a; }); break;
    case Opcode::ge_dword: compare32(p, [](auto b, auto a) { return b >= a; }); break;

    // Control flow.
    case Opcode::call: {
        const std::uint16_t cls = c.u16();
        const std::uint16_t function = c.u16();
        // An offset of 0 means the class has no such function.
        const std::uint32_t offset = classes_->function_offset(cls, function);
        if (offset == 0) throw ScriptError("call: class has no such function");
        // The saved ip is the offset after the operands, so the return resumes at the next
        // instruction. The early return keeps the commit at the end from overwriting the
        // function's entry ip.
        p.ip = static_cast<std::uint16_t>(c.ip);
        p.call(cls, static_cast<std::uint16_t>(offset));
        return true;
    }
    case Opcode::ret:
        // When the outermost frame has been popped, the script ends with awaited_result. Setting
        // yield stops the slice.
        if (p.ret()) {
            p.terminate(static_cast<std::int32_t>(p.awaited_result));
            yield = true;
        }
        return true;
    case Opcode::jump_if_zero: {
        const std::int16_t offset = c.s16();
        // The condition word is popped whether or not the jump is taken.
        if (p.pop16() == 0) c.ip = jump_target(c, offset);
        break;
    }
    case Opcode::jump: c.ip = jump_target(c, c.s16()); break;
    case Opcode::yield: yield = true; break;
    // Operands are skipped unread: line has one W (2 bytes), debug_info has W plus nine B (11
    // bytes).
    case Opcode::line: c.skip(2); break;
    case Opcode::debug_info: c.skip(11); break;
    case Opcode::call_intrinsic: {
        const std::uint8_t size = c.u8();
        const std::uint16_t number = c.u16();
        // A view at sp, not a pop: the argument bytes stay on the stack after the call.
        const ByteSpan arguments = p.stack_view(size);
        // ip is committed before the call, so a fault raised or a script started by the intrinsic
        // sees the offset of the next instruction.
        p.ip = static_cast<std::uint16_t>(c.ip);
        p.call_result = call_intrinsic(p, number, arguments);
        // False when the intrinsic killed this script.
        return !p.killed;
    }

    // Spawning and process control.
    case Opcode::spawn: {
        const std::uint8_t argument_size = c.u8();
        const std::uint8_t this_size = c.u8();
        const std::uint16_t cls = c.u16();
        const std::uint16_t function = c.u16();
        // The this pointer is popped even when the function is missing.
        const UCPointer this_pointer = p.pop32();
        const std::uint32_t offset = classes_->function_offset(cls, function);
        p.ip = static_cast<std::uint16_t>(c.ip);
        // A missing function yields result 0, and the argument bytes are not read.
        if (offset == 0) {
            p.call_result = 0;
            return !p.killed;
        }
        // Only a function that exists takes its argument bytes. The result register changes only
        // once the child is built, so a spawn that faults leaves it as it was.
        const ByteSpan arguments = p.stack_view(argument_size);
        const UCProcess* child = start(std::make_unique<UCProcess>(
            *this, cls, static_cast<std::uint16_t>(offset), this_pointer, this_size, arguments));
        // A null child, or one that already ended in its first slice, gives result 0. A child that
        // ended still in the kernel passes its result through awaited_result, where push_return
        // can fetch it.
        p.call_result = child && !child->terminated ? child->pid : 0;
        if (child && child->terminated) p.awaited_result = static_cast<std::uint32_t>(child->result);
        return !p.killed;
    }
    case Opcode::wait: {
        // Skips the W operand unread. Of the two popped words, a is pushed back and b names the
        // process that is made to wait for a.
        c.skip(2);
        const std::uint16_t a = p.pop16();
        const std::uint16_t b = p.pop16();
        p.push16(a);
        // Takes effect when b next yields.
        if (Process* waiter = kernel_->get_process(b)) waiter->wait_for(a, false);
        break;
    }
    case Opcode::set_item_type:
        // The item is popped first, then the type.
        p.item = p.pop16();
        p.type = p.pop16();
        break;
    case Opcode::exclusive:
        // When the kernel counts two or more processes for this script's item and type, the script
        // ends with 0 at the offset after the opcode.
        if (kernel_->count_processes(p.item, p.type) >= 2) {
            p.ip = static_cast<std::uint16_t>(c.ip);
            p.terminate(0);
            yield = true;
            return true;
        }
        break;

    case Opcode::next_loop_item: step_next_loop_item(*this, p); break;
    default: {
        // Through a copy, so that the stretch's own cursor never escapes and stays in registers.
        CodeCursor heap_cursor = c;
        // step_heap_instruction returns false for any opcode it does not handle, and that opcode
        // is reported as invalid.
        if (!step_heap_instruction(*this, p, static_cast<Opcode>(op), heap_cursor)) throw_invalid_opcode(op);
        c = heap_cursor;
        break;
    }
    }
    // The commit for every case that did not return early.
    p.ip = static_cast<std::uint16_t>(c.ip);
    return true;
}

bool UCMachine::execute_stretch(UCProcess& p, ByteSpan code, bool& yield, Stretch& stretch) {
    // Kept so that a call or a return that changes the class ends the stretch: the code span
    // belongs to the old class.
    const std::uint16_t class_id = p.class_id;
    CodeCursor c{code, p.ip};
    for (std::uint32_t left = stretch.count; left > 0;) {
        const std::uint32_t start = c.ip;
        const std::uint8_t op = c.u8();
        // executed is shared by every script, so if it has moved by more than one afterwards, the
        // ender ran instructions of another script.
        const std::uint64_t before = executed++;
        --left;
        const bool ends = stretch_enders[op];
        // Recorded before the ender executes, so a throw inside it is reported at its own offset.
        if (ends) stretch.ender_ip = start;
        const bool go_on = execute(p, c, op, yield);
        // A non-ender runs without any checks, since it cannot yield, end the script or reach
        // outside the machine.
        if (!ends) continue;
        // An ender that ran no other script and left this one running in its class goes on in
        // the same stretch, as the slice would.
        if (!go_on || yield || p.terminated || kernel_->stop || p.class_id != class_id || executed != before + 1) {
            // count becomes the number that ran: with count 100 and an ender as the tenth
            // instruction, left is 90 and count becomes 10.
            stretch.count -= left;
            return go_on;
        }
        stretch.ender_ip = Stretch::no_ender;
        // The ender may have moved p.ip elsewhere, for example a call into the same class sets it
        // to the function's entry. The cursor must resume from p.ip, not from its own position.
        c.ip = p.ip;
    }
    // Every one of the count instructions ran, so count is left as given.
    return true;
}

}  // namespace halvrost
