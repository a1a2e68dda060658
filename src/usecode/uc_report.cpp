/*
 * Turns the machine's fault log and its counts of calls to unbound intrinsic numbers into
 * printable lines. Each report walks one public field of the machine and joins one fixed-format
 * line per entry. The single-line functions can also be used on their own.
 */
#include "usecode/uc_report.h"

#include <cstdio>
#include <string>

namespace halvrost {

std::string fault_line(const UCFault& fault) {
    // 48 bytes hold the fixed text and two hex values of at most four digits each; snprintf cuts
    // the text short rather than writing past the buffer.
    char tail[48];
    std::snprintf(tail, sizeof tail, " (class 0x%04X ip 0x%04X)\n", static_cast<unsigned>(fault.class_id),
                  static_cast<unsigned>(fault.ip));
    return "usecode fault: " + fault.message + tail;
}

std::string missing_intrinsic_line(std::uint16_t number, std::uint32_t calls) {
    char line[64];
    std::snprintf(line, sizeof line, "  missing intrinsic 0x%03X: %u calls\n", static_cast<unsigned>(number),
                  static_cast<unsigned>(calls));
    return line;
}

std::string unlisted_faults_line(std::uint64_t count) {
    return "usecode faults not listed: " + std::to_string(count) + "\n";
}

std::string fault_report(const UCMachine& machine) {
    std::string text;
    for (const UCFault& fault : machine.faults) text += fault_line(fault);
    if (machine.faults_not_kept > 0) text += unlisted_faults_line(machine.faults_not_kept);
    return text;
}

std::string missing_intrinsic_report(const UCMachine& machine) {
    std::string text;
    for (const auto& [number, calls] : machine.missing_calls) text += missing_intrinsic_line(number, calls);
    return text;
}

}  // namespace halvrost
