#pragma once
// The news document: dated messages filtered for this program's version, the present time and
// the reader's language, in the font's capitals (NewsItem, gamedata/news_records.h).
// Never throws: a bad document gives no messages and a bad message is skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/news_records.h"
#include "update/release_version.h"

namespace halvrost {

struct JsonValue;

// A message is shown this long after its date when it names no end.
inline constexpr std::int64_t news_default_showing_seconds = 2592000;  // 30 days

// The messages of a {"news": [...]} document shown at `now`: published (date <= now), not ended
// (now < "expires", or date + 30 days), within "min_version"/"max_version" when `version` is
// given, with a title in `language` that is not empty. Newest first; equal dates keep document
// order.
std::vector<NewsItem> parse_news(std::string_view json, std::int64_t now, const std::optional<ReleaseVersion>& version,
                                 std::string_view language);

// A plain text as it is; of an object of language codes, the `language` member, else "en", else
// the first member that is a text; "" for anything else or no value.
std::string localized_text(const JsonValue* value, std::string_view language);

}  // namespace halvrost
