/*
 * Checks the release-version value: parsing text into major, minor and patch, ordering, and
 * printing it back. Parsing takes at most one leading v or V, then exactly three dot-separated
 * decimal fields. Leading zeros are allowed, and a field of 999999 is accepted while 1234567 is
 * rejected. Blanks, signs, suffixes, a fourth field and empty text all give an empty optional.
 * Printing drops the v and the leading zeros, so parsing and printing do not always give back the
 * same text.
 */
#include "update/release_version.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(ReleaseVersion, Parse) {
    struct Case {
        const char* text;
        // An empty optional marks text that must be rejected; EXPECT_EQ compares the two
        // optionals, so a wrongly accepted input fails here too.
        std::optional<ReleaseVersion> version;
    } cases[] = {
        {"v1.96.0", ReleaseVersion{1, 96, 0}},
        {"1.96.0", ReleaseVersion{1, 96, 0}},
        {"V2.0.1", ReleaseVersion{2, 0, 1}},
        {"999999.0.123456", ReleaseVersion{999999, 0, 123456}},
        {"007.08.09", ReleaseVersion{7, 8, 9}},
        {"1.96", std::nullopt},
        {"1.96.0-rc1", std::nullopt},
        {"1..0", std::nullopt},
        {"1234567.0.0", std::nullopt},
        {"1.2.1234567", std::nullopt},
        {"vv1.2.3", std::nullopt},
        {"1.2.3 ", std::nullopt},
        {" 1.2.3", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"-1.2.3", std::nullopt},
        {"1.+2.3", std::nullopt},
        {"", std::nullopt},
        {"v", std::nullopt},
    };
    // Streaming the text names the failing input, because the loop reports every case under one
    // test name.
    for (const Case& c : cases) EXPECT_EQ(ReleaseVersion::parse(c.text), c.version) << c.text;
}

TEST(ReleaseVersion, ComparesMajorThenMinorThenPatch) {
    EXPECT_LT((ReleaseVersion{1, 96, 9}), (ReleaseVersion{1, 97, 0}));
    EXPECT_LT((ReleaseVersion{1, 999, 999}), (ReleaseVersion{2, 0, 0}));
    EXPECT_LT((ReleaseVersion{1, 2, 3}), (ReleaseVersion{1, 2, 4}));
    EXPECT_EQ((ReleaseVersion{1, 2, 3}), (ReleaseVersion{1, 2, 3}));
}

TEST(ReleaseVersion, TextHasNoLeadingV) {
    EXPECT_EQ((ReleaseVersion{1, 96, 0}).to_text(), "1.96.0");
    EXPECT_EQ(ReleaseVersion::parse("v007.8.10")->to_text(), "7.8.10");
}

}  // namespace
}  // namespace halvrost
