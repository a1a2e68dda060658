/*
 * Writes sample editions, or a small executable text plus USECODE/UNKCOFF.DAT, into temporary
 * folders and checks what recognise_game_data reports. When HALVROST.EXE can be opened, the
 * version is the run of text after "Ashgrave V" and the language comes from the prompt texts it
 * contains. When it cannot be opened, the size of UNKCOFF.DAT alone decides. game_data_language_of
 * maps the language to a number: FR and the empty string give 0, US gives 1 and DE gives 2.
 */
#include "gamedata/game_data_version.h"

#include <gtest/gtest.h>

#include "sample-data/editions.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(GameDataVersion, TheSampleEditions) {
    testing::TempDir dir;
    sample::write_sample_editions(dir.path());
    struct Case {
        const char* folder;
        std::string version, language;
        int data_language;
    } cases[] = {
        {"french-1.08", "1.08", "FR", 0},  {"us-1.23", "1.23", "US", 1},     {"english-1.01", "1.01", "US", 1},
        {"german-1.07", "1.07", "DE", 2},  {"french-unkcoff", "", "FR", 0}, {"us-unkcoff", "", "US", 1},
    };
    for (const Case& c : cases) {
        const GameDataVersion found = recognise_game_data(dir / c.folder);
        EXPECT_EQ(found.version, c.version) << c.folder;
        EXPECT_EQ(found.language, c.language) << c.folder;
        EXPECT_EQ(game_data_language_of(found.language), c.data_language) << c.folder;
    }
}

// Every case also writes an UNKCOFF.DAT of size 1232, which alone would mean 1.01 US. The empty
// results show that a readable executable, even an empty one, takes precedence over the usecode
// size.
TEST(GameDataVersion, ExecutableTexts) {
    const std::string fr(sample::french_prompt), us(sample::us_prompt), de(sample::german_prompt);
    struct Case {
        std::string executable;
        // In these cases "SPIDER BOMB" alone is taken as US, but a German prompt wins over it.
        std::string version, language;
    } cases[] = {
        {"Ashgrave Vx ... Ashgrave V1.23 " + us, "1.23", "US"},          // an empty run moves on
        {"Ashgrave VAshgrave V2.0", "2.0", ""},                          // the next search starts one byte on
        {"Ashgrave V", "", ""},
        {"Ashgrave V1.08." + fr, "1.08.", "FR"},
        {"Ashgrave V1.07 " + us + " " + fr, "1.07", "FR"},                // French is tried first
        {de + " SPIDER BOMB", "", "DE"},
        {"SPIDER BOMB Ashgrave V9", "9", "US"},
        {"Beliebige Taste drucken, um fortzufahren.", "", ""},           // the u must be code page 850
        {"", "", ""},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        sample::write_data_file(dir.path(), "HALVROST.EXE", text_bytes(c.executable));
        sample::write_data_file(dir.path(), "USECODE/UNKCOFF.DAT", sample::unkcoff_file(1232));
        const GameDataVersion found = recognise_game_data(dir.path());
        EXPECT_EQ(found.version, c.version) << c.executable;
        EXPECT_EQ(found.language, c.language) << c.executable;
    }
}

TEST(GameDataVersion, UsecodeSizeWithoutExecutable) {
    struct Case {
        std::size_t size;
        std::string version, language;
    } cases[] = {{1236, "", "FR"}, {1244, "", "US"}, {1232, "1.01", "US"}, {1233, "", ""}, {0, "", ""}};
    for (const Case& c : cases) {
        testing::TempDir dir;
        sample::write_data_file(dir.path(), "USECODE/UNKCOFF.DAT", sample::unkcoff_file(c.size));
        fs::create_directories(dir / "HALVROST.EXE");  // a folder cannot be opened as the executable
        const GameDataVersion found = recognise_game_data(dir.path());
        EXPECT_EQ(found.version, c.version) << c.size;
        EXPECT_EQ(found.language, c.language) << c.size;
    }
    testing::TempDir empty;
    EXPECT_EQ(recognise_game_data(empty.path()).language, "");
    // A missing folder yields no language instead of throwing.
    EXPECT_EQ(recognise_game_data(empty / "missing").language, "");
}

// The start-up message names the folder and lists the four supported editions.
TEST(GameDataVersion, StartUpFailure) {
    EXPECT_EQ(unrecognised_game_data_message("data"),
              "unrecognised game data in 'data': supported versions are French 1.08, US 1.23, English 1.01 and "
              "German 1.07");
    EXPECT_EQ(game_data_language_of(""), 0);
    EXPECT_EQ(game_data_language_of("FR"), 0);
}

}  // namespace
}  // namespace halvrost
