// The generated online folder read the two ways the game reads it: from the folder, and from a
// loopback server that serves the same files.
#include <gtest/gtest.h>

#include <limits>

#include "sample-data/online_folder_data.h"
#include "support/file_text.h"
#include "support/loopback_server.h"
#include "support/file_text.h"
#include "support/temp_dir.h"
#include "update/http_transfer.h"
#include "update/news.h"
#include "gamedata/news_time.h"
#include "update/release_info.h"
#include "update/transfer_hooks.h"

namespace halvrost {
namespace {

// One fixed instant serves as the folder writer's now and as the news reader's clock, so which
// messages count as expired does not depend on when the test runs; the parse must succeed, as the
// optional is dereferenced.
const std::int64_t fetch_time = *parse_news_time("2025-06-15T12:00:00Z");

class SampleOnlineFolder : public ::testing::Test {
protected:
    // The folder is written first, with assets under this server's /download/ prefix; each written
    // file is then served at /<name>, and the endpoints name release.json and news.json on the
    // server.
    SampleOnlineFolder() {
        sample::write_online_folder(dir_.path(), {.download_prefix = server_.url("/download/"), .now = fetch_time});
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            server_.script("/" + entry.path().filename().string(), {.body = testing::read_text(entry.path())});
        endpoints_ = {.latest_release_url = server_.url("/release.json"),
                      .news_url = server_.url("/news.json"),
                      .release_page_url = server_.url("/page"),
                      .release_download_prefix = server_.url("/download/")};
    }

    // The document at the URL over HTTP, after checking that the folder hook gives the same text.
    std::string fetch(const std::string& url, const FetchHook& from_folder) {
        // A failed HTTP read fails the test here and yields an empty text, so the parse that
        // follows finds nothing either.
        const std::optional<std::string> over_http = http_get(url, 5000);
        EXPECT_TRUE(over_http) << url;
        // The folder hook must hand back exactly what the server sent for the same URL, so the two
        // ways the game reads the folder stay interchangeable.
        EXPECT_EQ(from_folder(url), over_http) << url;
        return over_http.value_or("");
    }
    // The release check and news read the folder through fetch_from_folder, the updater through
    // fetch_file_from_folder.
    std::string fetch_endpoint(const std::string& url) { return fetch(url, fetch_from_folder(dir_.path(), endpoints_)); }
    // Release variants are not endpoints, so they are read by file name through the updater's
    // folder hook.
    std::string fetch_file(const std::string& name) {
        return fetch(server_.url("/" + name), fetch_file_from_folder(dir_.path()));
    }

    testing::TempDir dir_;
    testing::LoopbackServer server_;
    OnlineEndpoints endpoints_;
};

TEST_F(SampleOnlineFolder, Release) {
    const std::optional<ReleaseInfo> release = parse_release(fetch_endpoint(endpoints_.latest_release_url));
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version.to_text(), "1.97.0");
    ASSERT_EQ(release->assets.size(), 7u);  // the nameless asset is dropped
    // Four decoys, then the two packages and the checksum list under the prefix, each with the size
    // of its file.
    for (std::size_t i = 4; i < release->assets.size(); ++i) {
        const ReleaseAsset& asset = release->assets[i];
        // Each of the last three must lie under the download prefix, end in its own name and carry
        // its file's size in bytes.
        EXPECT_TRUE(asset.url.starts_with(endpoints_.release_download_prefix)) << asset.url;
        EXPECT_TRUE(asset.url.ends_with("/" + asset.name)) << asset.url;
        EXPECT_EQ(asset.size, std::filesystem::file_size(dir_.path() / asset.name)) << asset.name;
    }
    EXPECT_TRUE(release->assets[4].name.ends_with(sample::sample_package_suffix));
    EXPECT_TRUE(release->assets[5].name.ends_with(sample::sample_zip_package_suffix));
    EXPECT_EQ(release->assets[6].name, "SHA256SUMS");
}

TEST_F(SampleOnlineFolder, ReleaseVariants) {
    // 1 works as the marker because no variant expects an asset of size 1.
    constexpr std::uint64_t dropped = 1;  // marks a variant whose only asset is dropped
    struct Case {
        const char* file;
        std::optional<std::string> version;
        std::uint64_t size;
    } cases[] = {
        {"release-tag-capital-v.json", "2.0.1", 10},
        {"release-tag-trailing-blank.json", std::nullopt, 0},
        {"release-empty-url.json", "1.97.0", dropped},
        {"release-size-minus-5.json", "1.97.0", 0},
        {"release-size-text.json", "1.97.0", 0},
        {"release-size-huge.json", "1.97.0", std::numeric_limits<std::uint64_t>::max()},
    };
    // Per the cases: a capital V in the tag is read, a trailing blank drops the whole release, an
    // empty URL drops the asset, a negative or text size becomes 0, and a huge size becomes the
    // largest uint64 value.
    for (const Case& c : cases) {
        const std::optional<ReleaseInfo> release = parse_release(fetch_file(c.file));
        ASSERT_EQ(release.has_value(), c.version.has_value()) << c.file;
        if (!release) continue;
        EXPECT_EQ(release->version.to_text(), *c.version) << c.file;
        if (c.size == dropped) {
            EXPECT_TRUE(release->assets.empty()) << c.file;
            continue;
        }
        ASSERT_EQ(release->assets.size(), 1u) << c.file;
        EXPECT_EQ(release->assets[0].size, c.size) << c.file;
    }
}

// English at 1.96.0 and French at 1.95.0 see different version-limited messages: the English list
// has MIN VERSION MET where the French one, at index 4, has MAX VERSION PASSED; each list ends
// with a message in a single language.
TEST_F(SampleOnlineFolder, News) {
    const std::string text = fetch_endpoint(endpoints_.news_url);
    std::vector<std::string> titles;
    for (const NewsItem& item : parse_news(text, fetch_time, ReleaseVersion{1, 96, 0}, "en"))
        titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"EXACTLY NOW", "WELCOME", "PATCH NOTES",
                                                "CREME BRULEE - \"STRASSE\" OEUVRE...", "MIN VERSION MET",
                                                "NUR DEUTSCH"}));
    const std::vector<NewsItem> french = parse_news(text, fetch_time, ReleaseVersion{1, 95, 0}, "fr");
    ASSERT_EQ(french.size(), 6u);
    EXPECT_EQ(french[2].title, "NOTES DE VERSION");
    EXPECT_EQ(french[2].body, "CORRECTIONS.");
    EXPECT_EQ(french[3].body, "LINE ONE\nLINE TWO AE ?");
    EXPECT_EQ(french[4].title, "MAX VERSION PASSED");
    EXPECT_EQ(french[5].title, "SEULEMENT FRANCAIS");
}

}  // namespace
}  // namespace halvrost
