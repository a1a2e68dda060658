#pragma once
// The files of a capture run (--wav, --save-to and --png, written in that order) named at the
// program's own descriptors (/dev/stdout, /dev/stderr, /dev/fd/N; platform/own_descriptor.h), and
// where the run's text goes beside them.
//
// Failures, before any output is written (FileError):
// - "cannot write P for --wav: --png Q goes into the same open file": two outputs whose names lead
//   to descriptors with one file open (one descriptor, or `2>&1`, or one pipe or terminal), where
//   the second would follow the first with nothing to tell them apart; the first written is named
//   with the option that would follow it; the null device (`> /dev/null`), which keeps nothing,
//   takes any number of them;
// - "cannot write P: standard output was closed when the program started" (likewise standard
//   input and standard error).

#include <filesystem>
#include <iosfwd>

namespace halvrost {

struct LaunchOptions;

// Where the run's text goes; null where it is left out.
struct CaptureTextStreams {
    std::ostream* report;  // the status line and the missing-intrinsic lines
    std::ostream* faults;  // the script faults
};

// Refuses the outputs as above; else tells where the run's text goes. `out` is the program's
// standard output and `err` its standard error. The text goes only to a stream whose file no
// output goes into: the report to `out`, else to `err`; the faults to `err`, else to `out`; each is
// left out when outputs go into both (or into the one file both have open).
CaptureTextStreams check_capture_outputs(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace halvrost
