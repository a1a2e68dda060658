/*
 * Tests reading the NPC type table from entry 0 of the DTABLE.FLX Flex archive, either from a file
 * with read_npc_types or from an in-memory archive with npc_types_from_archive. The first test
 * checks the sample data's 64 records through max_hit_points, field and find_by_shape, including
 * the zero or -1 answers for type numbers and offsets out of range. The second test checks that an
 * overlong entry is trimmed to the table's length. It also covers the errors for short or absent
 * entries, missing files and files too small to be archives.
 */
#include "gamedata/npc_types.h"

#include <gtest/gtest.h>

#include "gamedata/data_files.h"
#include "sample-data/flex_image.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost::dtable {
namespace {

// Builds an archive whose entry 0 is the given bytes, or is absent when nullopt is passed, with a
// two-byte entry 1 after it; the name is the text that error messages quote.
FlexArchive archive_with_entry0(std::optional<Bytes> entry0) {
    return FlexArchive(sample::flex_image({std::move(entry0), Bytes{1, 2}}), "DTABLE.FLX");
}

TEST(NpcTypes, ReadsTheSampleTable) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());
    const NpcTypes types = read_npc_types(dir / "STATIC/DTABLE.FLX");
    const auto records = sample::sample_npc_types();
    ASSERT_EQ(records.size(), 64u);
    for (std::uint32_t n = 0; n < 64; ++n) {
        const auto& want = records[n];
        EXPECT_EQ(types.max_hit_points(n), want.hit_points) << n;
        // field takes a byte offset within a record; the word offsets used below show 2 bytes per
        // word, so offset 140 is word 70.
        EXPECT_EQ(types.field(n, NpcTypes::weapon_offset), want.weapon) << n;
        EXPECT_EQ(types.field(n, NpcTypes::alternate_weapon_offset), want.alternate_weapon) << n;
        EXPECT_EQ(types.field(n, NpcTypes::npc_word6_offset), want.npc_word6) << n;
        EXPECT_EQ(types.field(n, NpcTypes::shape_offset), want.shape) << n;
        EXPECT_EQ(types.field(n, NpcTypes::npc_word8_offset), want.npc_word8) << n;
        EXPECT_EQ(types.field(n, NpcTypes::npc_word10_offset), want.npc_word10) << n;
    }
    // The words nothing reads are kept: record 3's word 70 (its last) is (3 << 8 | 70).
    EXPECT_EQ(types.field(3, 140), 3 << 8 | 70);
    // Offset 141 cannot start a whole word inside the 142-byte record, so it gives 0, as does an
    // offset that would overflow.
    EXPECT_EQ(types.field(3, 141), 0);
    EXPECT_EQ(types.field(3, 0xFFFFFFFF), 0);

    EXPECT_EQ(types.find_by_shape(700), 0);
    EXPECT_EQ(types.find_by_shape(763), 63);
    // When two types share a shape, the lower type number is returned.
    EXPECT_EQ(types.find_by_shape(710), 10);  // type 40 has the same shape
    EXPECT_EQ(types.find_by_shape(740), -1);
    EXPECT_EQ(types.find_by_shape(0), -1);

    // Type 64 is one past the last record, so it gives 0 rather than an error.
    EXPECT_EQ(types.max_hit_points(64), 0);
    EXPECT_EQ(types.max_hit_points(static_cast<std::uint32_t>(-1)), 0);
    EXPECT_EQ(types.field(static_cast<std::uint32_t>(-1), 2), 0);
}

TEST(NpcTypes, EntryZeroLength) {
    const Bytes full = sample::npc_type_table(sample::sample_npc_types());
    // The table padded with 12 extra bytes (9088 + 12 = 9100); the comparison below shows that
    // bytes past the 9088 the table needs are dropped.
    const Bytes longer = sample::npc_type_table(sample::sample_npc_types(), 12);
    ASSERT_EQ(longer.size(), 9100u);

    const NpcTypes types = npc_types_from_archive(archive_with_entry0(longer));
    EXPECT_EQ(types.bytes(), full);

    // An entry one byte short, an empty entry and an absent entry all fail with the same message.
    const struct {
        const char* name;
        std::optional<Bytes> entry0;
    } too_short[] = {
        {"9087 bytes", Bytes(full.begin(), full.end() - 1)},
        {"empty", Bytes{}},
        {"absent", std::nullopt},
    };
    for (const auto& c : too_short)
        EXPECT_EQ(testing::error_text([&] { npc_types_from_archive(archive_with_entry0(c.entry0)); }),
                  "DTABLE.FLX entry 0 too short")
            << c.name;

    testing::TempDir dir;
    const auto missing = dir / "DTABLE.FLX";
    // A missing file is reported by its path.
    EXPECT_EQ(testing::error_text([&] { read_npc_types(missing); }), "cannot open " + missing.string());
    // A 20-byte file exists but cannot hold a Flex archive, so the error changes to the size
    // message.
    sample::write_data_file(dir.path(), "DTABLE.FLX", Bytes(20, 0));
    EXPECT_EQ(testing::error_text([&] { read_npc_types(missing); }),
              missing.string() + ": too small for a Flex archive");
}

}  // namespace
}  // namespace halvrost::dtable
