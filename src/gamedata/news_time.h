#pragma once
// The times of the news document: seconds since 1970-01-01 00:00 UTC, read from and shown as
// dates of the proleptic Gregorian calendar.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvrost {

// "YYYY-MM-DD", optionally followed by "T" or a blank and "hh:mm" or "hh:mm:ss", then an optional
// "Z"; nothing else. Month 1-12, day 1-31 (not checked against the month: 2025-02-31 is
// 2025-03-03), hour 0-23, minute 0-59, second 0-60. All times are UTC.
std::optional<std::int64_t> parse_news_time(std::string_view text);

// The UTC day of the time as "DD.MM.YYYY"; times before 1970 round down (-1 is "31.12.1969").
std::string format_news_date(std::int64_t seconds);

}  // namespace halvrost
