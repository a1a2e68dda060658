#include "platform/start_program.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace halvrost
