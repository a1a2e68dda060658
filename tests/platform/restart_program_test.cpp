#include "platform/restart_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/executable_path.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using testing::read_text;

// The probe's report lines as this process would write them with only the standard streams open.
std::string expected_report() {
    const std::string cmdline = read_text("/proc/self/cmdline");
    std::string report;
    std::istringstream arguments(cmdline);
    for (std::string argument; std::getline(arguments, argument, '\0');) report += "arg " + argument + "\n";
    return report + "fd 0\nfd 1\nfd 2\n";
}

std::string wait_for_file(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return read_text(path);
}

TEST(RestartProgram, StartsWithTheSameArgumentsAndOnlyTheStandardStreams) {
    testing::TempDir dir;
    const std::filesystem::path report = dir / "report.txt";
    ASSERT_EQ(::setenv("HALVROST_SPAWN_PROBE_OUT", report.c_str(), 1), 0);
    // An inheritable descriptor that the new program must not get.
    const int stray = ::open(report.parent_path().c_str(), O_RDONLY);
    ASSERT_GE(stray, 0);

    ASSERT_TRUE(restart_program(HALVROST_SPAWN_PROBE));
    ::close(stray);
    const std::string seen = wait_for_file(report);
    // The listing order of /proc/self/fd is numeric for small descriptors.
    EXPECT_EQ(seen, expected_report());
    ::unsetenv("HALVROST_SPAWN_PROBE_OUT");
    // The probe is this process's child: collect it, so that later tests here see no stray child.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
}

TEST(RestartProgram, FailsForAMissingProgram) {
    testing::TempDir dir;
    EXPECT_FALSE(restart_program(dir / "no-such-program"));
}

TEST(ExecutablePath, IsThisTestProgram) {
    const std::filesystem::path path = executable_path();
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "platform_tests");
}

}  // namespace
}  // namespace halvrost
