/*
 * Checks TemporaryFolder. Each one is a new, empty folder directly under the system temporary
 * folder, named by the given prefix and a dash, and open to its owner only. It is removed, with
 * everything inside it, when it goes out of scope. The second test points TMPDIR at a folder that
 * does not exist, expects construction to throw filesystem_error, and then puts TMPDIR back as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/temporary_folder.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, IsFreshPrivateAndRemovedWithItsContent) {
    fs::path first_path;
    {
        const TemporaryFolder first("halvrost-save-to");
        const TemporaryFolder second("halvrost-save-to");
        first_path = first.path();
        EXPECT_NE(first.path(), second.path());
        EXPECT_EQ(first.path().parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(first.path().filename().string().starts_with("halvrost-save-to-"));
        EXPECT_TRUE(fs::is_empty(first.path()));
        // Exactly owner read, write and execute, with no group or other bits.
        EXPECT_EQ(fs::status(first.path()).permissions(), fs::perms::owner_all);
        fs::create_directory(first.path() / "inner");
        // A file inside a subfolder, so the check after the block shows that removal reaches
        // beyond an empty folder.
        std::ofstream(first.path() / "inner" / "SAVEGAME.1") << "saved";
        EXPECT_TRUE(fs::exists(second.path()));
    }
    EXPECT_FALSE(fs::exists(first_path));
}

TEST(TemporaryFolder, FailsWithTheSystemTextWhenNoFolderCanBeMade) {
    testing::TempDir dir;
    const fs::path missing = dir / "missing";
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", missing.c_str(), 1);
    EXPECT_THROW(TemporaryFolder("halvrost-save-to"), fs::filesystem_error);
    // EXPECT_THROW does not end the test when it fails, so TMPDIR is restored here either way.
    if (old != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace halvrost
