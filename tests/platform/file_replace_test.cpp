/*
 * Tests replace_file, which writes the bytes to the name that temporary_path_for derives from the
 * target and then renames that file onto the target. The cases check four things. A leftover
 * temporary file is taken over and gone afterwards. Links at either name never carry the new bytes
 * to the file behind them. Anything but a regular file at the temporary path is refused and left
 * as it was. A failed rename or create leaves no temporary file and reports the temporary path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_error.h"
#include "platform/file_replace.h"
#include "support/error_text.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

// Views the string's own storage as bytes without copying, so the span is valid only while text
// lives. Each call here passes a temporary built from a literal, which lives until the end of the
// whole replace_file call.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads the whole file as bytes; a file that is missing or cannot be opened gives an empty string,
// not an error.
std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplaceFile, ReplacesTheTargetAndALeftoverTemporaryFile) {
    testing::TempDir dir;
    const fs::path target = dir / "SAVEGAME.1";
    // The old 5000 bytes are longer than the new 3, so a target reading exactly "new" shows its
    // old content was not merely overwritten from the start.
    std::ofstream(target) << std::string(5000, 'x');
    // A file a crash could leave at the temporary path; replace_file has to write over it rather
    // than fail.
    std::ofstream(temporary_path_for(target)) << "left by a crash";
    replace_file(target, bytes_of("new"));
    EXPECT_EQ(text_of(target), "new");
    EXPECT_FALSE(fs::exists(temporary_path_for(target)));
}

// Links of either kind at the target or at the temporary path lead nowhere: only names change, and
// the files behind them keep their bytes.
TEST(ReplaceFile, HardLinksAndLinksNeverPassTheBytesOn) {
    struct Case {
        const char* name;
        // make puts the link between the target or temporary name and the shipped file; each case
        // gets its own TempDir, so no link carries over into the next case.
        void (*make)(const fs::path& target, const fs::path& shipped);
    };
    const Case cases[] = {
        {"hard link at the target", [](const fs::path& t, const fs::path& s) { fs::create_hard_link(s, t); }},
        {"link at the target", [](const fs::path& t, const fs::path& s) { fs::create_symlink(s, t); }},
        {"hard link at the temporary path",
         [](const fs::path& t, const fs::path& s) { fs::create_hard_link(s, temporary_path_for(t)); }},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const fs::path target = dir / "FIXED.DAT";
        const fs::path shipped = dir / "shipped";
        std::ofstream(shipped) << "shipped";
        c.make(target, shipped);
        replace_file(target, bytes_of("new"));
        EXPECT_EQ(text_of(target), "new") << c.name;
        // The shipped file still reading "shipped" shows the new bytes went into a fresh file
        // renamed over the name, not through the link into the shared file.
        EXPECT_EQ(text_of(shipped), "shipped") << c.name;
        EXPECT_FALSE(fs::is_symlink(target)) << c.name;
        EXPECT_FALSE(fs::exists(temporary_path_for(target))) << c.name;
    }
}

TEST(ReplaceFile, RefusesWhatIsNotARegularFileAtTheTemporaryPath) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& temporary, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"link to a file", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e, t); }},
        {"dangling link", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e / "missing", t); }},
        {"fifo", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const fs::path target = dir / "CONFIG.CFG";
        const fs::path elsewhere = dir / "elsewhere";
        std::ofstream(target) << "old";
        std::ofstream(elsewhere) << "not ours";
        const fs::path temporary = temporary_path_for(target);
        c.make(temporary, elsewhere);
        // symlink_status does not follow links, so both kinds of link are recorded as links, not
        // as what they point at.
        const fs::file_type before = fs::symlink_status(temporary).type();
        EXPECT_EQ(testing::error_text([&] { replace_file(target, bytes_of("new")); }),
                  "cannot write " + temporary.string())
            << c.name;
        EXPECT_EQ(text_of(target), "old") << c.name;
        EXPECT_EQ(text_of(elsewhere), "not ours") << c.name;
        EXPECT_EQ(fs::symlink_status(temporary).type(), before) << c.name;  // left as it was
        // Nothing appears where the dangling link points, so the link was not followed to create a
        // file there.
        EXPECT_FALSE(fs::exists(dir / "missing")) << c.name;
    }
}

TEST(ReplaceFile, FailedRenameRemovesTheTemporaryFile) {
    testing::TempDir dir;
    const fs::path target = dir / "FOLDER";
    // A non-empty folder at the target makes the rename fail, since a regular file cannot be
    // renamed over a directory.
    fs::create_directories(target / "inside");
    try {
        replace_file(target, bytes_of("new"));
        ADD_FAILURE() << "no failure";
    } catch (const fs::filesystem_error& e) {
        // path1 and path2 of the error are the rename's source and destination.
        EXPECT_EQ(e.path1(), temporary_path_for(target));
        EXPECT_EQ(e.path2(), target);
    }
    EXPECT_FALSE(fs::exists(temporary_path_for(target)));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

// An ordinary user's folder it may write in but not list (mode 0311), whose entries it therefore
// cannot flush: the file is written and renamed into place, and that is no failure; a folder it may
// list (0711) is flushed as ever.
TEST(ReplaceFile, AFolderThatMayBeWrittenButNotListedTakesTheFile) {
    for (const testing::EnteringRights& rights : testing::entering_rights) {
        testing::TempDir dir;
        const fs::path folder = dir / "shots";
        fs::create_directory(folder);
        std::ofstream(folder / "shot.png") << "old";
        // The work runs in a child with rights.mode on folder, so a failure there shows up as text
        // in run.result.
        const testing::ChildWork run = testing::run_as_ordinary_user_with_mode(dir.path(), folder, rights.mode, [&] {
            return testing::error_text([&] { replace_file(folder / "shot.png", bytes_of("new")); });
        });
        ASSERT_TRUE(run.ran) << run.why_not;
        // An empty error text means replace_file threw nothing, even where the folder could not be
        // listed.
        EXPECT_EQ(run.result, "") << rights.name;
        EXPECT_EQ(text_of(folder / "shot.png"), "new") << rights.name;
        EXPECT_FALSE(fs::exists(temporary_path_for(folder / "shot.png"))) << rights.name;
    }
}

TEST(ReplaceFile, MissingFolderFailsWithTheTemporaryPath) {
    testing::TempDir dir;
    // The parent folder does not exist, so creating the temporary file already fails, and the
    // error names that path rather than the target.
    const fs::path target = dir / "missing" / "FILE";
    EXPECT_EQ(testing::error_text([&] { replace_file(target, bytes_of("x")); }),
              "cannot write " + temporary_path_for(target).string());
}

}  // namespace
}  // namespace halvrost
