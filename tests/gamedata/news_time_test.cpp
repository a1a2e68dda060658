/*
 * Tests parse_news_time and format_news_date, which convert between date text and a signed count
 * of seconds from 1970-01-01, negative for earlier times. The grammar test expects a second count
 * for accepted text and nullopt for rejected text. The formatting test checks the DD.MM.YYYY
 * output and that it rounds down to the day. The last test formats every day across two centuries,
 * rebuilds ISO text from the dotted form and requires parsing to return the same seconds.
 */
#include "gamedata/news_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvrost {
namespace {

// The seconds in one day (24 * 3600), used to scale the day counts below; for example 2000-02-29
// is 11016 days: 30 years of 365 days plus 7 leap days gives 10957, and then 31 + 28 days into the
// year.
constexpr std::int64_t day = 86400;

// A date alone, or a date followed by T or a space and HH:MM or HH:MM:SS, may end in Z, and second
// 60 is allowed; hour 24, minute 60, lowercase t, trailing text and short fields are rejected,
// while February 31 rolls over into March.
TEST(ParseNewsTime, Grammar) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1970-01-01", 0},
        {"1970-01-02", day},
        {"1969-12-31", -day},
        {"0000-03-01", -719468 * day},
        {"2000-02-29", 11016 * day},
        {"2025-01-31T23:59:60Z", 20119 * day + 23 * 3600 + 59 * 60 + 60},
        {"2025-01-31 10:00", 20119 * day + 10 * 3600},
        {"2025-01-31T10:00Z", 20119 * day + 10 * 3600},
        {"2025-01-31T10:00:05", 20119 * day + 10 * 3600 + 5},
        {"2025-01-31Z", 20119 * day},
        {"2025-02-31", 20150 * day},  // taken as 2025-03-03
        {"2025-03-03", 20150 * day},
        {"9999-12-31T23:59:59Z", 253402300799},
        {"2025-01-31T24:00", std::nullopt},
        {"2025-01-31 10:00Z ", std::nullopt},
        {"2025-01-31T10:60", std::nullopt},
        {"2025-01-31T10:00:61", std::nullopt},
        {"2025-01-31T10", std::nullopt},
        {"2025-01-31T", std::nullopt},
        {"2025-01-31T10:00:", std::nullopt},
        {"2025-01-31ZZ", std::nullopt},
        {"2025-01-31t10:00", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-13-10", std::nullopt},
        {"2025-01-00", std::nullopt},
        {"2025-01-32", std::nullopt},
        {"2025-1-31", std::nullopt},
        {"25-01-31", std::nullopt},
        {"2025/01/31", std::nullopt},
        {"+025-01-31", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_news_time(c.text), c.seconds) << c.text;
}

// Negative counts round toward the earlier day, so -1 second is still 31.12.1969 and -day - 1
// falls on 30.12.
TEST(FormatNewsDate, DayMonthYearRoundingDown) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "01.01.1970"},
        {-1, "31.12.1969"},
        {-day, "31.12.1969"},
        {-day - 1, "30.12.1969"},
        {day - 1, "01.01.1970"},
        {11016 * day, "29.02.2000"},
        {253402300799, "31.12.9999"},
        {-719468 * day, "01.03.0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_news_date(c.seconds), c.text) << c.seconds;
}

// The int64 extremes lie far outside years 0 to 9999, so this test only requires some text, not a
// particular date.
TEST(FormatNewsDate, ExtremeTimesGiveAText) {
    EXPECT_FALSE(format_news_date(std::numeric_limits<std::int64_t>::max()).empty());
    EXPECT_FALSE(format_news_date(std::numeric_limits<std::int64_t>::min()).empty());
}

// The loop runs from 01.01.1870 to 31.12.2169, which covers 1900 (no February 29) and 2000 (which
// has one).
TEST(NewsTime, ParseAndFormatAgreeOnEveryDayOfALeapCentury) {
    for (std::int64_t days = -36524; days <= 36524 * 2; days += 1) {
        const std::string text = format_news_date(days * day);
        // The dotted form has the day at 0, the month at 3 and the year at 6; they are reordered
        // to YYYY-MM-DD for the parser.
        const std::string iso = text.substr(6, 4) + "-" + text.substr(3, 2) + "-" + text.substr(0, 2);
        ASSERT_EQ(parse_news_time(iso), days * day) << iso;
    }
}

}  // namespace
}  // namespace halvrost
