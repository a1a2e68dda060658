#include "platform/own_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "support/child_work.h"
#include "support/error_text.h"
#include "support/file_text.h"
#include "support/full_pipe.h"
#include "support/private_dev.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> written_bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A descriptor of this test, open on a file of its folder, closed when the case ends.
class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0600)) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string entry(int fd) { return std::to_string(fd); }

struct NameCase {
    const char* name;
    std::function<fs::path(const fs::path& dir, int fd)> make;  // the name asked about
    bool leads;
};

// The names a user gives for one of the program's descriptors, and names that only look alike.
const NameCase name_cases[] = {
    {"/proc/self/fd/N", [](const fs::path&, int fd) { return fs::path("/proc/self/fd") / entry(fd); }, true},
    {"/proc/<pid>/fd/N",
     [](const fs::path&, int fd) { return fs::path("/proc") / std::to_string(::getpid()) / "fd" / entry(fd); }, true},
    {"a link to /proc/self/fd/N",
     [](const fs::path& dir, int fd) {
         fs::create_symlink(fs::path("/proc/self/fd") / entry(fd), dir / "stdout");
         return dir / "stdout";
     },
     true},
    {"a relative link to a link to the folder, then N",
     [](const fs::path& dir, int fd) {
         fs::create_directory_symlink("/proc/self/fd", dir / "fd");
         fs::create_symlink("fd/" + entry(fd), dir / "out");
         fs::create_symlink("out", dir / "out2");
         return dir / "out2";
     },
     true},
    {"N under a link to the folder, reached through ..",
     [](const fs::path& dir, int fd) {
         fs::create_directory(dir / "sub");
         fs::create_directory_symlink("/proc/self/fd", dir / "fd");
         return dir / "sub" / ".." / "fd" / entry(fd);
     },
     true},
    {"a descriptor that is not open", [](const fs::path&, int) { return fs::path("/proc/self/fd/999999"); }, false},
    {"a name in the folder that is no number", [](const fs::path&, int) { return fs::path("/proc/self/fd/1x"); },
     false},
    {"N in another folder",
     [](const fs::path& dir, int fd) {
         testing::write_text(dir / entry(fd), "");
         return dir / entry(fd);
     },
     false},
    {"a link to a plain file",
     [](const fs::path& dir, int) {
         testing::write_text(dir / "file", "");
         fs::create_symlink(dir / "file", dir / "link");
         return dir / "link";
     },
     false},
    {"a loop of links",
     [](const fs::path& dir, int) {
         fs::create_symlink(dir / "b", dir / "a");
         fs::create_symlink(dir / "a", dir / "b");
         return dir / "a";
     },
     false},
};

// Which names in the table lead to a descriptor of this process; one line per case that answers
// otherwise than the table says.
std::string names_answered_otherwise() {
    std::string wrong;
    for (const NameCase& c : name_cases) {
        const testing::TempDir dir;
        const OpenFile file(dir / "opened", O_WRONLY);
        const fs::path name = c.make(dir.path(), file.fd());
        if (own_descriptor(name) != (c.leads ? std::optional<int>(file.fd()) : std::nullopt))
            wrong += std::string(c.name) + "\n";
    }
    return wrong;
}

// Which names lead to the descriptor, whichever way they spell this process's descriptor folder and
// however many links lead there; and which do not: a closed descriptor, another folder's entry of
// the same name, a link to a plain file.
TEST(OwnDescriptor, NamesThatLeadToOneOfThisProgramsDescriptors) { EXPECT_EQ(names_answered_otherwise(), ""); }

// Without /proc mounted, as in a minimal container, the same names mean the same descriptors: their
// links' text still spells the descriptor folder, though nothing stands there.
TEST(OwnDescriptor, NamesLeadToTheirDescriptorAlsoWithoutProcMounted) {
    const testing::ChildWork run = testing::run_child_work(testing::hide_proc, [] {
        return (fs::exists("/proc/self") ? "/proc is still there\n" : "") + names_answered_otherwise();
    });
    if (!run.ran) GTEST_SKIP() << "/proc cannot be hidden here: " << run.why_not;
    EXPECT_EQ(run.result, "");
}

// Writing through the descriptor goes where it is, as a shell's redirection leaves it: after what
// was written before, at the end of a file opened to append (`>>`), and a descriptor open only for
// reading is refused with why.
TEST(OwnDescriptor, WritesWhereTheDescriptorStands) {
    struct Case {
        const char* name;
        int flags;
        std::string before;  // in the file already, then written through the descriptor before
        bool refused;
        std::string after;
    };
    const Case cases[] = {
        {"opened to write, after earlier output", O_WRONLY | O_TRUNC, "text ", false, "text new"},
        {"opened to append", O_WRONLY | O_APPEND, "kept ", false, "kept new"},
        {"opened to read", O_RDONLY, "kept", true, "kept"},
    };
    for (const Case& c : cases) {
        const testing::TempDir dir;
        const fs::path path = dir / "out";
        testing::write_text(path, c.before);
        const OpenFile file(path, c.flags);
        if ((c.flags & O_TRUNC) != 0) {
            ASSERT_EQ(::write(file.fd(), c.before.data(), c.before.size()), static_cast<ssize_t>(c.before.size()));
        }
        const fs::path name = fs::path("/proc/self/fd") / entry(file.fd());
        const std::string refusal = "cannot write " + name.string() + ": descriptor " + entry(file.fd()) +
                                    " of this program is not open for writing";
        EXPECT_EQ(testing::error_text([&] { write_to_own_descriptor(file.fd(), name, written_bytes("new")); }),
                  c.refused ? refusal : "")
            << c.name;
        EXPECT_EQ(testing::read_text(path), c.after) << c.name;
    }
}

// Writes three pipefuls through a new pipe's write end, non-blocking or not, with a reader that
// takes nothing until the pipe is full or with none; what came of it, with the write end's number
// as N.
std::string written_through_pipe(bool non_blocking, bool reader_gone) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) return "no pipe";
    if (non_blocking) ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    const int flags = ::fcntl(ends[1], F_GETFL);
    std::string bytes(3 * static_cast<std::size_t>(::fcntl(ends[0], F_GETPIPE_SZ)), '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at % 251);
    std::string read;
    std::thread reader;
    if (reader_gone) {
        ::close(ends[0]);
    } else {
        reader = std::thread([&, read_end = ends[0]] {
            testing::wait_until_full_or_done(read_end);
            char buffer[65536];
            for (ssize_t n = 0; (n = ::read(read_end, buffer, sizeof buffer)) > 0;)
                read.append(buffer, static_cast<std::size_t>(n));
            ::close(read_end);
        });
    }
    const fs::path name = fs::path("/proc/self/fd") / entry(ends[1]);
    std::string error = testing::error_text([&] { write_to_own_descriptor(ends[1], name, written_bytes(bytes)); });
    const bool flags_kept = ::fcntl(ends[1], F_GETFL) == flags;
    ::close(ends[1]);
    if (reader.joinable()) reader.join();
    if (const std::size_t at = error.find(name.string()); at != std::string::npos)
        error.replace(at, name.string().size(), "/proc/self/fd/N");
    sigset_t pending;
    sigset_t held;
    ::sigpending(&pending);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &held);
    const bool no_sigpipe = ::sigismember(&pending, SIGPIPE) == 0 && ::sigismember(&held, SIGPIPE) == 0;
    const std::string taken = read == bytes ? "all" : std::to_string(read.size()) + " bytes";
    return (error.empty() ? "written" : error) + "; " + taken + " read" + (flags_kept ? "; flags kept" : "") +
           (no_sigpipe ? "; no SIGPIPE left" : "");
}

// Three pipefuls written into a pipe as another program hands it over: a non-blocking one (as an
// earlier program on a shared pipe can leave it) is waited on until its reader, who takes nothing
// until it is full, has taken them all, and its flags stay as they were; one whose reader has gone
// fails with the system's text rather than ending the program, and leaves no SIGPIPE pending or
// held back. Each case runs in a child, so that a SIGPIPE ends only that.
TEST(OwnDescriptor, APipeTakesEveryByteOrTellsThatItsReaderHasGone) {
    struct Case {
        const char* name;
        bool non_blocking;
        bool reader_gone;
        std::string result;
    };
    const std::string broken = "cannot write /proc/self/fd/N: Broken pipe; 0 bytes read; flags kept; no SIGPIPE left";
    const Case cases[] = {
        {"a pipe", false, false, "written; all read; flags kept; no SIGPIPE left"},
        {"a non-blocking pipe that fills", true, false, "written; all read; flags kept; no SIGPIPE left"},
        {"a pipe whose reader has gone", false, true, broken},
        {"a non-blocking pipe whose reader has gone", true, true, broken},
    };
    for (const Case& c : cases) {
        const testing::ChildWork run = testing::run_child_work(
            [] { return std::string(); }, [&] { return written_through_pipe(c.non_blocking, c.reader_gone); });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result, c.result) << c.name;
    }
}

}  // namespace
}  // namespace halvrost
