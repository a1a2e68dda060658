#pragma once
// The built game program run as a child process, as a user would start it without a display:
// the dummy SDL drivers and no DISPLAY, so no window or message box can wait for anyone. Its
// standard output and error are kept in files and read back, or go where support/child_program.h
// lets a test send them.

#include <string>
#include <vector>

#include "support/child_program.h"

namespace halvrost::testing {

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs halvrost-ashgrave with `arguments` (after the program's name).
ProgramRun run_game_child(const std::vector<std::string>& arguments, StandardOutput out = StandardOutput::file,
                          StandardOutput err = StandardOutput::file, const WhileRunning& while_running = {});

}  // namespace halvrost::testing
