#pragma once
// The string, list and loop instructions. Stand-in: until that instruction group is built (it
// will replace uc_heap_instructions.cpp), every one of them ends the script with the fault
// "unsupported opcode 0x%02X".

#include <cstdint>

#include "usecode/uc_code_cursor.h"

namespace halvrost {

class UCMachine;
class UCProcess;

// Whether the opcode belongs to the group.
bool is_heap_instruction(std::uint8_t opcode);
// Executes one such instruction with the same contract as UCMachine::step: operands come from
// the cursor, whose position the step commits when this returns true.
bool step_heap_instruction(UCMachine& machine, UCProcess& process, std::uint8_t opcode, CodeCursor& cursor,
                           bool& yield);

}  // namespace halvrost
