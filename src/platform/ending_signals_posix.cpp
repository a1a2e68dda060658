/*
 * Puts a noting handler on each held signal whose action is the default and keeps the first
 * arrival in one process-wide flag. On release it restores the saved actions and raises that
 * signal again. The flag is shared, which is why holds cannot nest.
 */
#include "platform/ending_signals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace halvrost {

namespace {

constexpr int held_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The first signal noted, 0 for none.
volatile std::sig_atomic_t noted = 0;

void note_signal(int signal) {
    if (noted == 0) noted = signal;
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    static_assert(std::size(held_signals) == held_count);
    struct sigaction note {};
    note.sa_handler = note_signal;
    ::sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;  // the held work's system calls go on as if nothing came
    for (int n = 0; n < held_count; ++n) {
        ::sigaction(held_signals[n], nullptr, &before_[n]);
        // An ignored signal or the program's own handler stays installed.
        noting_[n] = before_[n].sa_handler == SIG_DFL;
        if (noting_[n]) ::sigaction(held_signals[n], &note, nullptr);
    }
}

EndingSignalsHeld::~EndingSignalsHeld() {
    for (int n = 0; n < held_count; ++n)
        if (noting_[n]) ::sigaction(held_signals[n], &before_[n], nullptr);
    // Restoring the actions first means the raise meets the default action, which ends the
    // program.
    const int signal = noted;
    noted = 0;
    if (signal != 0) ::raise(signal);
}

}  // namespace halvrost
