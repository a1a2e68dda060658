// The saved-game list read from a save folder, and the default description of a new save.

#include <gtest/gtest.h>

#include <filesystem>

#include "gamedata/languages.h"
#include "sample-data/sample_data.h"
#include "sample-data/save_list_data.h"
#include "ui/screen_fixture.h"
#include "support/temp_dir.h"
#include "ui/save_slots.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

// Each description comes from entry 9 of a SAVEGAME file, cut to 32 bytes. A missing file, a
// folder, too few entries or a file cut short all give an empty name, and a missing save folder
// gives all-empty names.
TEST(SaveSlots, DescriptionsFromEntryNine) {
    testing::TempDir dir;
    sample::write_save_list(dir.path());
    fs::create_directory(dir / "SAVEGAME.7");  // a folder where a file should be
    const SlotNames names = list_save_slots(dir.path());
    EXPECT_EQ(names[0], "First slot");
    EXPECT_EQ(names[1], "") << "9 entries";
    EXPECT_EQ(names[2], "Base");
    EXPECT_EQ(names[3], "") << "cut inside the entry table";
    EXPECT_EQ(names[4], "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345") << "32 bytes at most";
    EXPECT_EQ(names[5], "") << "missing";
    EXPECT_EQ(names[6], "") << "not a file";
    EXPECT_EQ(names[7], "") << "entry 9 past the end of the file";
    EXPECT_EQ(names[11], "Autosave");
    EXPECT_EQ(list_save_slots(dir / "nowhere"), SlotNames{});
    // The path appends the slot number in decimal, so slot 12 maps to SAVEGAME.12.
    EXPECT_EQ(save_slot_path(dir.path(), 12), dir / "SAVEGAME.12");
}

// Given bytes directly, an empty entry 9 gives "" and 20 bytes throw, whereas the slot list shows
// a cut file as an empty name.
TEST(SaveSlots, EmptyOrShortEntryNine) {
    EXPECT_EQ(slot_description(sample::described_savegame("", 10)), "");
    EXPECT_EQ(slot_description(sample::described_savegame("Base", 1024)), "Base");
    EXPECT_THROW(slot_description(Bytes(20)), std::runtime_error);
}

TEST(SaveSlots, FileSystemErrorsOtherThanNotFoundReachTheCaller) {
    testing::TempDir dir;
    // The link points at itself, so the error is not "not found" and is not swallowed.
    fs::create_directory_symlink(dir / "loop", dir / "loop");  // every look inside fails with a loop
    EXPECT_THROW(list_save_slots(dir / "loop"), fs::filesystem_error);
}

class DefaultSaveName : public testing::LanguageTest {};

TEST_F(DefaultSaveName, DateFormatsByLanguageAndTheUnsetClock) {
    std::tm may{};
    may.tm_year = 2024 - 1900;
    may.tm_mon = 4;
    may.tm_mday = 31;
    may.tm_hour = 14;
    may.tm_min = 5;
    struct Case {
        int language;
        const char* text;
    };
    // Language 1 puts the month first with slashes, 2 the day first with dots, and 0 the day first
    // with slashes.
    for (const Case c : {Case{1, "05/31/2024 14:05"}, Case{2, "31.05.2024 14:05"}, Case{0, "31/05/2024 14:05"}}) {
        set_game_data_language(c.language);
        EXPECT_EQ(default_save_name(may), c.text);
    }
    // A clock still at the first day of its earliest year counts as unset, and so does an early
    // year like the one in last_unset; both fall back to the translated generic name.
    std::tm unset{};
    unset.tm_year = 2000 - 1900;
    unset.tm_mday = 1;
    EXPECT_EQ(default_save_name(unset), translate("SAVED GAME"));
    std::tm last_unset = may;
    last_unset.tm_year = 2019 - 1900;
    EXPECT_EQ(default_save_name(last_unset), translate("SAVED GAME"));
}

}  // namespace
}  // namespace halvrost
