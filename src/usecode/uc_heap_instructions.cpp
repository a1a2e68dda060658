/*
 * Tries the loop, list and string groups in turn; the first group that owns the opcode executes
 * it, and false means none did.
 */
#include "usecode/uc_heap_instructions.h"

#include "usecode/uc_heap_instruction_groups.h"

namespace halvrost {

bool step_heap_instruction(UCMachine& machine, UCProcess& process, Opcode opcode, CodeCursor& cursor) {
    using namespace heap_instructions;
    return step_loop(machine, process, opcode, cursor) || step_list(machine, process, opcode, cursor) ||
           step_string(machine, process, opcode, cursor);
}

}  // namespace halvrost
