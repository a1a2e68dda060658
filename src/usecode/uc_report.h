#pragma once
// The lines the programs print about the scripts when they end: every fault, and every intrinsic
// number that scripts called without a bound body.

#include <cstdint>
#include <string>

#include "usecode/uc_machine.h"

namespace halvrost {

// "usecode fault: <message> (class 0x%04X ip 0x%04X)\n"
std::string fault_line(const UCFault& fault);
// "  missing intrinsic 0x%03X: %u calls\n"
std::string missing_intrinsic_line(std::uint16_t number, std::uint32_t calls);

// "usecode faults not listed: %llu\n"
std::string unlisted_faults_line(std::uint64_t count);

// Every fault line the machine kept, in order, then the count of the faults past them when there
// were any.
std::string fault_report(const UCMachine& machine);
// Every missing-intrinsic line of the machine, by number.
std::string missing_intrinsic_report(const UCMachine& machine);

}  // namespace halvrost
