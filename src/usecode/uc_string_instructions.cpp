// Strings: create, concatenate, compare, copy, free, and heap-id pointers.
#include <string>

#include "usecode/uc_heap_instruction_groups.h"

namespace halvrost::heap_instructions {

namespace {

// Returns a copy of the heap string, or empty text when the id names no string, so concat_strings
// treats an unknown id as empty text.
std::string text_of(const UCHeap& heap, std::uint16_t id) {
    const std::string* s = heap.find_string(id);
    return s ? *s : std::string();
}

}  // namespace

bool step_string(UCMachine& m, UCProcess& p, Opcode opcode, CodeCursor& c) {
    UCHeap& heap = m.heap;
    switch (opcode) {
    case Opcode::push_string: {
        // The operand is a u16 length, then that many text bytes, then one terminator byte. For
        // length 3 the cursor moves 4 bytes past start, so ip lands on the next opcode and the
        // terminator stays out of the string.
        const std::uint16_t length = c.u16();
        const std::uint32_t start = c.ip;
        c.skip(length);
        c.skip(1);  // the terminator
        const ByteSpan text = c.code.subspan(start, length);
        p.push16(heap.new_string(std::string(text.begin(), text.end())));
        return true;
    }
    case Opcode::concat_strings: {
        // a is popped first, so it is the string pushed last; joined puts the earlier-pushed b in
        // front of it.
        const std::uint16_t a = p.pop16();
        const std::uint16_t b = p.pop16();
        // Both texts are copied first: a and b may be the same id.
        std::string joined = text_of(heap, b) + text_of(heap, a);
        // The instruction consumes both operand ids and pushes a fresh id for the result.
        heap.free_string(a);
        heap.free_string(b);
        p.push16(heap.new_string(std::move(joined)));
        return true;
    }
    case Opcode::eq_string: {
        const std::uint16_t a = p.pop16();
        const std::uint16_t b = p.pop16();
        const std::string* sa = heap.find_string(a);
        const std::string* sb = heap.find_string(b);
        // An unknown id on either side compares unequal, even when both ids are unknown.
        const bool equal = sa && sb && *sa == *sb;
        heap.free_string(a);
        heap.free_string(b);
        p.push16(equal ? 1 : 0);
        return true;
    }
    // The signed byte operand picks a local; the duplicate gets its own id, so the local keeps its
    // string.
    case Opcode::copy_string_local: p.push16(heap.dup_string(word_at(p, local(p, c.s8())))); return true;
    case Opcode::free_string_local: heap.free_string(word_at(p, local(p, c.s8()))); return true;
    case Opcode::free_string_above_sp: heap.free_string(word_at(p, above_sp(p, c.s8()))); return true;
    case Opcode::push_heap_pointer_local: p.push32(uc_pointer::heap_id(word_at(p, local(p, c.s8())))); return true;
    case Opcode::push_heap_pointer: p.push32(uc_pointer::heap_id(p.pop16())); return true;
    // False tells the caller this group did not handle the opcode.
    default: return false;
    }
}

}  // namespace halvrost::heap_instructions
