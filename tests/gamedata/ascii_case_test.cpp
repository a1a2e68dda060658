/*
 * Checks the ASCII-only case helpers: to_upper and to_lower shift only a–z and A–Z by 32 and pass
 * every other byte through, and equal_ignoring_case compares two strings byte by byte under that
 * folding.
 */
#include "gamedata/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace halvrost {
namespace {

TEST(AsciiCase, OnlyLatinLettersChange) {
    const std::string all_bytes = [] {
        std::string s;
        // Bytes 1 to 255, so index c - 1 below holds byte c.
        for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
        return s;
    }();
    const std::string upper = to_upper(all_bytes);
    const std::string lower = to_lower(all_bytes);
    for (int c = 1; c < 256; ++c) {
        // For example 'a' (97) becomes 'A' (65); bytes above 127 stay as they are.
        const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
        EXPECT_EQ(upper[static_cast<std::size_t>(c - 1)], expected) << "byte " << c;
        const char expected_lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
        EXPECT_EQ(lower[static_cast<std::size_t>(c - 1)], expected_lower) << "byte " << c;
    }
}

TEST(AsciiCase, EqualIgnoringCaseNeedsSameLengthAndBytes) {
    EXPECT_TRUE(equal_ignoring_case("static/anim.dat", "STATIC/ANIM.DAT"));
    // The trailing separator makes the lengths differ, so the strings are unequal.
    EXPECT_FALSE(equal_ignoring_case("STATIC", "STATIC/"));
    EXPECT_FALSE(equal_ignoring_case("\xe9", "\xc9"));  // Latin-1 e-acute is not folded
    EXPECT_TRUE(equal_ignoring_case("", ""));
}

}  // namespace
}  // namespace halvrost
