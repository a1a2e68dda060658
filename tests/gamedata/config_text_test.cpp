/*
 * Checks the text layer beneath Config: splitting text into lines, splitting a line into a
 * lowercase key and value, reading a raw value, and KeyedConfigLines editing lines by key.
 */
#include "gamedata/config_text.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

using Lines = std::vector<std::string>;

// Key and value are trimmed and lowercased, and each stops at whitespace ("key junk=value" gives
// key "key"). The split is at the first '=', so "a=b" survives as a value. '#' or '/' makes a
// comment only in the first column. A line without '=' gives empty parts.
TEST(ConfigText, SplitsLines) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"soundvolume=10", "soundvolume", "10"},
        {"  SoundVolume  =  TRUE  ", "soundvolume", "true"},
        {"\tfilter\t=\tyes", "filter", "yes"},
        {"filter=true junk", "filter", "true"},
        {"key junk=value", "key", "value"},
        {"language=a=b", "language", "a=b"},
        {"soundvolume=", "soundvolume", ""},
        {"=5", "", "5"},
        {"# soundvolume=10", "", ""},
        {"/soundvolume=10", "", ""},
        {" #soundvolume=10", "#soundvolume", "10"},
        {"soundvolume 10", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const ConfigKeyValue split = parse_config_line(c.line);
        EXPECT_EQ(split.key, c.key) << c.line;
        EXPECT_EQ(split.value, c.value) << c.line;
    }
}

TEST(ConfigText, RawValueKeepsCaseAndInnerSpaces) {
    // Only outer blanks are trimmed, and a line without '=' gives "".
    EXPECT_EQ(raw_config_value("  COLDMERE =  /Games/Sequel Data \t"), "/Games/Sequel Data");
    EXPECT_EQ(raw_config_value("coldmere=a=b"), "a=b");
    EXPECT_EQ(raw_config_value("coldmere"), "");
}

TEST(ConfigText, CutsAtCarriageReturnsAndLineFeeds) {
    // CR and LF each end a line, and empty lines are dropped, so only separators give no lines.
    EXPECT_EQ(split_config_lines("a=1\r\n\r\nb=2\rc=3\n\nd"), (Lines{"a=1", "b=2", "c=3", "d"}));
    EXPECT_EQ(split_config_lines(""), Lines{});
    EXPECT_EQ(split_config_lines("\r\n\n\r"), Lines{});
}

TEST(ConfigText, SetLineReplacesFirstAndDropsLaterCopies) {
    KeyedConfigLines lines({"# note", "SoundVolume = 10", "other=1", "soundvolume=30", "soundvolume"});
    // The first keyed copy is rewritten, later keyed copies are dropped, and a new key is appended
    // at the end.
    lines.set("soundvolume", "20");
    // The key-less "soundvolume" line is not a copy of the key.
    EXPECT_EQ(lines.lines(), (Lines{"# note", "soundvolume=20", "other=1", "soundvolume"}));

    lines.set("filter", "true");
    EXPECT_EQ(lines.lines().back(), "filter=true");

    // Removes the keyed line but keeps the bare "soundvolume" line.
    lines.remove("soundvolume");
    EXPECT_EQ(lines.lines(), (Lines{"# note", "other=1", "soundvolume", "filter=true"}));
}

}  // namespace
}  // namespace halvrost
