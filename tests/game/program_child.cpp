// Runs the game program with its output redirected into files of a temporary folder.
#include "program_child.h"

#include <cstdlib>

namespace halvrost::testing {

ProgramRun run_game_child(const std::vector<std::string>& arguments, StandardOutput out, StandardOutput err,
                          const WhileRunning& while_running) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> argv{"halvrost-ashgrave"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ChildRun run = run_child_program(HALVROST_GAME_PROGRAM, argv, out, err, while_running);
    return {run.exit_code, run.out, run.err};
}

}  // namespace halvrost::testing
