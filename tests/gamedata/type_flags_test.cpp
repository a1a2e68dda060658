/*
 * Tests ShapeInfo and the TYPEFLAG table: how one 9-byte record unpacks into bit fields, raw bit
 * access, the collision word, bounding box sizes, splitting a file into records, looking up
 * records and naming families. The last test writes the generated sample data and checks that
 * TYPEFLAG.DAT reads back field by field and that GLOB.FLX has the expected entry sizes.
 */
#include "gamedata/type_flags.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "sample-data/sample_data.h"
#include "sample-data/type_flags_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

// Builds an all-zero 9-byte record with only the listed bytes set, so each check shows which bits
// feed which field.
ShapeInfo unpack(std::initializer_list<std::pair<int, std::uint8_t>> set_bytes) {
    Bytes record(9, 0);
    for (auto [index, value] : set_bytes) record[index] = value;
    return ShapeInfo::unpack(record);
}

TEST(TypeFlags, RecordBitLayout) {
    const ShapeInfo all = ShapeInfo::unpack(Bytes(9, 0xFF));
    // From an all-ones record, the widths show as: 20 flag bits with a 4-bit gap (0x00FF0FFF), 5
    // bits each for the family and the three footprints, 4 bits each for the class and the
    // animation fields, and a full byte for the weight and the last byte.
    EXPECT_EQ(all.flags, 0x00FF0FFFu);
    EXPECT_EQ(all.family, 31);
    EXPECT_EQ(all.class_nibble, 15);
    EXPECT_EQ(all.footprint_x, 31);
    EXPECT_EQ(all.footprint_y, 31);
    EXPECT_EQ(all.footprint_z, 31);
    EXPECT_EQ(all.anim_type, 15);
    EXPECT_EQ(all.anim_data, 15);
    EXPECT_EQ(all.anim_speed, 15);
    EXPECT_EQ(all.weight, 255);
    EXPECT_EQ(all.last_byte, 255);

    // Bit 0 of byte 2 alone gives family 16, so it is the family's top bit; the family test
    // further down shows the low four bits are the top nibble of byte 1.
    const ShapeInfo family16 = unpack({{2, 0x01}});
    EXPECT_EQ(family16.family, 16);
    EXPECT_EQ(family16.flags, 0u);
    EXPECT_EQ(family16.footprint_x + family16.footprint_y + family16.footprint_z + family16.class_nibble, 0);

    // footprint_z starts at bit 7 of byte 3, footprint_y is bits 2-6 of byte 3, and footprint_x
    // joins the top 3 bits of byte 2 with the low 2 bits of byte 3.
    EXPECT_EQ(unpack({{3, 0x80}}).footprint_z, 1);
    EXPECT_EQ(unpack({{3, 0x80}}).footprint_y, 0);
    EXPECT_EQ(unpack({{2, 0xE0}, {3, 0x03}}).footprint_x, 31);
    EXPECT_EQ(unpack({{3, 0x7C}}).footprint_y, 31);
}

TEST(TypeFlags, RawBitsAndCollisionWord) {
    const ShapeInfo info = unpack({{0, 0x42}, {8, 0x80}});
    // Byte 0 is 0x42, so bits 1 and 6 are set; bit 71 is the top bit of byte 8, the last in the
    // record, and any bit number past 71 reads false.
    EXPECT_TRUE(info.raw_bit(1));
    EXPECT_TRUE(info.raw_bit(6));
    EXPECT_FALSE(info.raw_bit(0));
    EXPECT_TRUE(info.raw_bit(71));
    EXPECT_FALSE(info.raw_bit(72));
    EXPECT_FALSE(info.raw_bit(1000));

    struct Case {
        std::uint8_t byte0;
        std::uint16_t word;
    } cases[] = {{0x00, 0x8000}, {0x02, 0x8001}, {0x40, 0x8020}, {0x42, 0x8021}, {0xBD, 0x8000}};
    for (auto c : cases) {
        const ShapeInfo shape = unpack({{0, c.byte0}});
        EXPECT_EQ(collision_flags(&shape), c.word) << int(c.byte0);
    }
    // A missing shape gives the bare 0x8000.
    EXPECT_EQ(collision_flags(nullptr), 0x8000);
}

TEST(TypeFlags, BoxSizes) {
    ShapeInfo info;
    info.footprint_x = 2;
    info.footprint_y = 3;
    // X and y footprints count 16 units each: 2 gives 32, 3 gives 48; a zero z footprint gives
    // height 1 unless the fixed flag is set, and a z footprint of 4 gives 32, so 8 units each.
    EXPECT_EQ(info.box_x(), 32);
    EXPECT_EQ(info.box_y(), 48);
    EXPECT_EQ(info.box_z(), 1);
    info.flags = shape_flag::fixed;
    EXPECT_EQ(info.box_z(), 0);
    info.footprint_z = 4;
    EXPECT_EQ(info.box_z(), 32);
}

TEST(TypeFlags, FileLengthAndLookup) {
    Bytes twenty(20, 0);
    // Byte 10 is byte 1 of the second 9-byte record.
    twenty[10] = 0x10;  // record 1: family 1
    // Twenty bytes hold two whole records; the 2 bytes left over are dropped, and 8 bytes, less
    // than one record, give an empty table.
    const auto table = parse_typeflags(twenty);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].family, 1);
    EXPECT_TRUE(parse_typeflags(Bytes(8, 0xFF)).empty());
    // Lookup returns a pointer into the table itself, and nullptr for any index past the end,
    // including the largest unsigned value.
    EXPECT_EQ(find_shape_info(table, 1), &table[1]);
    EXPECT_EQ(find_shape_info(table, 2), nullptr);
    EXPECT_EQ(find_shape_info(table, 0xFFFFFFFF), nullptr);
}

TEST(TypeFlags, FamilyNames) {
    const std::pair<unsigned, const char*> names[] = {
        {0, "scenery"},     {1, "scenery with quality"}, {2, "unknown family"}, {3, "glob egg"},
        {4, "trigger egg"}, {6, "container"},            {7, "monster egg"},    {8, "teleport egg"},
        {10, "weapon"},     {11, "ammunition"},          {12, "inventory item"}, {13, "usable item"},
        {31, "unknown family"}};
    // Numbers missing from the list, such as 2 and 31, give "unknown family".
    for (auto [family, name] : names) EXPECT_EQ(family_name(family), name) << family;
}

TEST(SampleData, ReadersLoadTheGeneratedFiles) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());

    const auto records = sample::sample_shape_records();
    const auto table = read_typeflags(dir / "STATIC/TYPEFLAG.DAT");
    ASSERT_EQ(table.size(), records.size());
    for (std::size_t shape = 0; shape < records.size(); ++shape) {
        const auto& want = records[shape];
        const auto& got = table[shape];
        EXPECT_EQ(got.flags, want.flags) << shape;
        EXPECT_EQ(got.family, want.family) << shape;
        EXPECT_EQ(got.class_nibble, want.class_nibble) << shape;
        EXPECT_EQ(got.footprint_x, want.footprint_x) << shape;
        EXPECT_EQ(got.footprint_y, want.footprint_y) << shape;
        EXPECT_EQ(got.footprint_z, want.footprint_z) << shape;
        EXPECT_EQ(got.anim_type, want.anim_type) << shape;
        EXPECT_EQ(got.anim_data, want.anim_data) << shape;
        EXPECT_EQ(got.anim_speed, want.anim_speed) << shape;
        EXPECT_EQ(got.weight, want.weight) << shape;
        EXPECT_EQ(got.last_byte, want.last_byte) << shape;
    }

    const FlexArchive globs = open_flex_archive(dir / "STATIC/GLOB.FLX");
    EXPECT_EQ(globs.count(), 5u);
    // is_present tells an absent entry from an empty one: entry 0 is absent, while entry 2 is
    // present with no bytes.
    EXPECT_FALSE(is_present(globs.entry(0)));
    EXPECT_EQ(globs.entry(1).size(), 2u + 6u * 2u);
    EXPECT_TRUE(is_present(globs.entry(2)));
    EXPECT_EQ(globs.entry(2).size(), 0u);
    EXPECT_EQ(globs.entry(3).size(), 1u);
    EXPECT_EQ(globs.entry(4).size(), 2u + 6u * 2u - 3u);
}

}  // namespace
}  // namespace halvrost
