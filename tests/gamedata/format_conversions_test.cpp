/*
 * Checks format_conversions, which reduces a printf-style format to one string per conversion: its
 * stars, length modifier and conversion character. Flags, digit widths and precisions are dropped,
 * and "%%" yields nothing. A conversion cut off by the end of the text ends in "?", so two formats
 * compare equal only when they take the same kinds of argument in the same order.
 */
#include "gamedata/format_conversions.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

using Signature = std::vector<std::string>;

TEST(FormatConversions, Signatures) {
    struct Case {
        const char* text;
        Signature signature;
    } cases[] = {
        {"no conversions", {}},
        {"100%% sure", {}},
        {"%d of %s", {"d", "s"}},
        {"%-+ #08.3f", {"f"}},     // flags, digit width and precision do not count
        {"%*d", {"*d"}},
        {"%.*s", {"*s"}},
        {"%*.*f", {"**f"}},
        {"%*12d", {"*d"}},         // digits after a star are skipped
        {"%ld %lld %hhu", {"ld", "lld", "hhu"}},
        {"%zu %jd %td %Lf", {"zu", "jd", "td", "Lf"}},
        {"%5%", {"%"}},            // not "%%": a conversion whose character is "%"
        {"end %", {"?"}},
        {"end %-08.", {"?"}},
        {"end %*", {"*?"}},
        {"end %l", {"l?"}},
        {"%%%d", {"d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(format_conversions(c.text), c.signature) << c.text;
}

// Widths and precisions don't affect agreement, but a length modifier or a change of order does.
TEST(FormatConversions, WhatMakesTwoFormatsAgree) {
    EXPECT_EQ(format_conversions("%f"), format_conversions("%8.2f"));
    EXPECT_NE(format_conversions("%d"), format_conversions("%ld"));
    EXPECT_NE(format_conversions("%s %d"), format_conversions("%d %s"));
}

}  // namespace
}  // namespace halvrost
