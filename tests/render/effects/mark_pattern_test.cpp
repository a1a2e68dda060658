// The mark patterns: golden pixel lists at fixed seeds for every type, flat and upright.
#include "render/effects/mark_pattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvrost {
namespace {

// One golden case: the mark type, size, flat or upright, seed and angle, with the exact pixel list
// they must produce.
struct PatternCase {
    const char* name;
    std::uint8_t type;
    std::int32_t size;
    bool flat;
    std::uint32_t seed;
    double angle;
    std::vector<MarkPixel> pixels;
};

// Each pixel is (dx, dy, code); for the casings, seed & 3 picks the step of the second pixel: (1,
// 0), (1, 1), (1, -1) or (-1, 1). The shell takes one more step that way, and the last pixel of
// each casing sits one row below the one before it.
TEST(MarkPattern, GoldenPixelsAtFixedSeeds) {
    const PatternCase cases[] = {
        {"hole, low 7 seed bits 0: no ring, specks", 0, 1, false, 0x12345680, 0,
         {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {1, 1, 2}, {2, -1, 0}, {0, -2, 0}}},
        {"hole flat: specks halved", 0, 1, true, 0x12345680, 0, {{0, 0, 3}, {1, 0, 3}, {2, 0, 0}, {0, -1, 0}}},
        {"hole with the full ring", 0, 1, false, 0xDEADBEEF, 0,
         {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {1, 1, 2}, {-1, 0, 2}, {2, 0, 2}, {0, -1, 2}, {1, -1, 2}, {-1, 2, 2}, {2, 2, 1}}},
        {"hole flat: ring row 1", 0, 1, true, 0xDEADBEEF, 0,
         {{0, 0, 3}, {1, 0, 3}, {-1, 0, 2}, {2, 0, 2}, {0, -1, 2}, {1, -1, 2}, {-1, 1, 2}, {2, 1, 1}}},
        {"scorch", 1, 1, false, 0xC0FFEE, 0, {{-1, 0, 0}, {0, 0, 3}, {0, 1, 0}}},
        {"scorch of size 3 flat: rows -1..1", 1, 3, true, 0xC0FFEE, 0,
         {{-3, 0, 0}, {-2, 0, 0}, {-1, 0, 2}, {0, 0, 3}, {1, 0, 2}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}}},
        {"blast", 2, 2, false, 0xC0FFEE, 0, {{0, -1, 0}, {-1, 0, 1}, {0, 0, 3}, {1, 0, 0}, {0, 1, 2}}},
        {"blast flat", 2, 2, true, 0xC0FFEE, 0, {{-1, 0, 1}, {0, 0, 3}, {1, 0, 0}}},
        {"drop", 4, 1, false, 0xABCDEF01, 0.5,
         {{0, -1, 4}, {-1, 0, 5}, {0, 0, 6}, {1, 0, 5}, {0, 1, 4}, {3, 1, 5}, {4, 3, 5}}},
        {"drop flat", 4, 1, true, 0xABCDEF01, 0.5, {{-1, 0, 5}, {0, 0, 6}, {1, 0, 5}, {3, 1, 5}, {4, 1, 5}}},
        {"pool", 5, 1, false, 0x13572468, 1.0, {{0, 0, 6}, {1, 1, 6}}},
        {"pool flat", 5, 1, true, 0x13572468, 1.0, {{0, 0, 6}, {1, 1, 6}}},
        {"splash with drips", 3, 1, false, 0x2468ACE0, -0.7,
         {{0, 0, 6}, {1, 0, 6}, {2, -3, 5}, {1, -2, 4}, {0, -2, 6}, {0, -1, 4}, {2, -1, 5}, {1, 0, 4}, {2, -1, 6}, {1, 0, 4},
          {3, -1, 5}, {2, -1, 4}, {1, -2, 5}, {1, -1, 4}, {1, -2, 6}, {0, -1, 4}, {0, 0, 6}, {0, 1, 5}, {0, 2, 5}, {0, 3, 5},
          {1, 2, 4}, {0, 0, 6}, {0, 1, 6}, {0, 2, 6}, {0, 3, 6}, {0, 4, 5}, {0, 5, 5}, {0, 6, 5}, {1, 5, 4}}},
        {"splash flat: no drips", 3, 1, true, 0x2468ACE0, -0.7,
         {{0, 0, 6}, {1, 0, 6}, {2, -1, 5}, {1, -1, 4}, {0, -1, 6}, {0, 0, 4}, {2, 0, 5}, {1, 0, 4}, {2, 0, 6}, {1, 0, 4},
          {3, -1, 5}, {2, 0, 4}, {1, -1, 5}, {1, -1, 4}, {1, -1, 6}, {0, 0, 4}}},
        {"brass, seed & 3 = 0", 6, 1, false, 4, 0, {{0, 0, 7}, {1, 0, 9}, {1, 1, 1}}},
        {"brass, seed & 3 = 1", 6, 1, false, 5, 0, {{0, 0, 7}, {1, 1, 9}, {1, 2, 1}}},
        {"brass, seed & 3 = 2", 6, 1, false, 6, 0, {{0, 0, 7}, {1, -1, 9}, {1, 0, 1}}},
        {"brass, seed & 3 = 3", 6, 1, false, 7, 0, {{0, 0, 7}, {-1, 1, 9}, {-1, 2, 1}}},
        {"shell, seed & 3 = 0", 7, 1, false, 8, 0, {{0, 0, 11}, {1, 0, 10}, {2, 0, 8}, {2, 1, 1}}},
        {"shell, seed & 3 = 1", 7, 1, false, 9, 0, {{0, 0, 11}, {1, 1, 10}, {2, 2, 8}, {2, 3, 1}}},
        {"shell, seed & 3 = 2", 7, 1, false, 10, 0, {{0, 0, 11}, {1, -1, 10}, {2, -2, 8}, {2, -1, 1}}},
        {"shell, seed & 3 = 3", 7, 1, false, 11, 0, {{0, 0, 11}, {-1, 1, 10}, {-2, 2, 8}, {-2, 3, 1}}},
        {"unknown type", 8, 5, false, 1, 0, {}},
    };
    // SCOPED_TRACE names the case in any failure, since every case runs through the same line.
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole vectors are compared, so pixel order and repeats both count, like the splash's {0,
        // 0, 6}, which appears three times.
        EXPECT_EQ(generate_mark_pattern(c.type, c.size, c.flat, c.seed, c.angle), c.pixels);
    }
}

// For both casing types, size 20, flat and angle 2.5 give the same pixels as size 1, upright and
// angle 0 at the same seed.
TEST(MarkPattern, CasingsIgnoreSizeFlatAndAngle) {
    for (const std::uint8_t type : {6, 7}) {
        const std::vector<MarkPixel> plain = generate_mark_pattern(type, 1, false, 0x77, 0);
        EXPECT_EQ(generate_mark_pattern(type, 20, true, 0x77, 2.5), plain) << int{type};
    }
}

// Types 1 to 5 at the largest size, 255, flat and upright, must still give some pixels, keep every
// offset at -127 or more and every code at 6 or less.
TEST(MarkPattern, LargePatternsStayWithinStoredOffsets) {
    for (const std::uint8_t type : {1, 2, 3, 4, 5}) {
        for (const std::vector<MarkPixel>& p : {generate_mark_pattern(type, 255, false, 0x5EED, 0.3),
                                                generate_mark_pattern(type, 255, true, 0x5EED, 0.3)}) {
            EXPECT_FALSE(p.empty());
            for (const MarkPixel& px : p) {
                EXPECT_GE(px.dx, -127);
                EXPECT_GE(px.dy, -127);
                EXPECT_LE(px.code, 6);
            }
        }
    }
}

}  // namespace
}  // namespace halvrost
