/*
 * Tests reading map records from one archive entry. Records are 16 bytes with fields at fixed
 * offsets, a short record at the end is ignored, and an absent, empty or out-of-range entry gives
 * no records.
 */
#include "world/map_records.h"

#include <gtest/gtest.h>

#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"

namespace halvrost {
namespace {

TEST(MapRecords, FieldsAtTheirOffsets) {
    const sample::MapItemRecord written{.x = 0x1234, .y = 0x5678, .z = 0x9A, .shape = 0xBCDE, .frame = 0xF1,
                                       .flags = 0x2345, .quality = 0x6789, .npc = 0xAB, .map = 0xCD, .next = 0xEF01};
    const FlexArchive archive(sample::flex_image({std::nullopt, sample::map_entry({written}, 15)}), "FIXED.DAT");
    const auto records = read_map_records(archive, 1);
    // The entry has one full 16-byte record plus 15 bytes, and 31 divided by 16 gives one record.
    ASSERT_EQ(records.size(), 1u);  // 31 bytes: the short second record is ignored
    EXPECT_EQ(records[0], (MapRecord{0x1234, 0x5678, 0x9A, 0xBCDE, 0xF1, 0x2345, 0x6789, 0xAB, 0xCD, 0xEF01}));
    // The shape sits at the odd offset 5.
    const Bytes packed = sample::pack_map_record(written);
    // The shape is stored low byte first: 0xDE at offset 5, then 0xBC.
    EXPECT_EQ(packed[5], 0xDE);
    EXPECT_EQ(packed[6], 0xBC);
}

TEST(MapRecords, CountIsSizeOverSixteen) {
    const FlexArchive archive(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT");
    EXPECT_TRUE(read_map_records(archive, 0).empty());    // absent
    EXPECT_TRUE(read_map_records(archive, 4).empty());    // empty
    EXPECT_TRUE(read_map_records(archive, 99).empty());   // out of range
    EXPECT_EQ(read_map_records(archive, 1).size(), sample::sample_map_records().size());
    EXPECT_EQ(read_map_records(archive, 3).size(), sample::orphan_map_records().size());
}

}  // namespace
}  // namespace halvrost
