#include "gamedata/data_paths.h"

#include <gtest/gtest.h>

#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"data/STATIC/SHAPES.FLX", "data/STATIC/FIXED.DAT", "data/STATIC/GLOB.FLX",
                                 "data/STATIC/ANIM.DAT", "mod/STATIC/GLOB.FLX", "mod/static/anim.dat",
                                 "lang/STATIC/GLOB.FLX", "lang/Static/Gumps.flx", "elsewhere/MOUSE.SHP"})
            sample::write_data_file(dir.path(), file, {1});
        fs::create_directories(dir / "mod/STATIC/FIXED.DAT");  // a folder, not a file
        fs::create_symlink(dir / "elsewhere/MOUSE.SHP", dir / "mod/STATIC/MOUSE.SHP");
        fs::create_symlink(dir / "elsewhere/NONE.DAT", dir / "lang/STATIC/DAMAGE.FLX");
    }

    testing::TempDir dir;
};

TEST_F(DataPathsTest, LanguageThenModThenData) {
    const DataPaths paths(dir / "data", dir / "mod", dir / "lang");
    struct Case {
        const char* name;
        fs::path expected;
    } cases[] = {
        {"STATIC/SHAPES.FLX", dir / "data/STATIC/SHAPES.FLX"},
        {"STATIC/GLOB.FLX", dir / "lang/STATIC/GLOB.FLX"},       // in all three folders
        {"STATIC/FIXED.DAT", dir / "data/STATIC/FIXED.DAT"},     // the mod's is a folder
        {"STATIC/MOUSE.SHP", dir / "mod/STATIC/MOUSE.SHP"},      // links are followed
        {"STATIC/DAMAGE.FLX", dir / "data/STATIC/DAMAGE.FLX"},   // a dangling link is absent
        {"USECODE/UNKDS.DAT", dir / "data/USECODE/UNKDS.DAT"},   // absent everywhere
        {"STATIC/GUMPS.FLX", dir / "lang/Static/Gumps.flx"},     // a copy with other letter case
        {"STATIC/ANIM.DAT", dir / "mod/static/anim.dat"},        // ... still searched before the data
        {"static/shapes.flx", dir / "data/STATIC/SHAPES.FLX"},
    };
    for (const Case& c : cases) EXPECT_EQ(paths.find(c.name), c.expected) << c.name;

    const fs::path absolute = dir / "elsewhere/MOUSE.SHP";
    EXPECT_EQ(paths.find(absolute.string()), absolute);
    EXPECT_EQ(paths.find("/nowhere/FILE.DAT"), fs::path("/nowhere/FILE.DAT"));
}

TEST_F(DataPathsTest, EmptyFoldersAreNotSearched) {
    const DataPaths paths(dir / "data", "", "");
    EXPECT_EQ(paths.find("STATIC/GLOB.FLX"), dir / "data/STATIC/GLOB.FLX");
    // A folder given with its trailing separator joins without a doubled one.
    EXPECT_EQ(DataPaths(dir / "data" / "", "", "").find("STATIC/X.DAT").string(),
              (dir / "data/STATIC/X.DAT").string());
}

TEST_F(DataPathsTest, EmptyNameFindsNothing) {
    // Every folder a regular file: none of them is what an empty name finds.
    const fs::path file = dir / "data/STATIC/SHAPES.FLX";
    EXPECT_EQ(DataPaths(dir / "data", dir / "mod", file).find(""), dir / "data" / "");
    EXPECT_EQ(DataPaths(file, file, file).find(""), file / "");
}

TEST(DataNames, NamesThatCouldLeaveTheDataFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"FLICS/INTRO.MVE", true}, {"A..B/C", true},       {"..", false},           {"FLICS/../../X", false},
        {"FLICS\\..\\X", false},   {"/etc/passwd", false}, {"\\server\\x", false}, {"C:GAME", false},
        {"", false},               {"FLICS/..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_safe_data_name(c.name), c.safe) << c.name;
}

}  // namespace
}  // namespace halvrost
