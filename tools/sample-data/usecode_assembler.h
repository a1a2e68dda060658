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
#include "usecode/uc_opcodes.h"

namespace halvrost::sample {

// The opcodes by name, as the bytes the assembler emits.
namespace uc {
#define HALVROST_UC_OPCODE_BYTE(name, byte, operands) inline constexpr std::uint8_t name = byte;
HALVROST_UC_OPCODES(HALVROST_UC_OPCODE_BYTE)
#undef HALVROST_UC_OPCODE_BYTE
}  // namespace uc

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
