// SIGINT, SIGTERM and SIGHUP that arrive while a piece of work is held wait until it is done, and
// then end the program as they would have; one the program ignores stays ignored. Each case runs in
// a child of the test, which the signal ends.
#include "platform/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/child_work.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

TEST(EndingSignalsHeld, AnEndingSignalWaitsUntilTheWorkIsDone) {
    struct Case {
        const char* name;
        int signal;    // raised during the work; 0 for none
        bool ignored;  // ignored by the program before the work
        std::string result;
    };
    const Case cases[] = {
        {"Ctrl+C", SIGINT, false, "the work ended by signal 2"},
        {"SIGTERM", SIGTERM, false, "the work ended by signal 15"},
        {"a closed terminal", SIGHUP, false, "the work ended by signal 1"},
        {"SIGTERM, ignored", SIGTERM, true, "went on; SIGTERM ignored"},
        {"no signal", 0, false, "went on; SIGTERM default"},
    };
    for (const Case& c : cases) {
        const testing::TempDir dir;
        const testing::ChildWork run = testing::run_child_work(
            [] { return std::string(); },
            [&] {
                if (c.ignored) ::signal(c.signal, SIG_IGN);
                {
                    const EndingSignalsHeld held;
                    if (c.signal != 0) ::raise(c.signal);
                    testing::write_text(dir / "work", "done");
                }
                struct sigaction after {};
                ::sigaction(SIGTERM, nullptr, &after);
                return std::string("went on; SIGTERM ") + (after.sa_handler == SIG_IGN ? "ignored" : "") +
                       (after.sa_handler == SIG_DFL ? "default" : "");
            });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result, c.result) << c.name;
        EXPECT_EQ(testing::read_text(dir / "work"), "done") << c.name;  // the work went on to its end
    }
}

}  // namespace
}  // namespace halvrost
