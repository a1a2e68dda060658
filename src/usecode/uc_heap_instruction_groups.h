#pragma once
// The three groups of heap instructions and what they share. Each group function returns false
// when the opcode is not one of its own.

#include <cstdint>

#include "usecode/uc_code_cursor.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_opcodes.h"

namespace halvrost::heap_instructions {

bool step_string(UCMachine& machine, UCProcess& p, Opcode opcode, CodeCursor& c);
bool step_list(UCMachine& machine, UCProcess& p, Opcode opcode, CodeCursor& c);
bool step_loop(UCMachine& machine, UCProcess& p, Opcode opcode, CodeCursor& c);

// Local n: the stack offset bp + n, wrapping in 16 bits.
inline std::uint16_t local(const UCProcess& p, std::int8_t n) { return static_cast<std::uint16_t>(p.bp + n); }
// The stack offset sp + n, wrapping in 16 bits.
inline std::uint16_t above_sp(const UCProcess& p, std::int8_t n) { return static_cast<std::uint16_t>(p.sp + n); }
inline std::uint16_t word_at(const UCProcess& p, std::uint16_t offset) {
    return static_cast<std::uint16_t>(p.read_stack(offset, 2));
}

}  // namespace halvrost::heap_instructions
