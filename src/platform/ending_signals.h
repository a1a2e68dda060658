#pragma once
// Holding back the signals that end a program at a user's word (SIGINT from Ctrl+C, SIGTERM,
// SIGHUP from a closed terminal) for a short piece of work that must not be cut off halfway: a
// private work folder that would be left behind in the temporary folder, for one.

#include <signal.h>

namespace halvrost {

// While it lives, SIGINT, SIGTERM and SIGHUP that would end the program are noted instead, on
// whichever thread they arrive; when it goes, the first one noted is raised again, and ends the
// program as it would have, after the work and its clean-up. A signal the program ignores or
// handles itself keeps its disposition. One at a time: holds do not nest.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    static constexpr int held_count = 3;
    struct sigaction before_[held_count] = {};
    bool noting_[held_count] = {};
};

}  // namespace halvrost
