/*
 * Checks parse_news, which takes a JSON document with a "news" array and keeps the messages that
 * can be shown at a given time for a program version. It orders them newest first and gives each a
 * title and body in the reader's language, converted to capitals, plus an id. localized_text picks
 * one string out of a language map. NewsReadState marks an item as read by date or by id, and
 * count_unread_news counts the rest.
 */
#include "update/news.h"

#include <gtest/gtest.h>

#include "gamedata/json.h"
#include "gamedata/news_time.h"

namespace halvrost {
namespace {

// Every case is judged at this one instant, so the date, expiry and age bounds below can sit one
// second on either side of it.
const std::int64_t now = *parse_news_time("2025-06-15T12:00:00Z");

// Wraps message texts, separated by commas, in the news array.
std::string document(const std::string& messages) { return R"({"news": [)" + messages + "]}"; }

// The titles shown of a document at `now` for a program of version 1.96.0 reading English.
std::vector<std::string> titles(const std::string& messages, std::optional<ReleaseVersion> version = ReleaseVersion{1, 96, 0},
                                std::int64_t at = now) {
    std::vector<std::string> result;
    // Titles come back in capitals, so "a" is expected as "A".
    for (const NewsItem& item : parse_news(document(messages), at, version, "en")) result.push_back(item.title);
    return result;
}

using Titles = std::vector<std::string>;

TEST(ParseNews, WhichMessagesAreShown) {
    struct Case {
        const char* name;
        std::string message;
        Titles shown;
    } cases[] = {
        {"dated now", R"({"date": "2025-06-15T12:00:00Z", "title": "a"})", {"A"}},
        {"dated a second later", R"({"date": "2025-06-15T12:00:01Z", "title": "a"})", {}},
        {"ends now", R"({"date": "2025-06-01", "expires": "2025-06-15T12:00Z", "title": "a"})", {}},
        {"ends a second later", R"({"date": "2025-06-01", "expires": "2025-06-15T12:00:01Z", "title": "a"})", {"A"}},
        {"30 days and 1 second old", R"({"date": "2025-05-16T11:59:59Z", "title": "a"})", {}},
        {"exactly 30 days old", R"({"date": "2025-05-16T12:00:00Z", "title": "a"})", {}},
        {"29 days old", R"({"date": "2025-05-17T12:00:00Z", "title": "a"})", {"A"}},
        {"expires soon", R"({"date": "2025-06-01", "expires": "soon", "title": "a"})", {}},
        {"empty expires", R"({"date": "2025-06-01", "expires": "", "title": "a"})", {"A"}},
        {"numeric expires is absent", R"({"date": "2025-06-01", "expires": 5, "title": "a"})", {"A"}},
        {"no date", R"({"title": "a"})", {}},
        {"bad date", R"({"date": "15.06.2025", "title": "a"})", {}},
        {"numeric date", R"({"date": 1749988800, "title": "a"})", {}},
        {"empty title", R"({"date": "2025-06-01", "title": "", "body": "b"})", {}},
        {"title of CR only", R"({"date": "2025-06-01", "title": "\r"})", {}},
        {"no title", R"({"date": "2025-06-01", "body": "b"})", {}},
        {"min version equal", R"({"date": "2025-06-01", "min_version": "1.96.0", "title": "a"})", {"A"}},
        {"min version above", R"({"date": "2025-06-01", "min_version": "v1.96.1", "title": "a"})", {}},
        {"min version not a version", R"({"date": "2025-06-01", "min_version": "next", "title": "a"})", {}},
        {"max version equal", R"({"date": "2025-06-01", "max_version": "1.96.0", "title": "a"})", {"A"}},
        {"max version below", R"({"date": "2025-06-01", "max_version": "1.95.99", "title": "a"})", {}},
        {"max version not a version", R"({"date": "2025-06-01", "max_version": "old", "title": "a"})", {}},
        {"empty limits", R"({"date": "2025-06-01", "min_version": "", "max_version": "", "title": "a"})", {"A"}},
        {"not an object", R"("2025-06-01")", {}},
    };
    // The cases show these rules. A date after `now` hides a message, and so does an expiry at or
    // before it. An age of 30 days or more hides it, as does an expiry string that cannot be
    // parsed, while an empty or numeric expiry counts as absent. The date must be a parseable
    // string. The title must be non-empty after conversion, and a lone CR is dropped. Version
    // limits are inclusive, accept a leading "v", hide the message when they cannot be parsed, and
    // count as absent when empty.
    for (const Case& c : cases) EXPECT_EQ(titles(c.message), c.shown) << c.name;
}

TEST(ParseNews, VersionLimitsAreIgnoredWithoutAProgramVersion) {
    const std::string message = R"({"date": "2025-06-01", "min_version": "next", "max_version": "0.0.1", "title": "a"})";
    // Without a program version, even unparseable limits are ignored; with the default version the
    // same message is hidden.
    EXPECT_EQ(titles(message, std::nullopt), Titles{"A"});
    EXPECT_EQ(titles(message), Titles{});
    // A limit below the program version only bounds it from below, so version 2.0.0 still shows
    // the message.
    EXPECT_EQ(titles(R"({"date": "2025-06-01", "min_version": "1.96.0", "title": "a"})", ReleaseVersion{2, 0, 0}),
              Titles{"A"});
}

TEST(ParseNews, BadDocumentsGiveNoMessages) {
    const char* cases[] = {"", "{", "[]", R"({"news": {}})", R"({"news": "x"})", R"({"items": []})", "null"};
    // Input that is not an object with an array under "news", including empty or malformed JSON,
    // yields no items.
    for (const char* text : cases) EXPECT_TRUE(parse_news(text, now, std::nullopt, "en").empty()) << text;
}

TEST(ParseNews, NewestFirstAndEqualDatesInDocumentOrder) {
    const std::string messages = R"({"date": "2025-06-01", "title": "one"},
        {"date": "2025-06-10", "title": "two"},
        {"date": "2025-06-01", "title": "three"},
        {"date": "2025-06-10T00:00:00Z", "title": "four"},
        {"date": "2025-06-05", "title": "five"})";
    // The date-only text and its midnight form parse to the same instant. "two" and "four"
    // therefore tie and keep their document order, as do "one" and "three".
    EXPECT_EQ(titles(messages), (Titles{"TWO", "FOUR", "FIVE", "ONE", "THREE"}));
}

TEST(ParseNews, TitleAndBodyInTheReadersLanguage) {
    const std::string text = document(R"({"date": "2025-06-01", "title": {"fr": "Crème", "en": "Cream", "de": "Sahne"},
                                          "body": {"de": "Straße", "fr": "Rue"}})");
    const std::vector<NewsItem> french = parse_news(text, now, std::nullopt, "fr");
    ASSERT_EQ(french.size(), 1u);
    EXPECT_EQ(french[0].title, "CREME");
    EXPECT_EQ(french[0].body, "RUE");
    const std::vector<NewsItem> italian = parse_news(text, now, std::nullopt, "it");
    ASSERT_EQ(italian.size(), 1u);
    EXPECT_EQ(italian[0].title, "CREAM");
    // The body has no "en" member, so a reader of "it" falls back to the first text member.
    EXPECT_EQ(italian[0].body, "STRASSE");  // no "en": the first text member
    EXPECT_EQ(italian[0].date, *parse_news_time("2025-06-01"));
}

TEST(ParseNews, Identity) {
    const auto id_of = [](const std::string& message) {
        const std::vector<NewsItem> items = parse_news(document(message), now, std::nullopt, "fr");
        EXPECT_EQ(items.size(), 1u) << message;
        return items.empty() ? 0u : items[0].id;
    };
    // FNV-1a of "abc" and of the date text, "|" and the English title as written.
    EXPECT_EQ(id_of(R"({"id": "abc", "date": "2025-06-01", "title": "x"})"), 0x1A47E90Bu);
    // The id ignores the body and the other languages: both messages hash the same date text and
    // English title.
    EXPECT_EQ(id_of(R"({"date": "2025-06-01", "title": {"fr": "Bonjour", "en": "Hello"}})"),
              id_of(R"({"date": "2025-06-01", "title": "Hello", "body": "other"})"));
    // A numeric or empty id falls back to the date-and-title hash, so the two ids agree.
    EXPECT_EQ(id_of(R"({"id": 7, "date": "2025-06-01", "title": "Hello"})"),
              id_of(R"({"id": "", "date": "2025-06-01", "title": "Hello"})"));
    // The hash uses the title as written, before any conversion to capitals, so case matters.
    EXPECT_NE(id_of(R"({"date": "2025-06-01", "title": "Hello"})"), id_of(R"({"date": "2025-06-01", "title": "hello"})"));
    // The date is hashed as text, so two ways of writing it give different ids.
    EXPECT_NE(id_of(R"({"date": "2025-06-01", "title": "Hello"})"),
              id_of(R"({"date": "2025-06-01T00:00", "title": "Hello"})"));
}

TEST(LocalizedText, Choice) {
    struct Case {
        const char* json;
        const char* language;
        const char* text;
    } cases[] = {
        {R"("plain")", "fr", "plain"},
        {R"({"fr": "f", "en": "e"})", "fr", "f"},
        {R"({"fr": "f", "en": "e"})", "de", "e"},
        {R"({"de": "d", "fr": "f"})", "en", "d"},
        {R"({"en": 1, "de": null, "fr": "f"})", "en", "f"},
        {R"({"fr": 2, "en": "e"})", "fr", "e"},
        {R"({"fr": 2})", "fr", ""},
        {R"({})", "en", ""},
        {R"(["e"])", "en", ""},
        {R"(12)", "en", ""},
    };
    for (const Case& c : cases) {
        const std::optional<JsonValue> value = parse_json(std::string_view(c.json));
        ASSERT_TRUE(value) << c.json;
        // The order of choice is a plain string, then the reader's language, then "en", then the
        // first string member. Members that are not strings are skipped, and with no string at all
        // the result is empty.
        EXPECT_EQ(localized_text(&*value, c.language), c.text) << c.json << " " << c.language;
    }
    EXPECT_EQ(localized_text(nullptr, "en"), "");
}

TEST(NewsReadState, ReadAndUnread) {
    const std::vector<NewsItem> items = {
        {.date = 100, .id = 1, .title = "A"},
        {.date = 200, .id = 2, .title = "B"},
        {.date = 300, .id = 3, .title = "C"},
    };
    // An item counts as read when its date is below newsread or its id is in newsseen. With
    // newsread 200, only date 100 is read; with 201, dates 100 and 200 are.
    struct Case {
        std::int64_t newsread;
        std::initializer_list<std::uint32_t> newsseen;
        std::vector<bool> read;
        int unread;
    } cases[] = {
        {0, {}, {false, false, false}, 3},
        {200, {}, {true, false, false}, 2},
        {201, {}, {true, true, false}, 1},
        {0, {3, 9}, {false, false, true}, 2},
        {150, {2}, {true, true, false}, 1},
        {1000, {1, 2, 3}, {true, true, true}, 0},
    };
    for (const Case& c : cases) {
        const NewsReadState state{.newsread = c.newsread, .newsseen = c.newsseen};
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(state.has_read(items[i]), c.read[i]) << c.newsread << " item " << i;
        // The unread count is the number of items that has_read rejects; ids in newsseen that
        // match no item, like 9, add nothing.
        EXPECT_EQ(count_unread_news(items, state), c.unread) << c.newsread;
    }
}

}  // namespace
}  // namespace halvrost
