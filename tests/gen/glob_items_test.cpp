/*
 * Checks the glob item codec and the Flex archive helpers beside it. Parsing is tried on empty,
 * truncated and over-counted entries, and encoding is compared with the sample byte layout and its
 * leading 16-bit count. An item's position is checked relative to the egg it belongs to. The Flex
 * tests write an archive with empty entries, read it back through both the archive reader and
 * read_flex_entries, and check that open errors come through with the path.
 */
#include "gen/glob_items.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "gen/flex_entries.h"
#include "sample-data/glob_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::editor::gen {
namespace {

// Builds the expected items from the same sample records that produced the bytes, so both sides of
// each comparison share one source.
std::vector<GlobItem> as_glob_items(const std::vector<sample::GlobRecord>& records) {
    std::vector<GlobItem> items;
    for (const auto& r : records) items.push_back({.x = r.x, .y = r.y, .z = r.z, .shape = r.shape, .frame = r.frame});
    return items;
}

TEST(GlobItems, ParseIsTolerant) {
    const std::vector<sample::GlobRecord> three = {{.x = 1, .shape = 10}, {.y = 2, .shape = 20}, {.z = 3, .shape = 30}};
    // Cut to 14 bytes, the entry still claims three records but holds only two whole ones.
    Bytes fourteen = sample::glob_entry(three);
    fourteen.resize(14);
    Bytes surplus = sample::glob_entry(three);
    // Rewriting the leading count to 1 leaves two surplus records after it, which the parser must
    // not return.
    put_u16(surplus, 0, 1);

    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t count;
    } cases[] = {
        {"no bytes", {}, 0},
        {"one byte", {3}, 0},
        {"count 3 in 14 bytes", fourteen, 2},
        {"count 1 with three records", surplus, 1},
        {"count 0", {0, 0, 1, 2, 3, 4, 5, 6}, 0},
    };
    // The parser stops at whichever comes first, the stated count or the end of the bytes; fewer
    // than two bytes give no items.
    for (const auto& c : cases) EXPECT_EQ(parse_glob_items(c.bytes).size(), c.count) << c.what;
    std::vector<GlobItem> first_two = as_glob_items(three);
    first_two.pop_back();
    // Truncation keeps exactly the first two records, not just any two items.
    EXPECT_EQ(parse_glob_items(fourteen), first_two);
}

TEST(GlobItems, EncodeMatchesTheFormat) {
    const auto records = sample::sample_glob_records();
    const Bytes bytes = encode_glob_items(as_glob_items(records));
    EXPECT_EQ(bytes, sample::glob_entry(records));
    // The encoder allocates exactly the bytes it writes.
    EXPECT_EQ(bytes.capacity(), bytes.size());
    EXPECT_EQ(parse_glob_items(bytes), as_glob_items(records));
    // An empty list still writes its two-byte zero count.
    EXPECT_EQ(encode_glob_items({}), (Bytes{0, 0}));
}

TEST(GlobItems, PositionInTheEggsChunk) {
    MapItem egg;
    egg.x = 1000;
    egg.y = 1535;
    egg.z = 250;
    const GlobItem item{.x = 10, .y = 255, .z = 10};
    // One egg and item pin the whole conversion; the expected y is spelled as an or of parts whose
    // value, 1535, equals the egg's own y.
    EXPECT_EQ(glob_item_position(egg, item), (Point3{533, 1024 | 510 | 1, 4}));
}

TEST(FlexEntries, EmptyEntriesStayEmpty) {
    halvrost::testing::TempDir dir;
    const FlexEntries entries = {{}, {1, 2, 3}, {4}, {}, {5, 6}};
    write_flex_entries(entries, dir / "T.FLX");
    const FlexArchive archive = open_flex_archive(dir / "T.FLX");
    ASSERT_EQ(archive.count(), 5u);
    // A zero-length entry is recorded with offset 0 rather than where it would have lain.
    EXPECT_EQ(archive.entries()[3].offset, 0u);
    EXPECT_EQ(archive.entries()[3].size, 0u);
    EXPECT_EQ(read_flex_entries(dir / "T.FLX"), entries);
    // Writing goes through T.FLX.tmp, which must be gone once the write has finished.
    EXPECT_FALSE(std::filesystem::exists(dir / "T.FLX.tmp"));
}

TEST(FlexEntries, OpenFailuresPassThrough) {
    halvrost::testing::TempDir dir;
    const auto missing = dir / "MISSING.FLX";
    // A missing file gives the open error with its path; a file too short for the archive header
    // is refused with its path in front.
    EXPECT_EQ(halvrost::testing::error_text([&] { read_flex_entries(missing); }), "cannot open " + missing.string());
    std::ofstream(dir / "SHORT.FLX") << "tiny";
    EXPECT_EQ(halvrost::testing::error_text([&] { read_flex_entries(dir / "SHORT.FLX"); }),
              (dir / "SHORT.FLX").string() + ": too small for a Flex archive");
}

}  // namespace
}  // namespace halvrost::editor::gen
