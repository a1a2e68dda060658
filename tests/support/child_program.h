#pragma once
// A built program run as a child process with its standard output and error kept in files of a
// temporary folder and read back; its standard output may be a pipe instead, as `program | reader`
// gives it.

#include <filesystem>
#include <string>
#include <vector>

namespace halvrost::testing {

struct ChildRun {
    int exit_code = -1;  // -1 when it could not start or was ended by a signal
    std::string out;
    std::string err;
};

// Where the child's standard output goes: a file, as `> file` makes it, or a pipe read to its end.
enum class StandardOutput { file, pipe };

// Runs `program` with the argument vector `argv` (its first element the name the program sees)
// and waits for it.
ChildRun run_child_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                           StandardOutput out = StandardOutput::file);

}  // namespace halvrost::testing
