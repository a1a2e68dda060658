// Rows of the damage table: only rows lying wholly inside the table exist.
#include <gtest/gtest.h>

#include "world/effects/damage_row.h"

namespace halvrost::testing {
namespace {

// Each table byte equals its index, so a row for shape s has byte 5 equal to 6 * s + 5. A row
// exists only if 6 * s + 6 <= size: with size 13, shape 1 ends at 12 and exists, while shape 2
// would need 18 and does not.
TEST(DamageRow, OnlyRowsWhollyInsideTheTableExist) {
    struct Case {
        const char* name;
        std::size_t size;
        std::uint16_t shape;
        bool present;
    } cases[] = {
        {"empty table", 0, 0, false},
        {"shorter than a row", 5, 0, false},
        {"exactly one row", 6, 0, true},
        {"second row cut short", 11, 1, false},
        {"length not a multiple of 6, full row", 13, 1, true},
        {"length not a multiple of 6, cut row", 13, 2, false},
        {"highest shape far past the end", 12, 65535, false},
    };
    for (const Case& c : cases) {
        Bytes table(c.size);
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
        const std::optional<DamageRow> row = damage_row(table, c.shape);
        EXPECT_EQ(row.has_value(), c.present) << c.name;
        if (row) {
            // Checks that the row is cut at offset 6 * shape and not elsewhere.
            EXPECT_EQ(row->bytes[5], 6 * c.shape + 5) << c.name;
        }
    }
}

// Byte 0 of 0x4F gives explosion kind 2 with the blast and replaced bits but not scripted. Byte 1
// is the sound. Bytes 2 and 3 form the replacement shape low byte first (0x34, 0x12 gives 0x1234),
// and byte 4 is the frame.
TEST(DamageRow, FieldsOfByteZeroAndTheMiddleBytes) {
    const Bytes table{0x4F, 42, 0x34, 0x12, 7, 9};
    const DamageRow row = *damage_row(table, 0);
    EXPECT_EQ(row.explosion_kind(), 2);
    EXPECT_TRUE(row.has(damage_bit::blast));
    EXPECT_TRUE(row.has(damage_bit::replaced));
    EXPECT_FALSE(row.has(damage_bit::scripted));
    EXPECT_EQ(row.sound(), 42);
    EXPECT_EQ(row.replacement_shape(), 0x1234);
    EXPECT_EQ(row.replacement_frame(), 7);
    // A byte 0 of 0x01 gives explosion kind -1.
    EXPECT_EQ(damage_row(Bytes{0x01, 0, 0, 0, 0, 0}, 0)->explosion_kind(), -1);
}

}  // namespace
}  // namespace halvrost::testing
