#pragma once
// The string, list and loop instructions: they create, combine, test and free the heap's strings
// and lists, hand heap objects to the script that will own them, and loop over lists, item
// searches included.

#include <cstdint>

#include "usecode/uc_code_cursor.h"
#include "usecode/uc_opcodes.h"

namespace halvrost {

class UCMachine;
class UCProcess;

// Executes one such instruction with the same contract as UCMachine::step: operands come from
// the cursor, whose position the step commits. Faults are thrown. False when the opcode is not
// one of the group.
bool step_heap_instruction(UCMachine& machine, UCProcess& process, Opcode opcode, CodeCursor& cursor);
// The next-loop-item instruction, which runs once per element of a search loop and so is
// dispatched on its own.
void step_next_loop_item(UCMachine& machine, UCProcess& process);

}  // namespace halvrost
