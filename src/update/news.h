#pragma once
// The news document: dated messages filtered for this program's version, the present time and
// the reader's language, in the font's capitals; and the reader's record of what was read.
// Never throws: a bad document gives no messages and a bad message is skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/release_version.h"

namespace halvrost {

struct JsonValue;

// A message is shown this long after its date when it names no end.
inline constexpr std::int64_t news_default_showing_seconds = 2592000;  // 30 days

struct NewsItem {
    std::int64_t date = 0;  // publication time, seconds since 1970 UTC
    std::uint32_t id = 0;   // FNV-1a of the message's identity text
    std::string title{};    // in the reader's language, font capitals
    std::string body{};
};

// What the reader has read, as the configuration keeps it ("newsread", "newsseen").
struct NewsReadState {
    std::int64_t newsread = 0;            // messages dated before this count as read
    std::vector<std::uint32_t> newsseen{};  // ids of messages marked as read

    bool has_read(const NewsItem& item) const;
};

// The messages of a {"news": [...]} document shown at `now`: published (date <= now), not ended
// (now < "expires", or date + 30 days), within "min_version"/"max_version" when `version` is
// given, with a title in `language` that is not empty. Newest first; equal dates keep document
// order.
std::vector<NewsItem> parse_news(std::string_view json, std::int64_t now, const std::optional<ReleaseVersion>& version,
                                 std::string_view language);

// A plain text as it is; of an object of language codes, the `language` member, else "en", else
// the first member that is a text; "" for anything else or no value.
std::string localized_text(const JsonValue* value, std::string_view language);

// The messages dated at or after `newsread` whose id is not in `newsseen`.
int count_unread_news(const std::vector<NewsItem>& items, const NewsReadState& state);

}  // namespace halvrost
