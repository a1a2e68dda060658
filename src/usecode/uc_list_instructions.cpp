// Lists: create, combine, test membership, copy, read and assign elements, free, and take
// ownership. Heap pointers are never kept across a call that creates or frees heap objects: the
// two operands of a combining instruction may be the same id.
#include <algorithm>
#include <unordered_set>

#include "usecode/uc_error.h"
#include "usecode/uc_heap_instruction_groups.h"

namespace halvrost::heap_instructions {

namespace {

Bytes copy_of(ByteSpan bytes) { return Bytes(bytes.begin(), bytes.end()); }

// Pops a, then b; true when both name lists. Otherwise pushes b when it exists, else a.
bool pop_two_lists(UCHeap& heap, UCProcess& p, std::uint16_t& a, std::uint16_t& b) {
    a = p.pop16();
    b = p.pop16();
    if (heap.find_list(a) && heap.find_list(b)) return true;
    p.push16(heap.find_list(b) ? b : a);
    return false;
}

// create_list: the count values on top of the stack, deepest first, so that the list is in push order.
void create_list(UCHeap& heap, UCProcess& p, std::uint8_t size, std::uint8_t count) {
    const std::uint32_t total = std::uint32_t{size} * count;
    const ByteSpan values = p.stack_view(total);
    UCList list{size, {}};
    list.bytes.reserve(total);
    for (std::uint32_t i = count; i-- > 0;) append_bytes(list.bytes, values.subspan(i * size, size));
    p.reserve(total);
    p.push16(heap.new_list(std::move(list)));
}

// append_list: a's bytes appended to b.
void append_list(UCHeap& heap, UCProcess& p) {
    std::uint16_t a = 0, b = 0;
    if (!pop_two_lists(heap, p, a, b)) return;
    const Bytes tail = copy_of(heap.find_list(a)->bytes);
    UCList& target = *heap.find_list(b);
    const std::size_t old_size = target.bytes.size();
    heap.resize_list(target, old_size + tail.size());
    std::copy(tail.begin(), tail.end(), target.bytes.begin() + static_cast<std::ptrdiff_t>(old_size));
    heap.free_list(a);
    p.push16(b);
}

// union_string_lists: b followed by the strings of a that b does not hold yet.
void union_string_lists(UCHeap& heap, UCProcess& p) {
    std::uint16_t a = 0, b = 0;
    if (!pop_two_lists(heap, p, a, b)) return;
    UCList result = *heap.find_list(b);
    const UCList source = *heap.find_list(a);
    std::unordered_set<std::uint16_t> held;
    for (std::uint64_t i = 0; i < result.count(); ++i) held.insert(result.string_id(i));
    for (std::uint64_t i = 0; i < source.count(); ++i) {
        const std::uint16_t id = source.string_id(i);
        const std::string* text = heap.find_string(id);
        if (text && result.element_size != 0 && !heap.list_contains_string(result, *text)) {
            Bytes element = copy_of(source.element(i));
            element.resize(result.element_size);
            append_bytes(result.bytes, element);
            held.insert(id);
        } else if (!held.contains(id)) {
            // A left-out string that the result itself names (a and b sharing strings) stays.
            heap.free_string(id);
        }
    }
    heap.free_list(a);
    heap.free_list(b);
    p.push16(heap.new_list(std::move(result)));
}

// difference_string_lists: the strings of b that a does not hold.
void difference_string_lists(UCHeap& heap, UCProcess& p) {
    std::uint16_t a = 0, b = 0;
    if (!pop_two_lists(heap, p, a, b)) return;
    const UCList source = *heap.find_list(b);
    const UCList& removed = *heap.find_list(a);
    UCList result{2, {}};
    Bytes left_out;
    for (std::uint64_t i = 0; i < source.count(); ++i) {
        const std::uint16_t id = source.string_id(i);
        const std::string* text = heap.find_string(id);
        if (text && !heap.list_contains_string(removed, *text))
            append_u16(result.bytes, id);
        else
            append_u16(left_out, id);
    }
    for (std::size_t i = 0; i + 1 < left_out.size(); i += 2) heap.free_string(read_u16(left_out, i));
    heap.free_list(b);
    heap.free_string_list(a);
    p.push16(heap.new_list(std::move(result)));
}

// subtract_list: b without the elements equal to one of a's (over a's element size).
void subtract_list(UCHeap& heap, UCProcess& p) {
    std::uint16_t a = 0, b = 0;
    if (!pop_two_lists(heap, p, a, b)) return;
    const UCList removed = *heap.find_list(a);
    UCList& target = *heap.find_list(b);
    for (std::uint64_t i = 0; i < removed.count(); ++i) heap.remove_element(target, removed.element(i));
    heap.free_list(a);
    p.push16(b);
}

// list_contains: membership test of the value on top of the stack; consumes the list (and the strings).
void list_contains(UCHeap& heap, UCProcess& p, std::uint8_t size, bool strings) {
    const std::uint16_t list_id = p.pop16();
    Bytes value = copy_of(p.stack_view(size));
    p.reserve(size);
    const UCList* list = heap.find_list(list_id);
    bool found = false;
    if (!strings) {
        found = list && UCHeap::list_contains(*list, value);
        heap.free_list(list_id);
    } else {
        value.resize(std::max<std::size_t>(value.size(), 2));
        const std::uint16_t string_id = read_u16(value, 0);
        const std::string* text = heap.find_string(string_id);
        found = list && text && heap.list_contains_string(*list, *text);
        heap.free_string(string_id);
        heap.free_string_list(list_id);
    }
    p.push16(found ? 1 : 0);
}

// push_list_element: element a (1-based) of list b, or size zero bytes.
void push_element(UCHeap& heap, UCProcess& p, std::uint8_t size, bool strings) {
    const std::uint16_t index = static_cast<std::uint16_t>(p.pop16() - 1);
    const UCList* list = heap.find_list(p.pop16());
    if (!list || list->element_size == 0 || index >= list->count()) {
        p.push_zeros(size);
    } else if (strings) {
        p.push16(heap.dup_string(list->string_id(index)));
    } else {
        p.push_bytes(list->element(index));
    }
}

// assign_list_element: element (index - 1) of the list at local n becomes the size bytes on top of the stack;
// the list grows to reach it.
void assign_element(UCHeap& heap, UCProcess& p, std::int8_t n, std::uint8_t size, bool strings) {
    const std::uint16_t index = static_cast<std::uint16_t>(p.pop16() - 1);
    UCList* list = heap.find_list(word_at(p, local(p, n)));
    if (!list) throw ScriptError("pop_elem: invalid list");
    if (list->element_size == 0 || index >= list->count()) {
        heap.resize_list(*list, (std::uint64_t{index} + 1) * list->element_size);
    } else if (strings) {
        heap.free_string(list->string_id(index));
    }
    // The list has grown even when the value is not on the stack.
    const ByteSpan value = p.stack_view(size);
    // Only what fits the element is copied: a value wider than the element, or an element size of
    // 0, must not write past the list's bytes.
    if (list->element_size != 0) {
        const std::size_t n_copy = static_cast<std::size_t>(std::min<std::uint64_t>(size, list->element_size));
        std::copy_n(value.begin(), n_copy, list->bytes.begin() + static_cast<std::ptrdiff_t>(index * list->element_size));
    }
    p.reserve(size);
}

// take_ownership: the heap object at local n is replaced by a copy the script owns.
void take_ownership(UCHeap& heap, UCProcess& p, std::int8_t n, std::uint8_t kind) {
    const std::uint16_t offset = local(p, n);
    const std::uint16_t id = word_at(p, offset);
    std::uint16_t copy = 0;
    switch (kind) {
    case owned_kind::string: copy = heap.dup_string(id); break;
    case owned_kind::string_list: copy = heap.dup_string_list(id); break;
    case owned_kind::list: copy = heap.dup_list(id); break;
    default: throw ScriptError("param_pid_change: bad type");
    }
    p.write_stack(offset, copy, 2);
    p.owned.push_back({copy, kind});
}

}  // namespace

bool step_list(UCMachine& m, UCProcess& p, Opcode opcode, CodeCursor& c) {
    UCHeap& heap = m.heap;
    switch (opcode) {
    case Opcode::create_list: {
        const std::uint8_t size = c.u8();
        create_list(heap, p, size, c.u8());
        return true;
    }
    case Opcode::append_list: append_list(heap, p); return true;
    case Opcode::union_string_lists: c.u8(); union_string_lists(heap, p); return true;
    case Opcode::difference_string_lists: c.u8(); difference_string_lists(heap, p); return true;
    case Opcode::subtract_list: c.u8(); subtract_list(heap, p); return true;
    case Opcode::list_contains: {
        const std::uint8_t size = c.u8();
        list_contains(heap, p, size, c.u8() != 0);
        return true;
    }
    case Opcode::copy_list_local: {
        // Both operands are decoded before the local is read, so a cut instruction reports the cut.
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        const std::uint16_t id = word_at(p, local(p, n));
        const std::uint16_t copy = heap.dup_list(id);
        p.push16(copy != 0 ? copy : heap.new_list(UCList{size, {}}));
        return true;
    }
    case Opcode::copy_string_list_local: {
        const std::uint16_t copy = heap.dup_string_list(word_at(p, local(p, c.s8())));
        p.push16(copy != 0 ? copy : heap.new_list(UCList{2, {}}));
        return true;
    }
    case Opcode::push_list_element: {
        const std::uint8_t size = c.u8();
        push_element(heap, p, size, c.u8() != 0);
        return true;
    }
    case Opcode::assign_list_element: {
        const std::int8_t n = c.s8();
        const std::uint8_t size = c.u8();
        assign_element(heap, p, n, size, c.u8() != 0);
        return true;
    }
    case Opcode::free_string_list_local: heap.free_string_list(word_at(p, local(p, c.s8()))); return true;
    case Opcode::free_list_local: heap.free_list(word_at(p, local(p, c.s8()))); return true;
    case Opcode::free_list_above_sp: heap.free_list(word_at(p, above_sp(p, c.s8()))); return true;
    case Opcode::free_string_list_above_sp: heap.free_string_list(word_at(p, above_sp(p, c.s8()))); return true;
    case Opcode::take_ownership: {
        const std::int8_t n = c.s8();
        take_ownership(heap, p, n, c.u8());
        return true;
    }
    default: return false;
    }
}

}  // namespace halvrost::heap_instructions
