// The release and news documents and every text reader under them. Input: 8 bytes of the present
// time (little-endian seconds), 1 byte choosing the program version and the reader's language,
// then the text. Checks what every result promises: news shown now, newest first, in font
// capitals with a title; assets with a name and a URL; versions that print and parse back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "update/font_capitals.h"
#include "update/news.h"
#include "gamedata/news_time.h"
#include "update/release_info.h"

namespace {

using halvrost::ReleaseVersion;

void require(bool condition) {
    if (!condition) std::abort();
}

bool is_font_text(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || c == '\r' || c == '\t' || (c >= 'a' && c <= 'z');
    });
}

void check_version(const std::optional<ReleaseVersion>& version) {
    if (version) require(ReleaseVersion::parse(version->to_text()) == version);
}

void check_news(std::string_view text, std::int64_t now, std::uint8_t choice) {
    static const char* const languages[] = {"en", "fr", "de", ""};
    std::optional<ReleaseVersion> version;
    if (choice & 4) version = ReleaseVersion{.major = choice >> 4, .minor = 96, .patch = choice & 3};
    const auto items = halvrost::parse_news(text, now, version, languages[choice & 3]);
    for (std::size_t i = 0; i < items.size(); ++i) {
        require(items[i].date <= now && !items[i].title.empty());
        require(is_font_text(items[i].title) && is_font_text(items[i].body));
        if (i > 0) require(items[i - 1].date >= items[i].date);
    }
    halvrost::NewsReadState state{.newsread = now};
    require(halvrost::count_unread_news(items, state) <= static_cast<int>(items.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header = 9;
    if (size < header) return 0;
    std::uint64_t raw_now = 0;
    for (int i = 7; i >= 0; --i) raw_now = (raw_now << 8) | data[i];
    std::int64_t now = 0;
    std::memcpy(&now, &raw_now, sizeof now);
    const std::uint8_t choice = data[8];
    const std::string_view text(reinterpret_cast<const char*>(data + header), size - header);

    if (const auto release = halvrost::parse_release(text)) {
        check_version(release->version);
        for (const auto& asset : release->assets) require(!asset.name.empty() && !asset.url.empty());
    }
    check_news(text, now, choice);
    check_version(ReleaseVersion::parse(text));
    require(is_font_text(halvrost::to_font_capitals(text)));
    if (const auto time = halvrost::parse_news_time(text)) require(halvrost::format_news_date(*time).size() == 10);
    require(halvrost::format_news_date(now).size() >= 10);
    return 0;
}
