// The capture files of the game program (--png, --wav, --save-to) named where something other than
// a plain file stands, as users name them: a FIFO (a pipe into another program) and a device
// (/dev/null) are written into and stay what they are, for root and for an ordinary user alike; a
// folder or a socket is refused with what it is; a file in a folder that takes no new file is
// written into, unless it shares its data with another name; a name that leads to one of the
// program's own descriptors (/dev/stdout) is written through it, whatever the stream it leads to
// (a pipe left non-blocking, a reader that goes early, also without /proc mounted), unless it was
// closed at the start, and two outputs into one stream are refused. The device and the links to
// the descriptors live in a /dev of the test's own, never the machine's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/program_messages.h"
#include "game_fixture.h"
#include "program_child.h"
#include "support/child_work.h"
#include "support/fifo_reader.h"
#include "support/file_text.h"
#include "support/fnv1a.h"
#include "support/full_pipe.h"
#include "support/ordinary_user.h"
#include "support/private_dev.h"

namespace halvrost::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> capture_options{"--png", "--wav", "--save-to"};

std::vector<std::string> capture_arguments(const GameFolder& folder, const std::map<std::string, fs::path>& files) {
    std::vector<std::string> arguments{folder.data().string(), "--new-game", "--frames", "2"};
    for (const auto& [option, file] : files) arguments.insert(arguments.end(), {option, file.string()});
    return arguments;
}

// Where a capture run's files go: plain files, a FIFO at each name, or at each name a link to a
// FIFO elsewhere (as /dev/stdout or a shell's process substitution gives one).
enum class Target { files, fifos, links_to_fifos };

// The three files of one capture run written to the target, and what each name is afterwards.
struct Outputs {
    std::map<std::string, std::string> content;  // by option: size_and_hash of the file
    std::map<std::string, std::string> names;    // by option: what stands at its name
};

std::string kind_of(const fs::path& path) {
    switch (fs::symlink_status(path).type()) {
        case fs::file_type::regular: return "a file";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::symlink: return "a link";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::socket: return "a socket";
        default: return "something else";
    }
}

Outputs capture_outputs(const GameFolder& folder, Target target) {
    const fs::path place = folder.folder() / std::to_string(static_cast<int>(target));
    fs::create_directory(place);
    std::map<std::string, fs::path> files;
    std::map<std::string, std::unique_ptr<FifoReader>> readers;
    for (const std::string& option : capture_options) {
        files[option] = place / option.substr(2);
        const fs::path fifo = target == Target::links_to_fifos ? place / (option.substr(2) + ".fifo") : files[option];
        if (target != Target::files) readers[option] = std::make_unique<FifoReader>(fifo);
        if (target == Target::links_to_fifos) fs::create_symlink(fifo, files[option]);
    }
    const ProgramRun run = run_game_child(capture_arguments(folder, files));
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
    Outputs outputs;
    for (const auto& [option, file] : files) {
        outputs.content[option] = size_and_hash(target == Target::files ? read_text(file) : readers[option]->finish());
        outputs.names[option] = kind_of(file);
    }
    return outputs;
}

// Each FIFO, and each link to one, stays what it is, and the reader gets the very file that a run
// writes to a plain file.
TEST(CaptureTargets, AFifoAtEachNameIsWrittenIntoWhole) {
    const GameFolder folder;
    const Outputs in_files = capture_outputs(folder, Target::files);
    for (const std::string& option : capture_options)
        EXPECT_NE(in_files.content.at(option), size_and_hash("")) << option;
    const std::pair<Target, std::string> piped[] = {{Target::fifos, "a FIFO"}, {Target::links_to_fifos, "a link"}};
    for (const auto& [target, name] : piped) {
        const Outputs outputs = capture_outputs(folder, target);
        for (const std::string& option : capture_options) {
            EXPECT_EQ(outputs.content.at(option), in_files.content.at(option)) << option;
            EXPECT_EQ(outputs.names.at(option), name) << option;
        }
    }
}

// A Unix socket bound at the path, left there.
void bind_socket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

TEST(CaptureTargets, AFolderOrASocketAtANameIsRefusedWithWhatItIs) {
    struct Case {
        const char* name;
        std::string option;
        std::function<void(const fs::path&)> make;
        std::string what;
    };
    const Case cases[] = {
        {"a folder at the picture's name", "--png", [](const fs::path& path) { fs::create_directory(path); },
         "a folder"},
        {"a socket at the save's name", "--save-to", bind_socket, "a socket"},
    };
    for (const Case& c : cases) {
        const GameFolder folder;
        const fs::path target = folder.folder() / "target";
        c.make(target);
        std::map<std::string, fs::path> files{{"--png", folder.folder() / "shot.png"}};
        files[c.option] = target;
        const ProgramRun run = run_game_child(capture_arguments(folder, files));
        EXPECT_EQ(run.exit_code, exit_fatal) << c.name;
        EXPECT_EQ(run.err, "error: cannot write " + target.string() + ": it is " + c.what + "\n") << c.name;
        EXPECT_EQ(kind_of(target), c.what) << c.name;
        EXPECT_FALSE(fs::exists(fs::path(target.string() + ".tmp"))) << c.name;
    }
}

// A child of the test run as root or as an ordinary user in a /dev of its own, and without /proc
// when asked; the reason when that cannot be had here.
ChildWork run_in_private_dev(const GameFolder& folder, bool ordinary_user, const std::function<std::string()>& work,
                             bool without_proc = false) {
    return run_child_work(
        [&] {
            std::string why_not = enter_private_dev();
            if (why_not.empty() && without_proc) why_not = hide_proc();
            return why_not.empty() && ordinary_user ? become_ordinary_user(folder.folder()) : why_not;
        },
        work);
}

bool is_link(const char* path) {
    struct stat status {};
    return ::lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

bool descriptor_links_kept() { return is_link("/dev/stdout") && is_link("/dev/stderr"); }

// /dev/null named for a capture file, by root and by an ordinary user: the run ends well, the
// device stays a device, and the files named beside it are written.
TEST(CaptureTargets, DevNullTakesACaptureFileAndTheRunEndsWell) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // option to file, "/dev/null" or a name in the test's folder
    };
    const Case cases[] = {
        {"the picture", {{"--png", "/dev/null"}}},
        {"the save beside a picture file", {{"--png", "shot.png"}, {"--save-to", "/dev/null"}}},
        {"the picture beside a save file", {{"--png", "/dev/null"}, {"--save-to", "run.sav"}}},
    };
    for (const bool ordinary_user : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ordinary_user ? ", an ordinary user" : ", root"));
            const GameFolder folder;
            std::map<std::string, fs::path> files;
            for (const auto& [option, file] : c.files)
                files[option] = file == "/dev/null" ? fs::path(file) : folder.folder() / file;
            const ChildWork run = run_in_private_dev(folder, ordinary_user, [&] {
                const ProgramRun game = run_game_child(capture_arguments(folder, files));
                struct stat status {};
                const bool device = ::lstat("/dev/null", &status) == 0 && S_ISCHR(status.st_mode);
                return "exit " + std::to_string(game.exit_code) + ": " + game.err +
                       (device ? "/dev/null a device" : "/dev/null no device");
            });
            if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here, so /dev/null is not tried: " << run.why_not;
            EXPECT_EQ(run.result, "exit 0: /dev/null a device");
            for (const auto& [option, file] : files) {
                if (file != "/dev/null") {
                    EXPECT_FALSE(read_text(file).empty()) << option;
                }
            }
        }
    }
}

// A capture run whose files are named at descriptors, with what each standard stream is expected to
// hold afterwards.
struct DescriptorCase {
    const char* name;
    std::map<std::string, std::string> at;  // option to the descriptor its file is named at; a picture
                                            // file goes beside the rest
    StandardOutput out;
    std::string on_out;  // what standard output holds: an option's file, "text" for the run's text, or ""
    std::string on_err;  // likewise standard error
};

// The case run by root and by an ordinary user in a /dev of their own, without /proc when asked: it
// ends well, with each stream holding what the case says, compared with a run to plain files (whose
// text stays on standard output), and /dev/stdout and /dev/stderr are still links.
void expect_where_it_leads(const DescriptorCase& c, bool without_proc) {
    const GameFolder folder;
    std::map<std::string, fs::path> files{{"--png", folder.folder() / "beside.png"}}, plain = files;
    for (const auto& [option, at] : c.at) {
        files[option] = at;
        // The save's description is its file's stem.
        plain[option] = folder.folder() / fs::path(at).filename();
    }
    const ProgramRun reference = run_game_child(capture_arguments(folder, plain));
    ASSERT_EQ(reference.exit_code, exit_ok) << reference.err;
    ASSERT_NE(reference.out, "") << c.name;
    ASSERT_EQ(reference.err, "") << c.name;
    // A stream as the case expects it, and as the run left it: a file by its size and hash.
    const auto expected = [&](const std::string& what) {
        if (what.empty() || what == "text") return what.empty() ? std::string() : reference.out;
        return size_and_hash(read_text(plain.at(what)));
    };
    const auto shown = [](const std::string& stream, const std::string& what) {
        return what.empty() || what == "text" ? stream : size_and_hash(stream);
    };
    for (const bool ordinary_user : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (ordinary_user ? ", an ordinary user" : ", root"));
        const ChildWork run = run_in_private_dev(
            folder, ordinary_user,
            [&] {
                const ProgramRun game = run_game_child(capture_arguments(folder, files), c.out);
                return "exit " + std::to_string(game.exit_code) + ", out " + shown(game.out, c.on_out) + ", err " +
                       shown(game.err, c.on_err) + (descriptor_links_kept() ? ", links kept" : ", links gone");
            },
            without_proc);
        if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
        EXPECT_EQ(run.result, "exit 0, out " + expected(c.on_out) + ", err " + expected(c.on_err) + ", links kept");
    }
}

// An output named at a standard descriptor that was closed at the start.
struct ClosedCase {
    const char* name;
    std::string option;
    std::string at;
    StandardOutput out;
    StandardOutput err;
    std::string refusal;  // what standard error holds
};

// The case run by root and by an ordinary user in a /dev of their own, without /proc when asked: the
// output is refused before any is written, so the files named beside it are not written, and
// /dev/stdout and /dev/stderr are still links.
void expect_refused_as_closed(const ClosedCase& c, bool without_proc) {
    const GameFolder folder;
    std::map<std::string, fs::path> files{{"--png", folder.folder() / "beside.png"},
                                          {"--wav", folder.folder() / "beside.wav"},
                                          {"--save-to", folder.folder() / "beside.sav"}};
    files[c.option] = c.at;
    for (const bool ordinary_user : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (ordinary_user ? ", an ordinary user" : ", root"));
        const ChildWork run = run_in_private_dev(
            folder, ordinary_user,
            [&] {
                const ProgramRun game = run_game_child(capture_arguments(folder, files), c.out, c.err);
                return "exit " + std::to_string(game.exit_code) + ", out " + game.out + ", err " + game.err +
                       (descriptor_links_kept() ? ", links kept" : ", links gone");
            },
            without_proc);
        if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
        EXPECT_EQ(run.result, "exit 1, out , err " + c.refusal + ", links kept");
        for (const auto& [option, file] : files)
            EXPECT_FALSE(file.parent_path() == folder.folder() && fs::exists(file)) << option;
    }
}

const std::string closed_out = "standard output was closed when the program started\n";

// A capture file named where one of the program's own descriptors leads, as a shell user sends it
// on (`--png /dev/stdout > shot.png`, `| viewer`): exactly the file that a run writes to a plain file
// arrives where the descriptor leads, also into a pipe left non-blocking that fills before its
// reader takes anything. The run's text goes only to a standard stream that no file goes into: to
// standard error when a file goes to standard output, and nowhere when files go to both.
TEST(CaptureTargets, AFileNamedAtTheProgramsOwnDescriptorGoesWhereItLeads) {
    const DescriptorCase cases[] = {
        {"the picture at /dev/stdout, into a file", {{"--png", "/dev/stdout"}}, StandardOutput::file, "--png", "text"},
        {"the picture at /dev/fd/1", {{"--png", "/dev/fd/1"}}, StandardOutput::file, "--png", "text"},
        {"the picture at /proc/self/fd/1", {{"--png", "/proc/self/fd/1"}}, StandardOutput::file, "--png", "text"},
        {"the save at /dev/stdout", {{"--save-to", "/dev/stdout"}}, StandardOutput::file, "--save-to", "text"},
        {"the recording at /dev/stdout", {{"--wav", "/dev/stdout"}}, StandardOutput::file, "--wav", "text"},
        {"the picture at /dev/stdout, into a pipe", {{"--png", "/dev/stdout"}}, StandardOutput::pipe, "--png", "text"},
        {"the picture at /dev/stdout, into a non-blocking pipe that fills",
         {{"--png", "/dev/stdout"}},
         StandardOutput::non_blocking_pipe,
         "--png",
         "text"},
        {"the picture at /dev/stderr", {{"--png", "/dev/stderr"}}, StandardOutput::file, "text", "--png"},
        {"the recording at /dev/stderr beside the picture at /dev/stdout",
         {{"--png", "/dev/stdout"}, {"--wav", "/dev/stderr"}},
         StandardOutput::file,
         "--png",
         "--wav"},
        {"the save at /dev/stderr beside the recording at /dev/stdout",
         {{"--wav", "/dev/stdout"}, {"--save-to", "/dev/stderr"}},
         StandardOutput::file,
         "--wav",
         "--save-to"},
    };
    for (const DescriptorCase& c : cases) expect_where_it_leads(c, false);
}

// An output named at a standard descriptor that was closed when the program started (`>&-`,
// `2>&-`) is refused before any output is written, whatever holds the number by then. A refusal at
// standard error's own number goes where that number leads, so only its exit code is seen.
TEST(CaptureTargets, AnOutputAtAStandardDescriptorClosedAtTheStartIsRefused) {
    const ClosedCase cases[] = {
        {"the picture at /dev/stdout", "--png", "/dev/stdout", StandardOutput::closed, StandardOutput::file,
         "error: cannot write /dev/stdout: " + closed_out},
        {"the recording at /dev/stdout", "--wav", "/dev/stdout", StandardOutput::closed, StandardOutput::file,
         "error: cannot write /dev/stdout: " + closed_out},
        {"the save at /dev/fd/1", "--save-to", "/dev/fd/1", StandardOutput::closed, StandardOutput::file,
         "error: cannot write /dev/fd/1: " + closed_out},
        {"the picture at /dev/stderr", "--png", "/dev/stderr", StandardOutput::file, StandardOutput::closed, ""},
    };
    for (const ClosedCase& c : cases) expect_refused_as_closed(c, false);
}

// Without /proc mounted, as in a minimal container, /dev/stdout and /dev/fd still name the
// descriptors, though their links lead nowhere: an open one takes the file, one closed at the start
// refuses it, and neither name is replaced.
TEST(CaptureTargets, WithoutProcMountedTheDescriptorsNamesStillMeanThem) {
#ifdef HALVROST_PROGRAMS_NEED_PROC
    GTEST_SKIP() << "the programs of this build carry a sanitizer, whose runtime cannot run without /proc";
#endif
    const DescriptorCase open_cases[] = {
        {"the picture at /dev/stdout", {{"--png", "/dev/stdout"}}, StandardOutput::file, "--png", "text"},
        {"the save at /dev/fd/1", {{"--save-to", "/dev/fd/1"}}, StandardOutput::file, "--save-to", "text"},
    };
    for (const DescriptorCase& c : open_cases) expect_where_it_leads(c, true);
    const ClosedCase closed_cases[] = {
        {"the picture at /dev/stdout, closed", "--png", "/dev/stdout", StandardOutput::closed, StandardOutput::file,
         "error: cannot write /dev/stdout: " + closed_out},
        {"the save at /dev/stderr, closed", "--save-to", "/dev/stderr", StandardOutput::file, StandardOutput::closed,
         ""},
    };
    for (const ClosedCase& c : closed_cases) expect_refused_as_closed(c, true);
}

// Two outputs whose names lead to one open file (one descriptor, or standard output and error made
// one by `2>&1`) would arrive one after the other with nothing to tell them apart: the run refuses
// them before either is written, naming the first and the one that would follow it into that file.
// The null device keeps nothing, so any number of outputs may go there, as they always could.
TEST(CaptureTargets, TwoOutputsIntoOneOpenFileAreRefusedBeforeEitherIsWritten) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> at;  // a picture file goes beside the rest
        StandardOutput out;
        StandardOutput err;
        std::string refusal;  // empty: the run writes them all
    };
    const Case cases[] = {
        {"the recording and the picture at /dev/stdout",
         {{"--wav", "/dev/stdout"}, {"--png", "/dev/stdout"}},
         StandardOutput::file,
         StandardOutput::file,
         "cannot write /dev/stdout for --wav: --png /dev/stdout goes into the same open file"},
        {"the save and the picture at /dev/stdout",
         {{"--save-to", "/dev/stdout"}, {"--png", "/dev/stdout"}},
         StandardOutput::file,
         StandardOutput::file,
         "cannot write /dev/stdout for --save-to: --png /dev/stdout goes into the same open file"},
        {"the recording at /dev/stdout and the save at /proc/self/fd/1",
         {{"--wav", "/dev/stdout"}, {"--save-to", "/proc/self/fd/1"}},
         StandardOutput::file,
         StandardOutput::file,
         "cannot write /dev/stdout for --wav: --save-to /proc/self/fd/1 goes into the same open file"},
        {"the recording at /dev/stderr and the picture at /dev/stdout, with 2>&1",
         {{"--wav", "/dev/stderr"}, {"--png", "/dev/stdout"}},
         StandardOutput::file,
         StandardOutput::joined,
         "cannot write /dev/stderr for --wav: --png /dev/stdout goes into the same open file"},
        {"the recording and the picture at /dev/stdout, into /dev/null",
         {{"--wav", "/dev/stdout"}, {"--png", "/dev/stdout"}},
         StandardOutput::null_device,
         StandardOutput::null_device,
         ""},
        {"the recording at /dev/stderr and the picture at /dev/stdout, both into /dev/null",
         {{"--wav", "/dev/stderr"}, {"--png", "/dev/stdout"}},
         StandardOutput::null_device,
         StandardOutput::null_device,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        std::map<std::string, fs::path> files{{"--png", folder.folder() / "beside.png"}};
        for (const auto& [option, at] : c.at) files[option] = at;
        const ChildWork run = run_in_private_dev(folder, false, [&] {
            const ProgramRun game = run_game_child(capture_arguments(folder, files), c.out, c.err);
            return "exit " + std::to_string(game.exit_code) + ", streams " + game.out + game.err;
        });
        if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
        if (c.refusal.empty()) {
            // Every file and the status line went into the null device.
            EXPECT_EQ(run.result, "exit 0, streams ");
        } else {
            EXPECT_EQ(run.result, "exit 1, streams error: " + c.refusal + "\n");
            EXPECT_FALSE(fs::exists(folder.folder() / "beside.png"));
        }
    }
}

// A reader that goes before the output is whole (`| head -c 10`): the run ends with the system's
// text rather than being ended by SIGPIPE, and a --save-to leaves no work folder behind in the
// temporary folder.
TEST(CaptureTargets, AReaderThatGoesEarlyEndsTheRunWithWhyAndLeavesNoWorkFolder) {
    for (const std::string& option : capture_options) {
        SCOPED_TRACE(option);
        const GameFolder folder;
        const fs::path temporary = folder.folder() / "tmp";
        fs::create_directory(temporary);
        std::map<std::string, fs::path> files{{"--png", folder.folder() / "beside.png"}};
        files[option] = "/dev/stdout";
        const ChildWork run = run_in_private_dev(folder, false, [&] {
            ::setenv("TMPDIR", temporary.c_str(), 1);
            const ProgramRun game = run_game_child(capture_arguments(folder, files), StandardOutput::broken_pipe);
            return "exit " + std::to_string(game.exit_code) + ", err " + game.err;
        });
        if (!run.ran) GTEST_SKIP() << "no /dev of the test's own here: " << run.why_not;
        EXPECT_EQ(run.result, "exit 1, err error: cannot write /dev/stdout: Broken pipe\n");
        EXPECT_TRUE(fs::is_empty(temporary));
    }
}

// An ordinary user's folder that takes no new file (mode 0555): a file of its own there is written
// into, as the one way left; a hard link or a link there to a file elsewhere and a read-only file
// are refused, each with why, and all stay as they were.
TEST(CaptureTargets, AFileInAFolderThatTakesNoNewFileIsWrittenIntoOrRefusedWithWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& shot, const fs::path& shipped)> make;
        std::string why;   // empty: written
        std::string left;  // what reading the picture's name gives when refused
    };
    const Case cases[] = {
        {"a file of its own", [](const fs::path& shot, const fs::path&) { write_text(shot, "old picture"); }, "", ""},
        {"a hard link to a file elsewhere",
         [](const fs::path& shot, const fs::path& shipped) { fs::create_hard_link(shipped, shot); },
         "it has a second name (a hard link), and its folder takes no new file", "shipped"},
        {"a link to a file elsewhere",
         [](const fs::path& shot, const fs::path& shipped) { fs::create_symlink(shipped, shot); },
         "it is a link, and its folder takes no new file", "shipped"},
        {"a read-only file of its own",
         [](const fs::path& shot, const fs::path&) {
             write_text(shot, "old picture");
             fs::permissions(shot, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "it is read-only, and its folder takes no new file", "old picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const fs::path shots = folder.folder() / "shots", shot = shots / "shot.png",
                       shipped = folder.folder() / "shipped";
        fs::create_directory(shots);
        write_text(shipped, "shipped");
        c.make(shot, shipped);
        const fs::file_type before = fs::symlink_status(shot).type();
        const ChildWork run = run_as_ordinary_user_with_mode(folder.folder(), shots, static_cast<fs::perms>(0555), [&] {
            const ProgramRun game = run_game_child(capture_arguments(folder, {{"--png", shot}}));
            return "exit " + std::to_string(game.exit_code) + ": " + game.err;
        });
        ASSERT_TRUE(run.ran) << run.why_not;
        EXPECT_EQ(run.result,
                  c.why.empty() ? "exit 0: " : "exit 1: error: cannot write " + shot.string() + ": " + c.why + "\n");
        EXPECT_EQ(read_text(shipped), "shipped");
        if (c.why.empty()) {
            EXPECT_TRUE(read_text(shot).starts_with("\x89PNG"));
        } else {
            EXPECT_EQ(read_text(shot), c.left);
        }
        EXPECT_EQ(fs::symlink_status(shot).type(), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
    }
}

// An ordinary user's folder it may write in but not list (mode 0311): every capture file is made and
// renamed into place there, and the run ends well, though the folder's entries cannot be flushed.
TEST(CaptureTargets, AFolderTheUserMayWriteInButNotListTakesEveryFile) {
    const GameFolder folder;
    const fs::path shots = folder.folder() / "shots";
    fs::create_directory(shots);
    std::map<std::string, fs::path> files;
    for (const std::string& option : capture_options) files[option] = shots / ("run." + option.substr(2));
    const ProgramRun reference = run_game_child(capture_arguments(folder, files));
    ASSERT_EQ(reference.exit_code, exit_ok) << reference.err;
    std::map<std::string, std::string> expected;
    for (const auto& [option, file] : files) expected[option] = size_and_hash(read_text(file));
    fs::remove_all(shots);
    fs::create_directory(shots);
    const ChildWork run = run_as_ordinary_user_with_mode(folder.folder(), shots, static_cast<fs::perms>(0311), [&] {
        const ProgramRun game = run_game_child(capture_arguments(folder, files));
        return "exit " + std::to_string(game.exit_code) + ", err " + game.err;
    });
    ASSERT_TRUE(run.ran) << run.why_not;
    EXPECT_EQ(run.result, "exit 0, err ");
    for (const auto& [option, file] : files) EXPECT_EQ(size_and_hash(read_text(file)), expected[option]) << option;
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 3);
}

// A save that waits on its reader (a FIFO nobody reads, filled) when the run is ended (SIGTERM, as
// `kill` or a closing session sends it): the save's work folder is gone before the save is written,
// so nothing is left in the temporary folder.
TEST(CaptureTargets, ARunEndedWhileItsSaveWaitsOnItsReaderLeavesNoWorkFolder) {
    const GameFolder folder;
    const fs::path temporary = folder.folder() / "tmp";
    const fs::path fifo = folder.folder() / "run.sav";
    fs::create_directory(temporary);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened first, so that the run's opening does not wait; two pages of room, which the save fills.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 2 * static_cast<int>(::sysconf(_SC_PAGESIZE)));
    const std::map<std::string, fs::path> files{{"--png", folder.folder() / "shot.png"}, {"--save-to", fifo}};
    const WhileRunning end_once_full = [reader](ProgramId child) {
        wait_until_full_or_done(reader, child.value);
        ::kill(child.value, SIGTERM);
    };
    const auto run_ended = [&] {
        ::setenv("TMPDIR", temporary.c_str(), 1);
        const ProgramRun game =
            run_game_child(capture_arguments(folder, files), StandardOutput::file, StandardOutput::file, end_once_full);
        return "exit " + std::to_string(game.exit_code) + ", err " + game.err;
    };
    // In a child of the test, whose temporary folder it may set.
    const ChildWork run = run_child_work([] { return std::string(); }, run_ended);
    ::close(reader);
    ASSERT_TRUE(run.ran) << run.why_not;
    EXPECT_EQ(run.result, "exit -1, err ");  // ended by the signal
    EXPECT_TRUE(fs::is_empty(temporary));
}

// Another user's picture in a folder with the sticky bit that the ordinary user may write (as
// /tmp): making the new file works, but the bit keeps the user from renaming it over that one, and
// the refusal says so; the picture and the folder stay as they were.
TEST(CaptureTargets, AnotherUsersFileInAStickyFolderIsRefusedWithWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user to an ordinary user";
    const GameFolder folder;
    const fs::path shared = folder.folder() / "shared", shot = shared / "shot.png";
    fs::create_directory(shared);
    write_text(shot, "someone's picture");
    fs::permissions(folder.folder(), static_cast<fs::perms>(0755));
    fs::permissions(shared, static_cast<fs::perms>(01777));
    const ChildWork run = run_as_ordinary_user(folder.data(), [&] {
        const ProgramRun game = run_game_child(capture_arguments(folder, {{"--png", shot}}));
        return "exit " + std::to_string(game.exit_code) + ": " + game.err;
    });
    ASSERT_TRUE(run.ran) << run.why_not;
    EXPECT_EQ(run.result,
              "exit 1: error: cannot write " + shot.string() +
                  ": it belongs to another user, and its folder's sticky bit lets only its owner replace it\n");
    EXPECT_EQ(read_text(shot), "someone's picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace halvrost::testing
