#pragma once
// A small assembler for script classes: opcodes with checked operands, labels for the relative
// jumps, and the class header with its function table. Tests use it to build classes in memory.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// Mnemonics of the opcodes the fixtures use.
namespace uc {
inline constexpr std::uint8_t pop_byte_local = 0x00, pop_local = 0x01, pop_dword_local = 0x02,
                              pop_block_local = 0x03, pop_return = 0x08, push_s8 = 0x0A, push_word = 0x0B,
                              push_dword = 0x0C, push_string = 0x0D, call_intrinsic = 0x0F, call = 0x11,
                              pop_result = 0x12, pop_result_dword = 0x13, add = 0x14, add_dword = 0x15,
                              sub = 0x1C, sub_dword = 0x1D, mul = 0x1E, mul_dword = 0x1F, div = 0x20,
                              div_dword = 0x21, mod = 0x22, mod_dword = 0x23, eq = 0x24, eq_dword = 0x25,
                              lt = 0x28, lt_dword = 0x29, le = 0x2A, le_dword = 0x2B, gt = 0x2C,
                              gt_dword = 0x2D, ge = 0x2E, ge_dword = 0x2F, logical_not = 0x30,
                              logical_not_dword = 0x31, logical_and = 0x32, logical_and_dword = 0x33,
                              logical_or = 0x34, logical_or_dword = 0x35, ne = 0x36, ne_dword = 0x37,
                              bit_and = 0x39, bit_or = 0x3A, bit_not = 0x3B, shl = 0x3C, sar = 0x3D,
                              push_byte_local = 0x3E, push_local = 0x3F, push_dword_local = 0x40,
                              push_block_local = 0x45, push_local_pointer = 0x4B, push_indirect = 0x4C,
                              pop_indirect = 0x4D, push_global = 0x4E, pop_global = 0x4F, ret = 0x50,
                              jump_if_zero = 0x51, jump = 0x52, yield = 0x53, wait = 0x54, spawn = 0x57,
                              push_pid = 0x59, reserve_locals = 0x5A, line = 0x5B, debug_info = 0x5C,
                              push_result_byte = 0x5D, push_result = 0x5E, push_result_dword = 0x5F,
                              word_to_dword = 0x60, dword_to_word = 0x61, push_return = 0x6D,
                              adjust_sp = 0x6E, push_sp_pointer = 0x6F, push_byte = 0x74,
                              set_item_type = 0x77, exclusive = 0x78, push_global_pointer = 0x79;
}  // namespace uc

// The operand kinds of a valid opcode, in order: 'b' s8, 'B' u8, 'w' s16, 'W' u16, 'D' u32.
// Empty for opcodes without operands; nullopt for invalid opcodes and for 0x0D, whose operand is
// a string (see UsecodeAssembler::push_string).
std::optional<std::string_view> usecode_operands(std::uint8_t opcode);

class UsecodeAssembler {
public:
    // Code offset 0 holds an invalid opcode: offset 0 means "no function", and a stray jump there
    // faults visibly.
    UsecodeAssembler();

    // One instruction; operands are checked against the opcode's kinds (std::invalid_argument).
    UsecodeAssembler& emit(std::uint8_t opcode, std::initializer_list<std::int64_t> operands = {});
    // An instruction whose last operand is an s16 jump to the label, relative to the end of the
    // instruction (0x51, 0x52 and the list steps 0x75, 0x76).
    UsecodeAssembler& emit_jump(std::uint8_t opcode, std::string_view target,
                                std::initializer_list<std::int64_t> leading = {});
    // 0x0D: u16 length, the bytes, one terminator byte.
    UsecodeAssembler& push_string(std::string_view text);
    // Bytes as they are (invalid opcodes, cut instructions).
    UsecodeAssembler& raw(std::initializer_list<std::uint8_t> bytes);
    UsecodeAssembler& label(std::string_view name);
    // Function `number` starts at the current offset.
    UsecodeAssembler& function(std::uint32_t number);

    std::uint32_t offset() const { return static_cast<std::uint32_t>(code_.size()); }
    // The code offset of a defined label (std::invalid_argument when it is not defined).
    std::uint32_t label_offset(std::string_view name) const;
    // The code with every label resolved (std::invalid_argument for an unknown label).
    Bytes code() const;
    // The whole class: header, function table of at least `min_entries` entries (enough for every
    // function declared), then the code.
    Bytes build_class(std::uint32_t min_entries = 0) const;

private:
    struct Fixup {
        std::size_t at;   // where the s16 goes
        std::size_t end;  // end of the instruction
        std::string target;
    };

    void append_operands(std::string_view kinds, std::initializer_list<std::int64_t> operands);

    Bytes code_;
    std::map<std::string, std::uint32_t, std::less<>> labels_;
    std::vector<Fixup> fixups_;
    std::map<std::uint32_t, std::uint32_t> functions_;
};

// A class of an archive: its name (at most 13 characters are kept) and its bytes, or none.
struct UsecodeClassEntry {
    std::string name;
    std::optional<Bytes> bytes;
};

// The name table: 4 unread bytes, then 13 NUL-padded bytes per class.
Bytes usecode_name_table(const std::vector<UsecodeClassEntry>& classes);
// The EUSECODE.FLX archive: entry 0 absent, entry 1 the name table, entry i + 2 class i.
Bytes usecode_archive(const std::vector<UsecodeClassEntry>& classes);

}  // namespace halvrost::sample
