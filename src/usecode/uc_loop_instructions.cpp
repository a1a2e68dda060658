// Loops: the item-search loop (search_loop, continued by next_loop_item) and the steps over lists
// (step_list, step_string_list).
#include <array>
#include <vector>

#include "usecode/uc_error.h"
#include "usecode/uc_heap_instruction_groups.h"

namespace halvrost {

// next_loop_item, also the end of search_loop: the frame stays on the stack; pushes 1 with the next
// accepted item in the loop variable, or frees the list and pushes 0.
void step_next_loop_item(UCMachine& m, UCProcess& p) {
    using heap_instructions::word_at;
    const std::uint16_t list_id = word_at(p, p.sp);
    const std::uint16_t index = word_at(p, static_cast<std::uint16_t>(p.sp + 2));
    const auto variable = static_cast<std::int16_t>(word_at(p, static_cast<std::uint16_t>(p.sp + 4)));
    const std::uint16_t variable_offset = static_cast<std::uint16_t>(p.bp + variable);
    const std::uint16_t index_offset = static_cast<std::uint16_t>(p.sp + 2);
    const UCList* list = m.heap.find_list(list_id);
    if (!list) throw ScriptError("loopnext: invalid item list");
    for (std::uint64_t e = index; list && list->has_element(e); ++e) {
        const std::uint16_t item = list->string_id(e);
        // Every visited id lands in the variable, rejected ones included.
        p.write_stack(variable_offset, item, 2);
        if (!m.loop_filter || m.loop_filter(item)) {
            p.write_stack(index_offset, static_cast<std::uint32_t>(e + 1), 2);
            p.push16(1);
            return;
        }
        // Looked up again after the filter, which is outside code and may touch the heap.
        list = m.heap.find_list(list_id);
    }
    m.heap.free_list(list_id);
    p.push16(0);
}

namespace heap_instructions {

namespace {

constexpr std::uint32_t max_criteria = 32;
// The loop frame's fixed part: list id, index, variable offset and criteria size.
constexpr std::uint32_t frame_fixed_bytes = 8;

[[noreturn]] void throw_unsupported_search() { throw ScriptError("loop: unsupported search"); }

// Bytes of the loop frame for a search kind; 0 for kinds that have none.
std::uint32_t frame_size(std::uint8_t kind) {
    switch (kind) {
    case 2: case 3: return 58;
    case 4: return 42;
    case 5: return 44;
    case 6: return 67;
    default: return 0;
    }
}

// search_loop: runs the search and builds the loop frame, then continues as next_loop_item.
void start_search_loop(UCMachine& m, UCProcess& p, std::int8_t variable, std::uint8_t c, std::uint8_t kind) {
    const std::uint16_t a = p.pop16();
    const std::uint16_t b = p.pop16();
    const std::uint32_t frame = frame_size(kind);
    if (frame == 0 || c > max_criteria || frame < c + frame_fixed_bytes) throw_unsupported_search();
    std::array<std::uint8_t, max_criteria> criteria{};
    const ByteSpan top = p.stack_view(c);
    std::copy(top.begin(), top.end(), criteria.begin());
    p.reserve(c);
    // The frame must fit before the list is made, so that a full stack leaves no list behind.
    if (p.sp < frame) throw_stack_sp();
    UCList list{2, {}};
    if (m.search_hook) {
        const std::vector<std::uint16_t> found = m.search_hook(kind, a, b, ByteSpan(criteria.data(), c));
        list.bytes.resize(2 * found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            list.bytes[2 * i] = static_cast<std::uint8_t>(found[i]);
            list.bytes[2 * i + 1] = static_cast<std::uint8_t>(found[i] >> 8);
        }
    }
    const std::uint16_t list_id = m.heap.new_list(std::move(list));
    p.push_zeros(frame - c - frame_fixed_bytes);
    p.push_bytes(ByteSpan(criteria.data(), c));
    p.push16(c);
    p.push16(static_cast<std::uint16_t>(variable));
    p.push16(0);
    p.push16(list_id);
    step_next_loop_item(m, p);
}

// step_list and step_string_list: the index at sp and the list id at sp + 2 stay on the stack while elements are
// left; at the end the list is freed, both words dropped and the jump taken.
void step_over_list(UCMachine& m, UCProcess& p, CodeCursor& c, bool strings) {
    const std::int8_t variable = c.s8();
    const std::uint8_t variable_size = c.u8();
    const std::int16_t exit = c.s16();
    const std::uint16_t index = static_cast<std::uint16_t>(word_at(p, p.sp) + 1);
    const std::uint16_t list_id = word_at(p, static_cast<std::uint16_t>(p.sp + 2));
    const UCList* list = m.heap.find_list(list_id);
    if (list && list->has_element(index)) {
        p.write_stack(p.sp, index, 2);
        const ByteSpan element = list->element(index);
        p.write_stack_bytes(local(p, variable), element.first(std::min<std::size_t>(element.size(), variable_size)));
        return;
    }
    if (strings)
        m.heap.free_string_list(list_id);
    else
        m.heap.free_list(list_id);
    p.reserve(4);
    c.ip = static_cast<std::uint16_t>(c.ip + static_cast<std::uint16_t>(exit));
}

}  // namespace

bool step_loop(UCMachine& m, UCProcess& p, Opcode opcode, CodeCursor& c) {
    switch (opcode) {
    case Opcode::search_loop: {
        const std::int8_t variable = c.s8();
        const std::uint8_t criteria = c.u8();
        start_search_loop(m, p, variable, criteria, c.u8());
        return true;
    }
    case Opcode::step_list: step_over_list(m, p, c, false); return true;
    case Opcode::step_string_list: step_over_list(m, p, c, true); return true;
    default: return false;
    }
}

}  // namespace heap_instructions

}  // namespace halvrost
