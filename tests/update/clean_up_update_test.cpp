// The backup list: how an update writes it and how the next start removes the backups it names.
#include <gtest/gtest.h>

#include "folder_snapshot.h"
#include "support/temp_dir.h"
#include "update/install_folder.h"

namespace {

namespace fs = std::filesystem;
using halvrost::testing::folder_snapshot;
using halvrost::testing::read_text;
using halvrost::testing::TempDir;
using halvrost::testing::create_file;

// Each path is written relative to the install folder on its own newline-ended line. prog.old is
// listed although no such file exists.
TEST(BackupList, WritesPathsRelativeToTheInstallFolder) {
    TempDir root;
    const fs::path install = root / "install";
    create_file(install / "languages/fr/port.txt.old", "x");
    halvrost::write_backup_list(install / "languages/..",  // made canonical before it is compared
                                {install / "languages/fr/port.txt.old", install / "prog.old"});
    EXPECT_EQ(read_text(install / ".update-backup.txt"), "languages/fr/port.txt.old\nprog.old\n");
}

// Trailing spaces and carriage returns are stripped, and the name must end in ".old" (".old" alone
// is taken). Parent steps that climb out, absolute paths, drive prefixes, other endings and empty
// lines are refused.
TEST(BackupList, LineFilter) {
    struct Case {
        const char* line;
        std::optional<std::string> taken;
    };
    const Case cases[] = {
        {"prog.old", "prog.old"},
        {"languages/fr/port.txt.old", "languages/fr/port.txt.old"},
        {"prog.old \r\r", "prog.old"},
        {".old", ".old"},
        {"old", std::nullopt},
        {"prog.new", std::nullopt},
        {"../outside.old", std::nullopt},
        {"a/../../b.old", std::nullopt},
        {"/etc/passwd.old", std::nullopt},
        {"c:/x.old", std::nullopt},
        {"prog.old.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(halvrost::backup_line_to_remove(c.line), c.taken) << c.line;
}

class CleanUpUpdate : public ::testing::Test {
protected:
    TempDir root;
    const fs::path install = root / "install";
};

// Listed backups are removed and the missing gone.old is skipped. The list and the .update work
// folder go too, while the now empty language folders stay. 0 means nothing was left listed.
TEST_F(CleanUpUpdate, RemovesListedBackupsAndTheList) {
    create_file(install / "prog.old", "old");
    create_file(install / "languages/fr/port.txt.old", "old");
    create_file(install / "prog", "new");
    create_file(install / ".update/files/leftover", "x");
    create_file(install / ".update-backup.txt", "prog.old\r\nlanguages/fr/port.txt.old  \r\ngone.old\n");

    EXPECT_EQ(halvrost::clean_up_update(install), 0u);
    EXPECT_EQ(folder_snapshot(install), (std::map<std::string, std::string>{
                                            {"languages", "<folder>"}, {"languages/fr", "<folder>"}, {"prog", "new"}}));
}

// No refused line removes anything, including sub/../sub/x.old, which stays inside; only the list
// file itself is deleted.
TEST_F(CleanUpUpdate, TamperedLinesRemoveNothing) {
    create_file(root / "outside.old", "x");
    create_file(install / "keep.txt", "x");
    create_file(install / "sub/x.old", "x");
    create_file(install / ".update-backup.txt",
               "../outside.old\n" + (root / "outside.old").string() + "\nkeep.txt\nsub/../sub/x.old\nc:x.old\n");
    const auto before = folder_snapshot(root.path());

    EXPECT_EQ(halvrost::clean_up_update(install), 0u);
    auto after = folder_snapshot(root.path());
    EXPECT_FALSE(after.contains("install/.update-backup.txt"));
    after["install/.update-backup.txt"] = before.at("install/.update-backup.txt");
    EXPECT_EQ(after, before);
}

// The non-empty folder locked.old cannot be removed, so the count is 1 and the list is rewritten
// with just that line. The refused ../x.old line is not kept, and prog.old is gone.
TEST_F(CleanUpUpdate, ABackupThatCannotBeRemovedStaysListedAlone) {
    create_file(install / "locked.old/inside", "a non-empty folder cannot be removed as one file");
    create_file(install / "prog.old", "old");
    create_file(install / ".update-backup.txt", "prog.old\nlocked.old\r\n../x.old\n");

    EXPECT_EQ(halvrost::clean_up_update(install), 1u);
    EXPECT_EQ(read_text(install / ".update-backup.txt"), "locked.old\n");
    EXPECT_FALSE(fs::exists(install / "prog.old"));
}

// Without a list, the count is 0 and nothing is created in the folder.
TEST_F(CleanUpUpdate, WithoutAListNothingIsKept) {
    EXPECT_EQ(halvrost::clean_up_update(root.path()), 0u);
    EXPECT_TRUE(fs::is_empty(root.path()));
}

// A folder that does not exist yet probes true and is left with nothing inside. An .update that
// holds a package is left as it is. A file named .update makes the probe false and stays
// unchanged.
TEST(ProbeInstallFolder, AnswersAndLeavesNothing) {
    TempDir root;
    EXPECT_TRUE(halvrost::probe_install_folder(root / "install"));
    EXPECT_EQ(folder_snapshot(root / "install"), (std::map<std::string, std::string>{}));

    create_file(root / "install/.update/package", "an update in progress");
    EXPECT_TRUE(halvrost::probe_install_folder(root / "install"));
    EXPECT_EQ(read_text(root / "install/.update/package"), "an update in progress") << "a busy .update stays";

    create_file(root / "blocked/.update", "a file where the work folder should be");
    EXPECT_FALSE(halvrost::probe_install_folder(root / "blocked"));
    EXPECT_EQ(read_text(root / "blocked/.update"), "a file where the work folder should be");
}

}  // namespace
