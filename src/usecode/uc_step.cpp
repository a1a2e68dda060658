// One instruction of a script: decode the opcode at ip and perform it. The new ip is committed
// only when the instruction completes, so a fault records the failing opcode's own offset.
#include <cstdio>
#include <stdexcept>

#include "usecode/uc_arithmetic.h"
#include "usecode/uc_code_cursor.h"
#include "usecode/uc_heap_instructions.h"
#include "usecode/uc_machine.h"

namespace halvrost {

namespace {

namespace arith = uc_arithmetic;

[[noreturn]] void throw_invalid_opcode(std::uint8_t opcode) {
    char text[32];
    std::snprintf(text, sizeof text, "invalid opcode 0x%02X", opcode);
    throw std::runtime_error(text);
}

std::uint16_t local(const UCProcess& p, std::int8_t n) { return static_cast<std::uint16_t>(p.bp + n); }

std::uint16_t sign_extend8(std::uint8_t v) { return static_cast<std::uint16_t>(static_cast<std::int8_t>(v)); }
std::uint32_t sign_extend16(std::uint16_t v) { return static_cast<std::uint32_t>(static_cast<std::int16_t>(v)); }
std::int16_t signed16(std::uint16_t v) { return static_cast<std::int16_t>(v); }
std::int32_t signed32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// Pops a, then b, and pushes op(b, a) as a word.
template <typename Op>
void binary16(UCProcess& p, Op op) {
    const std::uint16_t a = p.pop16();
    const std::uint16_t b = p.pop16();
    p.push16(static_cast<std::uint16_t>(op(b, a)));
}

// Pops a, then b (dwords), and pushes op(b, a) as a dword, or as a word for comparisons.
template <typename Op>
void binary32(UCProcess& p, Op op, bool word_result = false) {
    const std::uint32_t a = p.pop32();
    const std::uint32_t b = p.pop32();
    const std::uint32_t r = static_cast<std::uint32_t>(op(b, a));
    if (word_result)
        p.push16(static_cast<std::uint16_t>(r));
    else
        p.push32(r);
}

template <typename Compare>
void compare16(UCProcess& p, Compare c) {
    binary16(p, [&](std::uint16_t b, std::uint16_t a) { return c(signed16(b), signed16(a)) ? 1 : 0; });
}

template <typename Compare>
void compare32(UCProcess& p, Compare c) {
    binary32(p, [&](std::uint32_t b, std::uint32_t a) { return c(signed32(b), signed32(a)) ? 1 : 0; }, true);
}

std::uint16_t jump_target(const CodeCursor& c, std::int16_t offset) {
    return static_cast<std::uint16_t>(c.ip + static_cast<std::uint16_t>(offset));
}

}  // namespace

bool UCMachine::execute(UCProcess& p, ByteSpan code, bool& yield) {
    CodeCursor c{code, p.ip};
    const std::uint8_t op = c.u8();
    ++executed;

    switch (op) {
    // Data movement.
    case 0x00: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop16(), 1); break; }
    case 0x01: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop16(), 2); break; }
    case 0x02: { const std::int8_t n = c.s8(); p.write_stack(local(p, n), p.pop32(), 4); break; }
    case 0x03: {
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        p.write_stack_bytes(local(p, n), p.stack_view(size));
        p.reserve(size);
        break;
    }
    case 0x08: p.awaited_result = p.pop32(); break;
    case 0x0A: p.push16(sign_extend8(c.u8())); break;
    case 0x0B: p.push16(c.u16()); break;
    case 0x0C: p.push32(c.u32()); break;
    case 0x12: p.call_result = p.pop16(); break;
    case 0x13: p.call_result = p.pop32(); break;
    case 0x3E: { const std::int8_t n = c.s8(); p.push16(sign_extend8(static_cast<std::uint8_t>(p.read_stack(local(p, n), 1)))); break; }
    case 0x3F: { const std::int8_t n = c.s8(); p.push16(static_cast<std::uint16_t>(p.read_stack(local(p, n), 2))); break; }
    case 0x40: { const std::int8_t n = c.s8(); p.push32(p.read_stack(local(p, n), 4)); break; }
    case 0x45: {
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        p.push_bytes(p.stack_bytes(local(p, n), size));
        break;
    }
    case 0x4B: { const std::int8_t n = c.s8(); p.push32(uc_pointer::stack(p.pid, local(p, n))); break; }
    case 0x4C: {
        const std::uint8_t size = c.u8();
        const UCPointer pointer = p.pop32();
        p.push_zeros(size);
        if (!read_pointer(pointer, std::span(p.stack).subspan(p.sp, size)))
            throw std::runtime_error("push_indirect: bad pointer");
        break;
    }
    case 0x4D: {
        const std::uint8_t size = c.u8();
        const UCPointer pointer = p.pop32();
        if (!write_pointer(pointer, p.stack_view(size))) throw std::runtime_error("pop_indirect: bad pointer");
        p.reserve(size);
        break;
    }
    case 0x4E: {
        const std::uint16_t offset = c.u16();
        const std::uint8_t size = c.u8();
        std::uint16_t value = 0;
        for (std::uint32_t i = 0; i < size && i < 2 && offset + i < globals.size(); ++i)
            value = static_cast<std::uint16_t>(value | globals[offset + i] << (8 * i));
        p.push16(value);
        break;
    }
    case 0x4F: {
        const std::uint16_t offset = c.u16();
        const std::uint8_t size = c.u8();
        const std::uint16_t value = p.pop16();
        for (std::uint32_t i = 0; i < size && offset + i < globals.size(); ++i)
            globals[offset + i] = i < 2 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
        break;
    }
    case 0x59: p.push16(p.pid); break;
    case 0x5A: { const std::uint8_t n = c.u8(); p.push_zeros(static_cast<std::uint8_t>(n + (n & 1))); break; }
    case 0x5D: p.push16(static_cast<std::uint8_t>(p.call_result)); break;
    case 0x5E: p.push16(static_cast<std::uint16_t>(p.call_result)); break;
    case 0x5F: p.push32(p.call_result); break;
    case 0x60: p.push32(sign_extend16(p.pop16())); break;
    case 0x61: p.push16(static_cast<std::uint16_t>(p.pop32())); break;
    case 0x6D: p.push32(p.awaited_result); break;
    case 0x6E: { const std::int8_t k = c.s8(); p.reserve(static_cast<std::uint32_t>(-std::int32_t{k})); break; }
    case 0x6F: { const std::int8_t k = c.s8(); p.push32(uc_pointer::stack(p.pid, static_cast<std::uint16_t>(p.sp - k))); break; }
    case 0x74: { const std::uint8_t v = c.u8(); p.push_bytes(ByteSpan(&v, 1)); break; }
    case 0x79: p.push32(uc_pointer::global(c.u16())); break;

    // Arithmetic and logic: a is popped first, b second.
    case 0x14: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b + a; }); break;
    case 0x15: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b + a; }); break;
    case 0x1C: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b - a; }); break;
    case 0x1D: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b - a; }); break;
    case 0x1E: binary16(p, [](std::uint16_t b, std::uint16_t a) { return static_cast<std::uint32_t>(b) * a; }); break;
    case 0x1F: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b * a; }); break;
    case 0x20: binary16(p, arith::divide16); break;
    case 0x21: binary32(p, arith::divide32); break;
    case 0x22: binary16(p, arith::remainder16); break;
    case 0x23: binary32(p, arith::remainder32); break;
    case 0x30: p.push16(p.pop16() == 0 ? 1 : 0); break;
    case 0x31: p.push32(p.pop32() == 0 ? 1 : 0); break;
    case 0x32: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b != 0 && a != 0; }); break;
    case 0x33: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b != 0 && a != 0; }); break;
    case 0x34: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b != 0 || a != 0; }); break;
    case 0x35: binary32(p, [](std::uint32_t b, std::uint32_t a) { return b != 0 || a != 0; }); break;
    case 0x39: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b & a; }); break;
    case 0x3A: binary16(p, [](std::uint16_t b, std::uint16_t a) { return b | a; }); break;
    case 0x3B: p.push16(static_cast<std::uint16_t>(~p.pop16())); break;
    case 0x3C: binary16(p, arith::shift_left16); break;
    case 0x3D: binary16(p, arith::shift_right16); break;

    // Comparisons push a word, also for dword operands.
    case 0x24: compare16(p, [](auto b, auto a) { return b == a; }); break;
    case 0x25: compare32(p, [](auto b, auto a) { return b == a; }); break;
    case 0x36: compare16(p, [](auto b, auto a) { return b != a; }); break;
    case 0x37: compare32(p, [](auto b, auto a) { return b != a; }); break;
    case 0x28: compare16(p, [](auto b, auto a) { return b < a; }); break;
    case 0x29: compare32(p, [](auto b, auto a) { return b < a; }); break;
    case 0x2A: compare16(p, [](auto b, auto a) { return b <= a; }); break;
    case 0x2B: compare32(p, [](auto b, auto a) { return b <= a; }); break;
    case 0x2C: compare16(p, [](auto b, auto a) { return b > a; }); break;
    case 0x2D: compare32(p, [](auto b, auto a) { return b > a; }); break;
    case 0x2E: compare16(p, [](auto b, auto a) { return b >= a; }); break;
    case 0x2F: compare32(p, [](auto b, auto a) { return b >= a; }); break;

    // Control flow.
    case 0x11: {
        const std::uint16_t cls = c.u16();
        const std::uint16_t function = c.u16();
        const std::uint32_t offset = classes_->function_offset(cls, function);
        if (offset == 0) throw std::runtime_error("call: class has no such function");
        p.ip = static_cast<std::uint16_t>(c.ip);
        p.call(cls, static_cast<std::uint16_t>(offset));
        return true;
    }
    case 0x50:
        if (p.ret()) {
            p.terminate(static_cast<std::int32_t>(p.awaited_result));
            yield = true;
        }
        return true;
    case 0x51: {
        const std::int16_t offset = c.s16();
        if (p.pop16() == 0) c.ip = jump_target(c, offset);
        break;
    }
    case 0x52: c.ip = jump_target(c, c.s16()); break;
    case 0x53: yield = true; break;
    case 0x5B: c.skip(2); break;
    case 0x5C: c.skip(11); break;
    case 0x0F: {
        const std::uint8_t size = c.u8();
        const std::uint16_t number = c.u16();
        const ByteSpan arguments = p.stack_view(size);
        p.ip = static_cast<std::uint16_t>(c.ip);
        p.call_result = call_intrinsic(p, number, arguments);
        return !p.killed;
    }

    // Spawning and process control.
    case 0x57: {
        const std::uint8_t argument_size = c.u8();
        const std::uint8_t this_size = c.u8();
        const std::uint16_t cls = c.u16();
        const std::uint16_t function = c.u16();
        const UCPointer this_pointer = p.pop32();
        const std::uint32_t offset = classes_->function_offset(cls, function);
        p.ip = static_cast<std::uint16_t>(c.ip);
        p.call_result = 0;
        if (offset != 0) {
            // Only a function that exists takes its argument bytes.
            const ByteSpan arguments = p.stack_view(argument_size);
            const UCProcess* child = start(std::make_unique<UCProcess>(
                *this, cls, static_cast<std::uint16_t>(offset), this_pointer, this_size, arguments));
            if (child && !child->terminated)
                p.call_result = child->pid;
            else if (child)
                p.awaited_result = static_cast<std::uint32_t>(child->result);
        }
        return !p.killed;
    }
    case 0x54: {
        c.skip(2);
        const std::uint16_t a = p.pop16();
        const std::uint16_t b = p.pop16();
        p.push16(a);
        // Takes effect when b next yields.
        if (Process* waiter = kernel_->get_process(b)) waiter->wait_for(a, false);
        break;
    }
    case 0x77:
        p.item = p.pop16();
        p.type = p.pop16();
        break;
    case 0x78:
        if (kernel_->count_processes(p.item, p.type) >= 2) {
            p.ip = static_cast<std::uint16_t>(c.ip);
            p.terminate(0);
            yield = true;
            return true;
        }
        break;

    case 0x73: step_next_loop_item(*this, p); break;
    default:
        if (!step_heap_instruction(*this, p, op, c)) throw_invalid_opcode(op);
        break;
    }
    p.ip = static_cast<std::uint16_t>(c.ip);
    return true;
}

}  // namespace halvrost
