/*
 * Tests Surface8, a grid of 8-bit pixels stored row by row in one vector. It checks that the
 * constructor fills every pixel with the given colour and treats zero or negative sizes as empty,
 * and that fill_rect clips a rectangle given by inclusive corners to the surface.
 */
#include "gamedata/surface8.h"

#include <gtest/gtest.h>

#include <string>

namespace halvrost {
namespace {

// The picture as rows of '#' (colour 1) and '.' (anything else).
std::string picture(const Surface8& s) {
    std::string out;
    for (int y = 0; y < s.height; ++y) {
        // Pixel (x, y) sits at index y * width + x.
        for (int x = 0; x < s.width; ++x) out += s.pixels[y * s.width + x] == 1 ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(Surface8, ConstructorFillsAndEmptySizes) {
    const Surface8 s(3, 2, 7);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.pixels, std::vector<std::uint8_t>(6, 7));
    EXPECT_TRUE(Surface8(0, 5, 1).pixels.empty());
    EXPECT_TRUE(Surface8(5, 0, 1).pixels.empty());
    // Negative sizes clamp to zero: the width reads back as 0 and no pixels are allocated.
    const Surface8 negative(-4, -4, 1);
    EXPECT_TRUE(negative.pixels.empty());
    EXPECT_EQ(negative.width, 0);
}

TEST(Surface8, FillRectClipsInclusiveCorners) {
    // Both corners are inclusive, so (1,1)-(1,1) fills one pixel; x0 > x1 draws nothing; corners
    // far outside, even at the int limits, are clipped to 0..3.
    struct Case {
        int x0, y0, x1, y1;
        const char* expected;
    } cases[] = {
        {-5, -5, 2, 2, "###.\n###.\n###.\n....\n"},
        {3, 0, 1, 3, "....\n....\n....\n....\n"},
        {1, 1, 1, 1, "....\n.#..\n....\n....\n"},
        {2, 3, 100, 100, "....\n....\n....\n..##\n"},
        {4, 0, 9, 3, "....\n....\n....\n....\n"},
        {-1, 1, 9, 2, "....\n####\n####\n....\n"},
        {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, "####\n####\n####\n####\n"},
    };
    for (const auto& c : cases) {
        // Each case starts on a fresh 4x4 surface, so no fill carries over into the next case.
        Surface8 s(4, 4, 0);
        s.fill_rect(c.x0, c.y0, c.x1, c.y1, 1);
        EXPECT_EQ(picture(s), c.expected) << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1;
    }
}

}  // namespace
}  // namespace halvrost
