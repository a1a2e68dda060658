#pragma once
// The script machine's opcodes by name, with the kinds of their operands, in one list that the
// interpreter and the sample-data assembler share. Operand kinds, in order: 'b' s8, 'B' u8,
// 'w' s16, 'W' u16, 'D' u32. 0x0D (push_string) takes a u16 length, that many bytes and a
// terminator byte instead of fixed operands. Every byte not listed is an invalid opcode.

#include <cstdint>
#include <optional>
#include <string_view>

// X(name, byte, operand kinds) for every valid opcode, in byte order.
#define HALVROST_UC_OPCODES(X)                                                                                 \
    X(pop_byte_local, 0x00, "b") X(pop_local, 0x01, "b") X(pop_dword_local, 0x02, "b")                         \
    X(pop_block_local, 0x03, "bB") X(pop_return, 0x08, "") X(assign_list_element, 0x09, "bBB")                 \
    X(push_s8, 0x0A, "b") X(push_word, 0x0B, "W") X(push_dword, 0x0C, "D") X(push_string, 0x0D, "")           \
    X(create_list, 0x0E, "BB") X(call_intrinsic, 0x0F, "BW") X(call, 0x11, "WW") X(pop_result, 0x12, "")      \
    X(pop_result_dword, 0x13, "") X(add, 0x14, "") X(add_dword, 0x15, "") X(concat_strings, 0x16, "")        \
    X(append_list, 0x17, "") X(union_string_lists, 0x19, "B") X(difference_string_lists, 0x1A, "B")          \
    X(subtract_list, 0x1B, "B") X(sub, 0x1C, "") X(sub_dword, 0x1D, "") X(mul, 0x1E, "")                     \
    X(mul_dword, 0x1F, "") X(div, 0x20, "") X(div_dword, 0x21, "") X(mod, 0x22, "") X(mod_dword, 0x23, "")    \
    X(eq, 0x24, "") X(eq_dword, 0x25, "") X(eq_string, 0x26, "") X(lt, 0x28, "") X(lt_dword, 0x29, "")       \
    X(le, 0x2A, "") X(le_dword, 0x2B, "") X(gt, 0x2C, "") X(gt_dword, 0x2D, "") X(ge, 0x2E, "")              \
    X(ge_dword, 0x2F, "") X(logical_not, 0x30, "") X(logical_not_dword, 0x31, "") X(logical_and, 0x32, "")   \
    X(logical_and_dword, 0x33, "") X(logical_or, 0x34, "") X(logical_or_dword, 0x35, "") X(ne, 0x36, "")     \
    X(ne_dword, 0x37, "") X(list_contains, 0x38, "BB") X(bit_and, 0x39, "") X(bit_or, 0x3A, "")              \
    X(bit_not, 0x3B, "") X(shl, 0x3C, "") X(sar, 0x3D, "") X(push_byte_local, 0x3E, "b")                     \
    X(push_local, 0x3F, "b") X(push_dword_local, 0x40, "b") X(copy_string_local, 0x41, "b")                  \
    X(copy_list_local, 0x42, "bB") X(copy_string_list_local, 0x43, "b") X(push_list_element, 0x44, "BB")     \
    X(push_block_local, 0x45, "bB") X(push_local_pointer, 0x4B, "b") X(push_indirect, 0x4C, "B")             \
    X(pop_indirect, 0x4D, "B") X(push_global, 0x4E, "WB") X(pop_global, 0x4F, "WB") X(ret, 0x50, "")         \
    X(jump_if_zero, 0x51, "w") X(jump, 0x52, "w") X(yield, 0x53, "") X(wait, 0x54, "W")                      \
    X(spawn, 0x57, "BBWW") X(push_pid, 0x59, "") X(reserve_locals, 0x5A, "B") X(line, 0x5B, "W")             \
    X(debug_info, 0x5C, "WBBBBBBBBB") X(push_result_byte, 0x5D, "") X(push_result, 0x5E, "")                  \
    X(push_result_dword, 0x5F, "") X(word_to_dword, 0x60, "") X(dword_to_word, 0x61, "")                     \
    X(free_string_local, 0x62, "b") X(free_string_list_local, 0x63, "b") X(free_list_local, 0x64, "b")       \
    X(free_string_above_sp, 0x65, "b") X(free_list_above_sp, 0x66, "b") X(free_string_list_above_sp, 0x67, "b") \
    X(push_heap_pointer_local, 0x69, "b") X(push_heap_pointer, 0x6B, "") X(take_ownership, 0x6C, "bB")       \
    X(push_return, 0x6D, "") X(adjust_sp, 0x6E, "b") X(push_sp_pointer, 0x6F, "b") X(search_loop, 0x70, "bBB") \
    X(next_loop_item, 0x73, "") X(push_byte, 0x74, "B") X(step_list, 0x75, "bBw")                            \
    X(step_string_list, 0x76, "bBw") X(set_item_type, 0x77, "") X(exclusive, 0x78, "")                       \
    X(push_global_pointer, 0x79, "W")

namespace halvrost {

enum class Opcode : std::uint8_t {
#define HALVROST_UC_OPCODE_ENUMERATOR(name, byte, operands) name = byte,
    HALVROST_UC_OPCODES(HALVROST_UC_OPCODE_ENUMERATOR)
#undef HALVROST_UC_OPCODE_ENUMERATOR
};

// The operand kinds of a valid opcode byte; nullopt for an invalid one and for push_string.
constexpr std::optional<std::string_view> opcode_operands(std::uint8_t opcode) {
    if (opcode == static_cast<std::uint8_t>(Opcode::push_string)) return std::nullopt;
    switch (opcode) {
#define HALVROST_UC_OPCODE_OPERANDS(name, byte, operands) \
    case byte: return std::string_view(operands);
        HALVROST_UC_OPCODES(HALVROST_UC_OPCODE_OPERANDS)
#undef HALVROST_UC_OPCODE_OPERANDS
    }
    return std::nullopt;
}

}  // namespace halvrost
