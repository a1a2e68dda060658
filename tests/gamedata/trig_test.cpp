/*
 * Tests the 256-step trig table, where 64 steps make a quarter turn and 65536 stands for 1.0.
 * make_trig builds the table, built_in_trig returns one shared copy, and read_trig and parse_trig
 * load it from TRIG.DAT bytes. degrees_to_direction256 maps any int number of degrees to a step
 * from 0 to 255.
 */
#include "gamedata/trig.h"

#include <gtest/gtest.h>

#include "gamedata/file_io.h"
#include "sample-data/palette_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

TEST(Trig, MadeTableKeyValues) {
    const TrigTable t = make_trig();
    EXPECT_EQ(t.sine[0], 0);
    EXPECT_EQ(t.sine[64], 65536);
    EXPECT_EQ(t.cosine[0], 65536);
    EXPECT_EQ(t.cosine[128], -65536);
    // 46341 is sin 45° times 65536, rounded.
    EXPECT_EQ(t.sine[32], 46341);
    EXPECT_EQ(t.sine[192], -65536);

    EXPECT_EQ(built_in_trig().cosine, t.cosine);
    // Every call returns the same object, so the table is built once and shared.
    EXPECT_EQ(&built_in_trig(), &built_in_trig());
}

TEST(Trig, ReadMatchesMadeAndRejectsShortFiles) {
    testing::TempDir dir;
    Bytes file = sample::trig_file();
    file.push_back(0x99);  // bytes after the table are ignored
    write_file_replacing(dir / "TRIG.DAT", file);
    const TrigTable read = read_trig(dir / "TRIG.DAT");
    const TrigTable made = make_trig();
    EXPECT_EQ(read.sine, made.sine);
    EXPECT_EQ(read.cosine, made.cosine);

    EXPECT_EQ(parse_trig(file).cosine, made.cosine);
    // A file of 2047 bytes is refused as too short.
    EXPECT_EQ(testing::error_text([&] { parse_trig(Bytes(2047, 0)); }), "TRIG.DAT too short");
}

TEST(Trig, DegreesToDirection256) {
    struct Case {
        int degrees, direction;
    } cases[] = {{0, 0},   {90, 64}, {180, 128}, {359, 255},  {360, 0},
                 {-90, 192}, {-360, 0}, {1000, 199}, {-2147483647 - 1, 165}, {2147483647, 90}};
    // The expected values fit the rule of reducing modulo 360 into 0..359, scaling by 256/360 and
    // rounding to the nearest step: 1000 gives 280°, then 199.1, so 199; INT_MIN gives 232°, then
    // 164.98, so 165.
    for (auto c : cases) EXPECT_EQ(degrees_to_direction256(c.degrees), c.direction) << c.degrees;
}

}  // namespace
}  // namespace halvrost
