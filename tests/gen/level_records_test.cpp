/*
 * Checks the record file of generated levels. parse_level_records fills each LevelRecord with
 * defaults, truncation, wrapping and clamping, keeps the first of repeated keys, and drops records
 * without a usable map. Errors carry a line and column, and to_json and json_quote are checked on
 * their exact text. put replaces or appends by map. The file tests read, merge and save
 * VASTMARK.JSON in a mod folder through a temporary file, and apply one size bound both when
 * reading and before a merge is written, so the old file is kept when either refuses.
 */
#include "gen/level_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gen/mod_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/map_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/file_text.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A document that fails to parse gives no records, the same as one that holds none.
std::vector<LevelRecord> levels_of(std::string_view text) {
    const auto records = parse_level_records(text);
    return records ? records->levels : std::vector<LevelRecord>{};
}

// A dropped record comes back as map -999, which no parsed record can have since maps below 1 are
// dropped.
LevelRecord record_of(std::string_view level) {
    const auto levels = levels_of("{\"levels\": [" + std::string(level) + "]}");
    return levels.empty() ? LevelRecord{.map = -999} : levels.front();
}

TEST(LevelRecords, MembersAndTheirDefaults) {
    const LevelRecord defaults = record_of(R"({"map": 5})");
    // Given only a map, a record equals a default-built one; the checks below pin those defaults.
    EXPECT_EQ(defaults, (LevelRecord{.map = 5}));
    EXPECT_EQ(defaults.biome, -1);
    EXPECT_EQ(defaults.locks, -1);
    EXPECT_EQ(defaults.storeys, -1);
    EXPECT_EQ(defaults.guards, -1);
    EXPECT_EQ(defaults.first_card, 1);

    // Unknown keys such as generator and extra are skipped without spoiling the record.
    const LevelRecord full = record_of(
        R"({"map": 3, "seed": 7, "biome": 2, "rooms": 9, "locks": 1, "storeys": 2, "guards": 4, "source_map": 1,)"
        R"( "first_card": 6, "next_map": 8, "biome_name": "steel", "room_count": 11, "generator": "x", "extra": [1]})");
    EXPECT_EQ(full, (LevelRecord{.map = 3,
                                 .seed = 7,
                                 .biome = 2,
                                 .rooms = 9,
                                 .locks = 1,
                                 .storeys = 2,
                                 .guards = 4,
                                 .source_map = 1,
                                 .first_card = 6,
                                 .next_map = 8,
                                 .biome_name = "steel",
                                 .room_count = 11}));

    // Numbers are truncated toward zero (2.9 gives 2, -2.9 gives -2); the seed wraps modulo 2^32,
    // so -1 gives 4294967295 and 4294967296.7 gives 0; a repeated key keeps its first value, a
    // value of the wrong JSON type leaves the member at its default, and string escapes are
    // decoded.
    struct Case {
        const char* level;
        LevelRecord expected;
    } cases[] = {
        {R"({"map": 2.9})", {.map = 2}},
        {R"({"map": 4, "seed": 4294967295})", {.map = 4, .seed = 4294967295u}},
        {R"({"map": 4, "seed": -1})", {.map = 4, .seed = 4294967295u}},
        {R"({"map": 4, "seed": 4294967296.7})", {.map = 4, .seed = 0}},
        {R"({"map": 4, "rooms": -2.9})", {.map = 4, .rooms = -2}},
        // Out of range: clamped (the seed to the largest double below 2^63, whose low 32 bits are 0xFFFFFC00).
        {R"({"map": 1e300, "rooms": -1e300, "seed": 1e300})",
         {.map = 2147483647, .seed = 0xFFFFFC00u, .rooms = -2147483647 - 1}},
        {R"({"map": 4, "map": 6, "biome": "2", "biome_name": 3})", {.map = 4}},
        {R"({"map": 4, "biome_name": "a\"b\\c\td"})", {.map = 4, .biome_name = "a\"b\\c\td"}},
    };
    for (const auto& c : cases) EXPECT_EQ(record_of(c.level), c.expected) << c.level;
}

TEST(LevelRecords, DroppedRecordsAndDocuments) {
    // Records with map 0, a negative map or no map are dropped, and so is every element that is
    // not an object.
    EXPECT_TRUE(levels_of(R"({"levels": [{"map": 0}, {"map": -3}, {"seed": 5}, 7, "x", null]})").empty());
    // An empty array among the records is dropped without dropping its neighbours.
    EXPECT_EQ(levels_of(R"({"levels": [{"map": 2}, [], {"map": 3}]})").size(), 2u);

    // The first version wins, and a levels member that is not an array gives no records while the
    // document is still accepted.
    const auto versioned = parse_level_records(R"({"version": 12, "version": 3, "levels": {"map": 1}})");
    ASSERT_TRUE(versioned);
    EXPECT_EQ(versioned->version, 12);
    EXPECT_TRUE(versioned->levels.empty());
    // A missing version reads as 0.
    EXPECT_EQ(parse_level_records("{}")->version, 0);

    std::string error;
    EXPECT_FALSE(parse_level_records("[1, 2]", &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(parse_level_records("{\n  \"levels\": [,]\n}", &error));
    EXPECT_THAT(error, ::testing::StartsWith("line 2, column "));
}

TEST(LevelRecords, TextForm) {
    LevelRecords records;
    records.version = 17;
    // The generator name and version come first, and an empty list is written as [].
    EXPECT_EQ(records.to_json(),
              "{\n  \"generator\": \"Halvrost: Vastmark\",\n  \"version\": 17,\n  \"levels\": []\n}\n");

    // Each record is written on one line with every member in a fixed order, defaults included;
    // the tab in the name is dropped rather than escaped.
    records.levels = {{.map = 3, .seed = 4294967295u, .biome_name = "a\"b\\c\td"}, {.map = 4, .rooms = -2}};
    EXPECT_EQ(records.to_json(),
              "{\n  \"generator\": \"Halvrost: Vastmark\",\n  \"version\": 17,\n  \"levels\": [\n"
              "    {\"map\": 3, \"seed\": 4294967295, \"biome\": -1, \"rooms\": 0, \"locks\": -1, \"storeys\": -1, "
              "\"guards\": -1, \"source_map\": 0, \"first_card\": 1, \"next_map\": 0, "
              "\"biome_name\": \"a\\\"b\\\\cd\", \"room_count\": 0},\n"
              "    {\"map\": 4, \"seed\": 0, \"biome\": -1, \"rooms\": -2, \"locks\": -1, \"storeys\": -1, "
              "\"guards\": -1, \"source_map\": 0, \"first_card\": 1, \"next_map\": 0, \"biome_name\": \"\", "
              "\"room_count\": 0}\n  ]\n}\n");
    // Record 1 comes back exactly; record 0 comes back without its tab.
    const auto back = parse_level_records(records.to_json());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levels[1], records.levels[1]);
    EXPECT_EQ(back->levels[0].biome_name, "a\"b\\cd");
}

// Quotes and backslashes are escaped, control bytes below 0x20 are dropped while the space 0x20 is
// kept, and bytes from 0x7F up, valid UTF-8 or not, pass through as they are.
TEST(LevelRecords, JsonQuote) {
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"\"\\", "\"\\\"\\\\\""},
        {std::string("a\x01\n\x1F\x20z", 6), "\"a z\""},
        {"\xC3\xA9\xFF\x7F", "\"\xC3\xA9\xFF\x7F\""},
    };
    for (const auto& c : cases) EXPECT_EQ(json_quote(c.text), c.quoted) << c.text;
}

// put replaces only the first record with the same map, keeping later duplicates, and appends a
// record for a map not yet present.
TEST(LevelRecords, PutReplacesTheFirstOfTheSameMap) {
    LevelRecords records;
    records.levels = {{.map = 3}, {.map = 4, .seed = 1}, {.map = 4, .seed = 2}};
    records.put({.map = 4, .seed = 9});
    records.put({.map = 7});
    ASSERT_EQ(records.levels.size(), 4u);
    EXPECT_EQ(records.levels[1].seed, 9u);
    EXPECT_EQ(records.levels[2].seed, 2u);
    EXPECT_EQ(records.levels[3].map, 7);
}

// Neither a missing file nor a folder of that name counts as a record file.
TEST(LevelRecordsFile, ReadFailures) {
    halvrost::testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(read_level_records(dir.path(), &error));
    EXPECT_EQ(error, "no VASTMARK.JSON");
    fs::create_directories(dir / "folder/VASTMARK.JSON");
    error.clear();
    EXPECT_FALSE(read_level_records(dir / "folder", &error));
    EXPECT_EQ(error, "no VASTMARK.JSON");
    halvrost::testing::write_text(dir / "VASTMARK.JSON", "{\"levels\": [");
    EXPECT_FALSE(read_level_records(dir.path(), &error));
    // Parse errors carry the file name; the text is 12 characters long, so column 13 is just past
    // its end.
    EXPECT_THAT(error, ::testing::StartsWith("VASTMARK.JSON: line 1, column 13: "));
    halvrost::testing::write_text(dir / "VASTMARK.JSON", "\"levels\"");
    EXPECT_FALSE(read_level_records(dir.path(), &error));
    EXPECT_EQ(error, "VASTMARK.JSON: not a JSON object");
    // A UTF-8 byte order mark before the document is skipped.
    halvrost::testing::write_text(dir / "VASTMARK.JSON", "\xEF\xBB\xBF{\"version\": 5}");
    EXPECT_EQ(read_level_records(dir.path())->version, 5);
}

// A mod folder `mod` of the data folder `data`, which holds the sample archives.
ModData records_mod(const halvrost::testing::TempDir& dir, const fs::path& mod = "mod") {
    sample::write_data_file(dir / "data", "STATIC/FIXED.DAT", sample::flex_image(sample::sample_map_entries()));
    sample::write_data_file(dir / "data", "STATIC/GLOB.FLX", sample::flex_image(sample::sample_glob_entries()));
    // The mod folder is not made here; saving creates it when it is missing.
    return ModData(dir / "data", dir / mod);
}

// Old records are read, the new ones put into them and the file rewritten, with the version raised
// to the current 17.
TEST(LevelRecordsFile, RecordLevelsMergesInPlace) {
    halvrost::testing::TempDir dir;
    const ModData mod = records_mod(dir);
    LevelRecords old;
    old.version = 12;
    old.levels = {{.map = 3, .seed = 30}, {.map = 4, .seed = 40}};
    old.save(mod);

    std::vector<GeneratedLevel> levels(2);
    levels[0].record = {.map = 4, .seed = 41, .biome_name = "new"};
    levels[1].record = {.map = 7, .seed = 70};
    record_levels(mod, levels);

    const auto merged = read_level_records(dir / "mod");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->version, 17);
    ASSERT_EQ(merged->levels.size(), 3u);
    // Map 3 keeps its place and record, map 4 is replaced where it stood, and map 7 goes at the
    // end.
    EXPECT_EQ(merged->levels[0], old.levels[0]);
    EXPECT_EQ(merged->levels[1], levels[0].record);
    EXPECT_EQ(merged->levels[2], levels[1].record);
    EXPECT_FALSE(fs::exists(dir / "mod/VASTMARK.JSON.tmp"));

    // An old file that cannot be parsed is replaced rather than merged, leaving only the new
    // records.
    halvrost::testing::write_text(dir / "mod/VASTMARK.JSON", "not json");
    record_levels(mod, {levels[1]});
    EXPECT_EQ(read_level_records(dir / "mod")->levels, std::vector<LevelRecord>{levels[1].record});
}

TEST(LevelRecordsFile, SaveFailuresAreReported) {
    halvrost::testing::TempDir dir;
    const ModData mod = records_mod(dir);
    LevelRecords records;
    records.levels = {{.map = 1}};
    records.save(mod);
    const std::string before = halvrost::testing::read_text(dir / "mod/VASTMARK.JSON");
    records.levels = {{.map = 2}};
    // A folder in the way of the temporary file makes the save fail before the old file is
    // touched.
    fs::create_directory(dir / "mod/VASTMARK.JSON.tmp");
    EXPECT_EQ(halvrost::testing::error_text([&] { records.save(mod); }),
              "cannot write " + (dir / "mod/VASTMARK.JSON.tmp").string());
    EXPECT_EQ(halvrost::testing::read_text(dir / "mod/VASTMARK.JSON"), before);

    // A mod folder below a plain file cannot be created; the error names the failing call and the
    // path.
    halvrost::testing::write_text(dir / "plain", "x");
    const std::string error = halvrost::testing::error_text([&] { records.save(records_mod(dir, "plain/sub")); });
    EXPECT_THAT(error, HasSubstr("create_directories"));
    EXPECT_THAT(error, HasSubstr((dir / "plain/sub").string()));
}

// The largest record the generators write: 255 lines of 367 bytes (every 32-bit number at eleven
// characters, the seed at ten, the description "floor 0xFFFF, walls 0xFFFF / 0xFFFF (maps
// 2147483647 ...)" at 86), 509 bytes of separators, 78 of head and 7 of tail. A file may be four
// times as large.
TEST(LevelRecordsFile, AFileLargerThanTheBoundIsRefusedAndKept) {
    // 255 × 367 + 509 + 78 + 7 gives 94,179, and four times that is 376,716.
    EXPECT_EQ(largest_level_records_file(), 94'179u);
    EXPECT_EQ(level_records_file_bound(), 376'716u);
    halvrost::testing::TempDir dir;
    const ModData mod = records_mod(dir);
    fs::create_directories(dir / "mod");
    const fs::path file = dir / "mod/VASTMARK.JSON";
    const std::string records = "{\"version\": 17, \"levels\": [{\"map\": 3, \"seed\": 30}]}";
    // Trailing spaces pad one small document to any size, so only its length changes.
    const auto padded = [&](std::uintmax_t size) { return records + std::string(size - records.size(), ' '); };

    // A file of exactly the bound is still read.
    halvrost::testing::write_text(file, padded(level_records_file_bound()));
    ASSERT_TRUE(read_level_records(dir / "mod"));
    EXPECT_EQ(read_level_records(dir / "mod")->levels.size(), 1u);

    const std::string refusal = file.string() + " is 376717 bytes, larger than a record file may be (376716 bytes)";
    const std::string too_large = padded(level_records_file_bound() + 1);
    halvrost::testing::write_text(file, too_large);
    EXPECT_EQ(halvrost::testing::error_text([&] { read_level_records(dir / "mod"); }), refusal);
    std::vector<GeneratedLevel> levels(1);
    levels[0].record = {.map = 7, .seed = 70};
    // Merging reads the file first, so it fails with the same refusal, keeps the file as it was
    // and leaves no temporary file.
    EXPECT_EQ(halvrost::testing::error_text([&] { record_levels(mod, levels); }), refusal);
    EXPECT_EQ(halvrost::testing::read_text(file), too_large);
    EXPECT_FALSE(fs::exists(dir / "mod/VASTMARK.JSON.tmp"));
}

// Whatever a record file that the reader takes holds, a writer merging into it writes no file that
// the reader refuses: a merge that would is refused with the size and the bound, and the old file
// is kept. A full record indented anew by hand is read and merged.
TEST(LevelRecordsFile, NoWriterWritesAFileItsReaderRefuses) {
    struct Case {
        const char* name;
        std::string text;
        bool merged;
    };
    // Compact records are repeated until the text is at least as long as the largest file a writer
    // makes; spelled out in full when merged they grow far past the bound.
    std::string short_records = "{\"levels\": [{\"map\": 1}";
    while (short_records.size() < largest_level_records_file()) short_records += ",{\"map\": 1}";
    // The reader takes all three texts; the first two outgrow the bound once merged, while the
    // hand-indented one is longer than any writer's file yet still fits after merging.
    const Case cases[] = {
        {"a long name just under the bound", testing::record_with_long_name(level_records_file_bound() - 10), false},
        {"short records that the writer spells out", short_records + "]}", false},
        {"a full record indented by hand", testing::records_indented_by_hand(246), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), level_records_file_bound());
        halvrost::testing::TempDir dir;
        const ModData mod = records_mod(dir);
        fs::create_directories(dir / "mod");
        const fs::path file = dir / "mod/VASTMARK.JSON";
        halvrost::testing::write_text(file, c.text);
        std::vector<GeneratedLevel> levels(1);
        levels[0].record = {.map = 7, .seed = 70};
        // Repeats the merge record_levels performs, to know the size it would write.
        LevelRecords merged = *read_level_records(dir / "mod");
        merged.version = level_records_version;
        merged.put(levels[0].record);
        if (c.merged) {
            EXPECT_GT(c.text.size(), largest_level_records_file());
            // too_large_for gives an empty text when the merged records fit.
            EXPECT_EQ(merged.too_large_for(dir / "mod"), "");
            record_levels(mod, levels);
            ASSERT_TRUE(read_level_records(dir / "mod"));
            // The 246 records read plus the new map 7 make 247.
            EXPECT_EQ(read_level_records(dir / "mod")->levels.size(), 247u);
            continue;
        }
        // The refusal gives the size the merged text would have, not the file's present size.
        const std::string refusal = file.string() + " would be " + std::to_string(merged.to_json().size()) +
                                    " bytes, larger than a record file may be (376716 bytes)";
        EXPECT_EQ(merged.too_large_for(dir / "mod"), refusal);
        EXPECT_EQ(halvrost::testing::error_text([&] { record_levels(mod, levels); }), refusal);
        // A refused merge keeps the old text and leaves no temporary file.
        EXPECT_EQ(halvrost::testing::read_text(file), c.text);
        EXPECT_FALSE(fs::exists(dir / "mod/VASTMARK.JSON.tmp"));
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
