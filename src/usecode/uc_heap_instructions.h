#pragma once
// The string, list and loop instructions: they create, combine, test and free the heap's strings
// and lists, hand heap objects to the script that will own them, and loop over lists, item
// searches included.

#include <cstdint>

#include "usecode/uc_code_cursor.h"

namespace halvrost {

class UCMachine;
class UCProcess;

// Whether the opcode belongs to the group.
bool is_heap_instruction(std::uint8_t opcode);
// Executes one such instruction with the same contract as UCMachine::step: operands come from
// the cursor, whose position the step commits when this returns true. Faults are thrown.
bool step_heap_instruction(UCMachine& machine, UCProcess& process, std::uint8_t opcode, CodeCursor& cursor,
                           bool& yield);

}  // namespace halvrost
