// The restart after an installed update: a program that cannot be started gives the message and
// exit code 1; one that can gives 0.
#include <gtest/gtest.h>

#include <sstream>

#include "game/program_messages.h"
#include "game/update_restart.h"

namespace halvrost {
namespace {

TEST(UpdateRestart, AProgramThatCannotStartIsReported) {
    for (const char* path : {"/nonexistent/halvrost-ashgrave", ""}) {
        SCOPED_TRACE(path);
        std::ostringstream err;
        EXPECT_EQ(restart_after_update(path, err), exit_fatal);
        EXPECT_EQ(err.str(), std::string("the update is installed, but ") + path +
                                 " could not be started again: start it by hand\n");
    }
}

TEST(UpdateRestart, AProgramThatStartsEndsThisOneWithZero) {
    std::ostringstream err;
    // /bin/true ignores the test program's own arguments and ends at once.
    EXPECT_EQ(restart_after_update("/bin/true", err), exit_ok);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace halvrost
