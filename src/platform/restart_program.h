#pragma once
// Starting the running program again, after an update replaced its files.

#include <filesystem>

namespace halvrost {

// Starts `executable` as a new process with the current process's whole argument vector
// (/proc/self/cmdline, its first element kept), the same environment and working folder, and
// no open descriptor beyond standard input, output and error. No shell reads the arguments. True
// exactly when the process was started; the caller does not wait for it.
bool restart_program(const std::filesystem::path& executable);

}  // namespace halvrost
