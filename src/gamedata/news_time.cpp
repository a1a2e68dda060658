/*
 * Converts between news time texts and seconds since 1970 UTC through day counts of the proleptic
 * Gregorian calendar. parse_news_time checks fields at fixed positions, turns the date into days
 * and adds the time of day. format_news_date floors the seconds to a day and turns that day back
 * into a date.
 */
#include "gamedata/news_time.h"

#include <cstdio>

namespace halvrost {

namespace {

constexpr std::int64_t seconds_per_day = 86400;
constexpr std::int64_t days_per_era = 146097;           // 400 Gregorian years
constexpr std::int64_t days_from_0000_03_01 = 719468;  // to 1970-01-01

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 of a date; years counted from March so the leap day comes last.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
    // January and February count as months 11 and 12 of the previous year.
    year -= month <= 2 ? 1 : 0;
    // Floor division: year -1 falls in era -1, not era 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    // Months count from March as 0; 1 April gives (153 + 2) / 5 = 31.
    const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // Example 1970-01-01: year 1969, era 4, year_of_era 369, day_of_year 306, day_of_era 135080; 4
    // * 146097 + 135080 - 719468 = 0.
    return era * days_per_era + day_of_era - days_from_0000_03_01;
}

CivilDate civil_from_days(std::int64_t days) {
    days += days_from_0000_03_01;
    const std::int64_t era = (days >= 0 ? days : days - (days_per_era - 1)) / days_per_era;
    const std::int64_t day_of_era = days - era * days_per_era;
    // Subtracts the leap days within the era so that a plain division by 365 gives the year.
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / (days_per_era - 1)) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Reverses the (153 m + 2) / 5 month-start formula used in days_from_civil.
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    // Months 1 and 2 belong to the next calendar year of the March-based year.
    return {.year = year_of_era + era * 400 + (month <= 2 ? 1 : 0), .month = month, .day = day};
}

// Reads `count` digits at `at` into `value` when they lie within [low, high].
bool read_number(std::string_view text, std::size_t at, std::size_t count, int low, int high, int& value) {
    // Too short a text fails before any character is read.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

bool char_at(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

std::optional<std::int64_t> parse_news_time(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!read_number(text, 0, 4, 0, 9999, year) || !char_at(text, 4, '-') || !read_number(text, 5, 2, 1, 12, month) ||
        !char_at(text, 7, '-') || !read_number(text, 8, 2, 1, 31, day))
        return std::nullopt;
    std::size_t at = 10;
    // The time of day is optional; without it `at` stays 10 and the time is midnight.
    if (char_at(text, at, 'T') || char_at(text, at, ' ')) {
        if (!read_number(text, 11, 2, 0, 23, hour) || !char_at(text, 13, ':') || !read_number(text, 14, 2, 0, 59, minute))
            return std::nullopt;
        at = 16;
        if (char_at(text, at, ':')) {
            // A second of 60 is accepted, so "23:59:60" gives the same value as 00:00:00 of the
            // next day.
            if (!read_number(text, 17, 2, 0, 60, second)) return std::nullopt;
            at = 19;
        }
    }
    if (char_at(text, at, 'Z')) ++at;
    // Any character left over makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    // The day is added to the first of the month, so an overlong day carries into the next month.
    const std::int64_t days = days_from_civil(year, static_cast<unsigned>(month), 1) + (day - 1);
    return days * seconds_per_day + hour * 3600 + minute * 60 + second;
}

std::string format_news_date(std::int64_t seconds) {
    // Division truncates toward zero, so a negative remainder means one day less: -86401 gives day
    // -2, which is 30.12.1969.
    std::int64_t days = seconds / seconds_per_day;
    if (seconds % seconds_per_day < 0) --days;
    const CivilDate date = civil_from_days(days);
    char text[48];
    std::snprintf(text, sizeof text, "%02u.%02u.%04lld", date.day, date.month, static_cast<long long>(date.year));
    return text;
}

}  // namespace halvrost
