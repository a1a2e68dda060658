// Replacing files of an install folder with roll-back, and the moves it is made of. Failures come
// from type conflicts and missing files, so they happen as root too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "folder_snapshot.h"
#include "support/temp_dir.h"
#include "update/file_ops.h"
#include "update/install_folder.h"

namespace {

namespace fs = std::filesystem;
using halvrost::testing::folder_snapshot;
using halvrost::testing::read_text;
using halvrost::testing::TempDir;
using halvrost::testing::create_file;

// One temporary install folder with its staging folder install/.update/files, which the tests
// fill, and the two outputs replace_files writes: backups receives the path of each .old file it
// made, and error receives the message of a failure.
struct Replacement {
    TempDir root;
    // root is declared first, so it is built before files and install, which are initialized from
    // it in declaration order.
    fs::path files = root / "install/.update/files";
    fs::path install = root / "install";
    std::vector<fs::path> backups;
    std::string error;

    bool run(const std::vector<std::string>& names) {
        return halvrost::replace_files(files, install, names, backups, error);
    }
    std::map<std::string, std::string> installed() const {
        auto snapshot = folder_snapshot(install);
        // Removes the staging folder and everything under it, so the map shows only what
        // replace_files leaves in place. The prefix test also removes any other name that begins
        // with .update.
        std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with(".update"); });
        return snapshot;
    }
};

// An existing .old is overwritten by the newer backup: prog.old goes from "backup of an earlier
// update" to "old prog". A file that did not exist before, languages/fr/port.txt, gets its folders
// made and no backup.
TEST(ReplaceFiles, ReplacesKeepsBackupsAndCreatesFolders) {
    Replacement r;
    create_file(r.install / "prog", "old prog");
    create_file(r.install / "prog.old", "backup of an earlier update");
    create_file(r.install / "readme.txt", "old readme");
    create_file(r.files / "readme.txt", "new readme");
    create_file(r.files / "languages/fr/port.txt", "new translation");
    create_file(r.files / "prog", "new prog");

    ASSERT_TRUE(r.run({"readme.txt", "languages/fr/port.txt", "prog"})) << r.error;
    EXPECT_EQ(r.installed(), (std::map<std::string, std::string>{{"languages", "<folder>"},
                                                                 {"languages/fr", "<folder>"},
                                                                 {"languages/fr/port.txt", "new translation"},
                                                                 {"prog", "new prog"},
                                                                 {"prog.old", "old prog"},
                                                                 {"readme.txt", "new readme"},
                                                                 {"readme.txt.old", "old readme"}}));
    // Backups follow the order of the names, and only replaced files have one, so the new
    // translation adds no entry.
    EXPECT_EQ(r.backups, (std::vector<fs::path>{r.install / "readme.txt.old", r.install / "prog.old"}));
}

// Each case fails at a different step after earlier steps have already changed the folder. The
// snapshot comparison then requires every backup to be renamed back, every moved file to be undone
// and every folder made for a new file to be removed. Without that, the install folder would
// differ from the snapshot taken before the run.
TEST(ReplaceFiles, FailureRollsBackToExactlyTheStateBefore) {
    struct Case {
        const char* name;
        std::function<void(Replacement&)> arrange;
        std::vector<std::string> names;
        std::string error;  // with <i> for the install folder and <f> for the files folder
    };
    const Case cases[] = {
        {"the second move fails (its source is missing)",
         [](Replacement& r) { fs::remove(r.files / "b.txt"); },
         {"a.txt", "b.txt", "c.txt"},
         "cannot move <f>/b.txt in place: No such file or directory"},
        {"the second backup rename fails (a non-empty folder named b.txt.old)",
         [](Replacement& r) { create_file(r.install / "b.txt.old/keep", "in the way"); },
         {"a.txt", "b.txt", "c.txt"},
         "cannot rename <i>/b.txt: Is a directory"},
        {"the second target's parent is a file",
         [](Replacement& r) {
             create_file(r.install / "sub", "a file where a folder should be");
             create_file(r.files / "sub/b.txt", "new");
         },
         {"a.txt", "sub/b.txt", "c.txt"},
         "cannot move <f>/sub/b.txt in place: Not a directory"},
        {"a later move fails after a new file's folders were made",
         [](Replacement& r) {
             create_file(r.files / "languages/de/port.txt", "new translation");
             fs::remove(r.files / "c.txt");
         },
         {"a.txt", "languages/de/port.txt", "c.txt"},
         "cannot move <f>/c.txt in place: No such file or directory"},
        {"a path listed twice",
         [](Replacement&) {},
         {"a.txt", "b.txt", "./a.txt", "c.txt"},
         "cannot move <f>/./a.txt in place: the file is listed twice"},
    };
    // A fresh Replacement per case gives each case its own temporary root, so no case sees
    // another's leftovers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replacement r;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            create_file(r.install / name, std::string("old ") + name);
            create_file(r.files / name, std::string("new ") + name);
        }
        c.arrange(r);
        // The snapshot is taken after arrange, so obstacles the case adds, such as b.txt.old/keep,
        // belong to the expected end state.
        const auto before = r.installed();
        EXPECT_FALSE(r.run(c.names));
        std::string expected = c.error;
        // Replaces only the first placeholder, which is three characters long. For example,
        // "cannot move <f>/b.txt in place: ..." becomes the staging folder's path followed by
        // "/b.txt in place: ...". Any message without "<f>" gets the install folder.
        expected.replace(expected.find('<'), 3, (expected.find("<f>") != expected.npos ? r.files : r.install).string());
        EXPECT_EQ(r.error, expected);
        EXPECT_EQ(r.installed(), before);
    }
}

// Checks that rename_replacing succeeds when the source and target are on different devices. It
// must then write the target from the source, remove the source, overwrite an existing target and
// keep the owner's execute bit.
TEST(FileOps, MoveAcrossFileSystemsCopiesWithPermissions) {
    const fs::path shm = "/dev/shm";
    struct stat shm_stat = {};
    struct stat build_stat = {};
    // The test is skipped when either stat fails or both paths report the same st_dev, because a
    // plain rename would then succeed and the copy path would not be exercised.
    if (::stat(shm.c_str(), &shm_stat) != 0 || ::stat(HALVROST_UPDATE_TEST_BUILD_DIR, &build_stat) != 0 ||
        shm_stat.st_dev == build_stat.st_dev)
        GTEST_SKIP() << "/dev/shm and the build folder share a file system";

    // The process id keeps parallel runs from sharing one file in /dev/shm.
    const fs::path from = shm / ("halvrost-move-" + std::to_string(::getpid()));
    const fs::path to = fs::path(HALVROST_UPDATE_TEST_BUILD_DIR) / "moved-across";
    create_file(from, "crossing");
    create_file(to, "replaced");
    // Sets the mode to owner read, write and execute only, so the execute-bit check after the move
    // shows the mode was carried over.
    fs::permissions(from, fs::perms::owner_all);
    const std::error_code error = halvrost::rename_replacing(from, to);
    EXPECT_FALSE(error) << error.message();
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(read_text(to), "crossing");
    EXPECT_EQ(fs::status(to).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    // Both removals run on the paths directly, so /dev/shm and the build folder are cleared even
    // if the move went wrong.
    fs::remove(from);
    fs::remove(to);
}

}  // namespace
