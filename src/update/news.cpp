/*
 * Turns a JSON news document into the messages to show. parse_news walks the "news" array, and
 * read_message checks each message's date, end and version limits before picking its language,
 * after which the kept items are sorted newest first. localized_text chooses one text from a plain
 * string or an object of language codes. Each item's id is a 32-bit FNV-1a hash, so it is the same
 * in every language.
 */
#include "update/news.h"

#include <algorithm>

#include "gamedata/json.h"
#include "update/font_capitals.h"
#include "gamedata/news_time.h"

namespace halvrost {

namespace {

constexpr std::uint32_t fnv1a_basis = 2166136261u;
constexpr std::uint32_t fnv1a_prime = 16777619u;

std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t hash = fnv1a_basis;
    for (const char c : text) {
        // Each byte is xored in and then multiplied by the prime, wrapping modulo 2^32.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= fnv1a_prime;
    }
    return hash;
}

// A missing limit passes; a limit that does not parse fails.
bool within_limit(const JsonValue& message, std::string_view key, const ReleaseVersion& version, bool is_minimum) {
    const std::string text = message.string_or(key, "");
    if (text.empty()) return true;
    const std::optional<ReleaseVersion> limit = ReleaseVersion::parse(text);
    if (!limit) return false;
    // A minimum passes when version >= limit, a maximum when version <= limit, so a version equal
    // to either limit is shown.
    return is_minimum ? !(version < *limit) : !(version > *limit);
}

bool shown_at(const JsonValue& message, std::int64_t date, std::int64_t now) {
    if (now < date) return false;
    const std::string expires = message.string_or("expires", "");
    // Without "expires" the end is date + 30 days: dated 0, shown up to 2591999. An "expires" that
    // does not parse leaves no end, so the message is hidden.
    std::optional<std::int64_t> end = date + news_default_showing_seconds;
    if (!expires.empty()) end = parse_news_time(expires);
    return end && now < *end;
}

std::optional<NewsItem> read_message(const JsonValue& message, std::int64_t now,
                                     const std::optional<ReleaseVersion>& version, std::string_view language) {
    const std::string date_text = message.string_or("date", "");
    const std::optional<std::int64_t> date = parse_news_time(date_text);
    if (!date || !shown_at(message, *date, now)) return std::nullopt;
    if (version && !(within_limit(message, "min_version", *version, true) &&
                     within_limit(message, "max_version", *version, false)))
        return std::nullopt;
    std::string identity = message.string_or("id", "");
    // Without an "id", the identity is the date text, "|" and the English title, so the hash does
    // not depend on the reader's language.
    if (identity.empty()) identity = date_text + "|" + localized_text(message.member("title"), "en");
    NewsItem item{.date = *date,
                  .id = fnv1a(identity),
                  .title = to_font_capitals(localized_text(message.member("title"), language)),
                  .body = to_font_capitals(localized_text(message.member("body"), language))};
    if (item.title.empty()) return std::nullopt;
    return item;
}

}  // namespace

std::vector<NewsItem> parse_news(std::string_view json, std::int64_t now, const std::optional<ReleaseVersion>& version,
                                 std::string_view language) {
    std::vector<NewsItem> items;
    const std::optional<JsonValue> document = parse_json(json);
    if (!document || document->kind != JsonKind::object) return items;
    const JsonValue* news = document->member("news");
    if (news == nullptr || news->kind != JsonKind::array) return items;
    for (const JsonValue& message : news->elements) {
        if (message.kind != JsonKind::object) continue;
        if (std::optional<NewsItem> item = read_message(message, now, version, language)) items.push_back(std::move(*item));
    }
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) { return a.date > b.date; });
    return items;
}

std::string localized_text(const JsonValue* value, std::string_view language) {
    if (value == nullptr) return "";
    if (value->kind == JsonKind::string) return value->string;
    if (value->kind != JsonKind::object) return "";
    // The asked language is tried before "en"; a member that is not a text is passed over, then
    // the first text member in document order wins.
    for (const std::string_view key : {language, std::string_view("en")}) {
        const JsonValue* member = value->member(key);
        if (member != nullptr && member->kind == JsonKind::string) return member->string;
    }
    for (const JsonMember& member : value->members) {
        if (member.value.kind == JsonKind::string) return member.value.string;
    }
    return "";
}

}  // namespace halvrost
