#pragma once
// A kernel and a script machine over classes built in memory, for the machine's tests.

#include <memory>
#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"

namespace halvrost::testing {

struct ScriptVm {
    explicit ScriptVm(const std::vector<sample::UsecodeClassEntry>& entries)
        : classes(FlexArchive(sample::usecode_archive(entries), "EUSECODE.FLX")), machine(kernel, classes) {}
    // One class 0 built by the assembler.
    explicit ScriptVm(const sample::UsecodeAssembler& code, std::uint32_t min_entries = 0)
        : ScriptVm(std::vector<sample::UsecodeClassEntry>{{"TEST", code.build_class(min_entries)}}) {}

    UCProcess* script(std::uint16_t pid) const { return machine.find_script(pid); }

    Kernel kernel;
    UsecodeClasses classes;
    UCMachine machine;
};

// A process that only waits or records that it ran.
struct IdleProcess : Process {
    void run() override { ++runs; }
    int runs = 0;
};

}  // namespace halvrost::testing
