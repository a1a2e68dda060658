#pragma once
// Starting another program with an argument vector. No shell reads the arguments, so spaces,
// quotes and ";" reach the program exactly as given.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace halvrost {

// The id of a started program, for wait_for_program.
struct ProgramId {
    int value = 0;
};

// Starts the program at `program` (a path, not looked up on PATH) with the argument vector
// `argv`, whose first element is the name the program sees as its own. It inherits the
// environment, the working folder and standard input, output and error, and no other open
// descriptor. Nothing when it cannot be started (missing, not executable, empty argv).
std::optional<ProgramId> start_program(const std::filesystem::path& program, const std::vector<std::string>& argv);

// Waits until the started program ends; its exit status, or -1 when it was ended by a signal.
int wait_for_program(ProgramId id);

// As start_program, but in a session of its own (no signal of our terminal reaches it) and not
// waited for: reap_detached_programs collects it once it has ended. True when it was started.
bool start_detached_program(const std::filesystem::path& program, const std::vector<std::string>& argv);

// Collects, without waiting, every detached program that has ended, so that none stays behind as
// a zombie; call it now and then (once a frame). Other child processes are left alone.
void reap_detached_programs();

}  // namespace halvrost
