#include "platform/start_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace halvrost {
namespace {

constexpr const char* test_program = "/usr/bin/test";

TEST(StartProgram, PassesEachArgumentUnchangedWithoutAShell) {
    // test(1) compares its first and third arguments: equal only when no shell split or expanded them.
    const std::string tricky = "a b; exit 3 $HOME '\"*";
    const auto same = start_program(test_program, {"test", tricky, "=", tricky});
    ASSERT_TRUE(same);
    EXPECT_EQ(wait_for_program(*same), 0);
    const auto different = start_program(test_program, {"test", tricky, "=", "a"});
    ASSERT_TRUE(different);
    EXPECT_EQ(wait_for_program(*different), 1);
}

TEST(StartProgram, NothingStartsWithoutAProgramOrAnArgumentVector) {
    EXPECT_FALSE(start_program("/nonexistent/program", {"program"}));
    EXPECT_FALSE(start_program(test_program, {}));
}

// True while some child of this process exists, ended or not; none is collected by asking.
bool any_child() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}

TEST(StartProgram, DetachedProgramsAreCollectedOnceEnded) {
    ASSERT_FALSE(any_child());
    ASSERT_TRUE(start_detached_program(test_program, {"test", "1", "=", "1"}));
    EXPECT_FALSE(start_detached_program("/nonexistent/program", {"program"}));
    for (int tries = 0; tries < 500 && any_child(); ++tries) {
        reap_detached_programs();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(any_child());
}

}  // namespace
}  // namespace halvrost
