#pragma once
// A built program run as a child process with its standard output and error kept in files of a
// temporary folder and read back; either may be a pipe instead, as `program | reader` gives it, a
// pipe left non-blocking or whose reader has gone, or closed.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/start_program.h"

namespace halvrost::testing {

struct ChildRun {
    int exit_code = -1;  // -1 when it could not start or was ended by a signal
    std::string out;
    std::string err;
};

// Where one of the child's standard streams goes; what comes through is kept for `file` and the
// pipes that are read.
enum class StandardOutput {
    file,  // a file, as `> file` makes it
    pipe,  // a pipe read to its end as the bytes come
    // A pipe whose open description is non-blocking, as whatever started the program, or an
    // earlier program on a shared pipe, can leave it; its reader takes nothing until the pipe is
    // full (all but a page of it), so the child meets a full pipe, and then reads to its end.
    non_blocking_pipe,
    broken_pipe,  // a pipe whose reader has gone before the child starts (`| head -c 0`)
    null_device,  // the null device, as `> /dev/null` makes it
    // Closed, as `>&-` leaves it. The test program's own descriptor is closed while the child
    // starts, so only in a child of run_child_work (support/child_work.h), where nothing else runs.
    closed,
    // For standard error only: the very open file that standard output has (`2>&1`); what comes
    // through it is kept with standard output's.
    joined,
};

// What a test does while the child runs, before it is waited for (sends it a signal, say).
using WhileRunning = std::function<void(ProgramId child)>;

// Runs `program` with the argument vector `argv` (its first element the name the program sees)
// and waits for it.
ChildRun run_child_program(const std::filesystem::path& program, const std::vector<std::string>& argv,
                           StandardOutput out = StandardOutput::file, StandardOutput err = StandardOutput::file,
                           const WhileRunning& while_running = {});

}  // namespace halvrost::testing
