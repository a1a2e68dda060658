#pragma once
// A piece of a test's work run in a forked child of the test program, after a set-up that must not
// reach the test's own process (namespaces, mounts, a dropped identity). The work reports what it
// found as a text (no test assertion in the child counts); the test checks that text and, in its
// own process, what the work left on disk. Where the set-up cannot be made, the run says why and
// the test can skip with that reason.

#include <functional>
#include <string>

namespace halvrost::testing {

struct ChildWork {
    bool ran = false;       // the set-up was made and the work ran
    std::string result{};   // the work's text; what ended the child when it ended without one
    std::string why_not{};  // the set-up's reason, when it could not be made
};

// Runs `set_up` in the child (empty when it was made, else why not) and then `work`.
ChildWork run_child_work(const std::function<std::string()>& set_up, const std::function<std::string()>& work);

}  // namespace halvrost::testing
