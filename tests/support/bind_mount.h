#pragma once
// Bind mounts for one piece of a test's work, made wherever the tests run, whoever runs them: the
// work runs in a child process with a user and a mount namespace of its own (which an unprivileged
// user may make; root may also fall back on a mount namespace alone), the mounts are made there,
// seen by the child and the programs it starts, and go when it ends. The test's own process never
// sees them, so its folders are removed as usual. Where the system allows no such namespace, the
// run says why and the test can skip with that reason.
//
// The work runs in the child: it reports what it found as a text (no test assertion in it counts)
// and the test checks that text and, in its own process, what the work left on disk.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace halvrost::testing {

// `source` shown at `target`, an existing folder.
struct BindMount {
    std::filesystem::path source;
    std::filesystem::path target;
};

struct MountedRun {
    bool mounted = false;    // the namespaces and every mount were made, and the work ran
    std::string result{};    // the work's text; what ended the child when it ended without one
    std::string why_not{};   // the system's reason, when nothing was mounted
};

MountedRun run_with_bind_mounts(const std::vector<BindMount>& mounts, const std::function<std::string()>& work);

}  // namespace halvrost::testing
