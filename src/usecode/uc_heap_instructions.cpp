#include "usecode/uc_heap_instructions.h"

#include "usecode/uc_heap_instruction_groups.h"

namespace halvrost {

bool is_heap_instruction(std::uint8_t opcode) {
    switch (opcode) {
    case 0x09: case 0x0D: case 0x0E: case 0x16: case 0x17: case 0x19: case 0x1A: case 0x1B: case 0x26:
    case 0x38: case 0x41: case 0x42: case 0x43: case 0x44: case 0x62: case 0x63: case 0x64: case 0x65:
    case 0x66: case 0x67: case 0x69: case 0x6B: case 0x6C: case 0x70: case 0x73: case 0x75: case 0x76:
        return true;
    default:
        return false;
    }
}

bool step_heap_instruction(UCMachine& machine, UCProcess& process, std::uint8_t opcode, CodeCursor& cursor,
                           bool&) {
    using namespace heap_instructions;
    // Loops first: their steps run once per element.
    return step_loop(machine, process, opcode, cursor) || step_list(machine, process, opcode, cursor) ||
           step_string(machine, process, opcode, cursor);
}

}  // namespace halvrost
