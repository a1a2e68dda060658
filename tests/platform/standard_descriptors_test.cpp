// A program started with some of descriptors 0, 1 and 2 closed (`>&-`, `2>&-`, `<&-`): each closed
// one is held open, so that the next file the program opens takes a number of its own, and an
// output named at it is refused with why; where /dev/null cannot be opened the number is held all
// the same. Each case runs in a child of the test, whose descriptors it closes.
#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>

#include "platform/own_descriptor.h"
#include "support/child_work.h"
#include "support/error_text.h"
#include "support/private_dev.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

// What holds descriptor fd.
std::string held_by(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return "nothing";
    if (S_ISCHR(status.st_mode) && status.st_rdev == ::makedev(1, 3)) return "/dev/null";
    return S_ISDIR(status.st_mode) ? "a folder" : "something else";
}

// From all three open, as a shell starts a program, closes the descriptors, holds them open, and
// tells for each of 0, 1 and 2 what holds it, what writing "/dev/fd/N" there gives, and whether a
// file opened next gets a number of its own.
std::string closed_then_held(const std::set<int>& closed) {
    for (int fd = 0; fd < 3; ++fd)
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDWR);  // the lowest free number: fd
    for (const int fd : closed) ::close(fd);
    keep_standard_descriptors_open();
    std::string result;
    for (int fd = 0; fd < 3; ++fd) {
        const std::optional<std::string_view> name = closed_standard_descriptor(fd);
        const std::string refusal =
            testing::error_text([fd] { refuse_closed_standard_descriptor(fd, "/dev/fd/" + std::to_string(fd)); });
        result += std::to_string(fd) + ": " + (name ? std::string(*name) + " closed, " : "") + "held by " +
                  (name ? held_by(fd) : "the test") + (refusal.empty() ? "" : ", " + refusal) + "\n";
    }
    const testing::TempDir dir;
    const int next = ::open((dir / "next").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return result + (next > 2 ? "next file past 2" : "next file at " + std::to_string(next));
}

TEST(StandardDescriptors, AClosedOneIsHeldOpenAndAnOutputThereIsRefused) {
    struct Case {
        const char* name;
        std::set<int> closed;
        std::string result;
    };
    const std::string in = "0: held by the test\n";
    const std::string out = "1: held by the test\n";
    const std::string err = "2: held by the test\n";
    const std::string in_closed =
        "0: standard input closed, held by /dev/null, cannot write /dev/fd/0: standard input was closed when the "
        "program started\n";
    const std::string out_closed =
        "1: standard output closed, held by /dev/null, cannot write /dev/fd/1: standard output was closed when the "
        "program started\n";
    const std::string err_closed =
        "2: standard error closed, held by /dev/null, cannot write /dev/fd/2: standard error was closed when the "
        "program started\n";
    const Case cases[] = {
        {"none", {}, in + out + err + "next file past 2"},
        {"standard output", {1}, in + out_closed + err + "next file past 2"},
        {"standard input and error", {0, 2}, in_closed + out + err_closed + "next file past 2"},
        {"all three", {0, 1, 2}, in_closed + out_closed + err_closed + "next file past 2"},
    };
    for (const Case& c : cases) {
        const testing::ChildWork run =
            testing::run_child_work([] { return std::string(); }, [&] { return closed_then_held(c.closed); });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result, c.result) << c.name;
    }
}

// A /dev without /dev/null, as a bare sandbox may give: the root folder holds the closed number, and
// writing into it fails as into the closed descriptor.
TEST(StandardDescriptors, WithoutDevNullTheRootFolderHoldsTheNumber) {
    const testing::ChildWork run = testing::run_child_work(testing::enter_private_dev, [] {
        ::unlink("/dev/null");  // the test's own /dev
        ::close(STDOUT_FILENO);
        keep_standard_descriptors_open();
        const char text[] = "text";
        const bool written = ::write(STDOUT_FILENO, text, sizeof text) >= 0;
        return held_by(STDOUT_FILENO) + (written ? ", written" : ", not written") +
               (closed_standard_descriptor(STDOUT_FILENO) ? ", remembered" : "");
    });
    if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
    EXPECT_EQ(run.result, "a folder, not written, remembered");
}

}  // namespace
}  // namespace halvrost
