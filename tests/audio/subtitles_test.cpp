/*
 * Tests the subtitle parser. It splits text into entries at "@ FRAME" markers and gives each entry
 * the frame gap to the next marker, with the last entry's own frame negated. Only a line starting
 * with a letter or a dot counts as text, and its width is measured in the chosen font. Also tests
 * the bounded reader of frame numbers and reading a subtitle file from disk.
 */
#include "audio/movie/subtitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "sample-data/fonts_data.h"
#include "sample-data/movie_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

// Font number used for every width measurement in these tests.
constexpr std::int32_t font = 4;

class SubtitlesTest : public ::testing::Test {
protected:
    // The fonts come from the sample fonts archive, so glyph widths match
    // sample::sample_glyph_width.
    FontSet fonts{FlexArchive(sample::fonts_file(), "fonts")};
    // Every character of the sample font 4 that is not a control code is its glyph plus 1 wide.
    std::int32_t advance = sample::sample_glyph_width(font, 'a') + 1;
};

// Markers at frames 0, 30 and 75 give durations 30 - 0 = 30 and 75 - 30 = 45, and the last entry
// gets -75.
TEST_F(SubtitlesTest, DurationsRunToTheNextEntryAndTheLastIsNegative) {
    const std::string text = "@ FRAME0\r\nHello there\r\n@ FRAME30\r\n.quiet\r\n@ FRAME75\r\n\r\n";
    const std::vector<Subtitle> expected{
        {.duration = 30, .has_text = true, .text = "Hello there", .width = 10 * advance},
        {.duration = 45, .has_text = true, .text = ".quiet", .width = 5 * advance},
        {.duration = -75, .has_text = false, .text = "", .width = 0},
    };
    // The expected list compares whole entries, so width and has_text must match as well as text.
    EXPECT_EQ(parse_subtitles(text, fonts, font), expected);
}

TEST_F(SubtitlesTest, OnlyLinesStartingWithALetterOrDotAreText) {
    const struct {
        const char* name;
        std::string text;
        bool has_text;
        std::string line;
    } cases[] = {
        {"lower case", "@ FRAME1\r\nzed\r\n", true, "zed"},  {"dot", "@ FRAME1\r\n...\r\n", true, "..."},
        {"digit", "@ FRAME1\r\n9 lives\r\n", false, ""},     {"blank", "@ FRAME1\r\n \r\n", false, ""},
        {"text to the end", "@ FRAME1\r\nend", true, "end"}, {"carriage return last", "@ FRAME1\r", false, ""},
        {"line feed only", "@ FRAME1\r\n", false, ""},
    };
    // Every case has one marker at frame 1, so its only entry is the last one, with duration -1.
    for (const auto& c : cases) {
        const std::vector<Subtitle> entries = parse_subtitles(c.text, fonts, font);
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].has_text, c.has_text) << c.name;
        EXPECT_EQ(entries[0].text, c.line) << c.name;
        EXPECT_EQ(entries[0].duration, -1) << c.name;
    }
    // Empty text gives no entries at all, not one empty entry.
    EXPECT_TRUE(parse_subtitles("", fonts, font).empty());
}

TEST(SubtitleNumbers, ReadAtMostTwelveCharactersSevenAfterThePosition) {
    const struct {
        std::string text;
        std::size_t position;
        std::int64_t value;
    } cases[] = {
        {"@ FRAME42", 0, 42},
        {"xx@ FRAME42", 2, 42},
        {"@ FRAME", 0, 0},          // exactly 7 characters: nothing to read
        {"@ FRAM", 0, 0},           // shorter
        {"@ FRAME", 9, 0},          // position past the end
        {"@ FRAME  -17x", 0, -17},  // blanks and a sign, as atol reads them
        {"@ FRAME\r\n42", 0, 42},     // every C white space: the number on the next line
        {"@ FRAME\v\f\t+7", 0, 7},
        {"@ FRAME\n -3", 0, -3},
        {"@ FRAME\r\n\r\n\r\n\r\n\r\n\r\n5", 0, 0},  // only 12 characters are read
        {"@ FRAME123456789012345", 0, 123456789012},
        {"@ FRAME99999999999999999999", 0, 999999999999},
        {"@ FRAMEabc", 0, 0},
    };
    // The reader skips the seven marker characters from position and parses at most the next
    // twelve as atol would, so "123456789012345" gives 123456789012.
    for (const auto& c : cases) EXPECT_EQ(parse_subtitle_number(c.text, c.position), c.value) << c.text;
}

TEST_F(SubtitlesTest, FilesAreReadWholeAndAMissingFileGivesNone) {
    TempDir dir;
    sample::write_sample_movies(dir.path());
    // The whole file is read and handed to the same parser as in-memory text.
    const std::vector<Subtitle> entries = read_subtitles(dir / "FLICS/MVA01.TXT", fonts, font);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "Hello there");
    EXPECT_EQ(entries[0].duration, 2);
    // A missing file gives an empty list instead of an error.
    EXPECT_TRUE(read_subtitles(dir / "FLICS/NONE.TXT", fonts, font).empty());
}

}  // namespace
}  // namespace halvrost::testing
