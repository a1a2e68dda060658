/*
 * Checks the updater's transfer hooks against a temporary folder and, last, against a loopback
 * HTTP server. The fixture builds a fresh folder for each test, with a secret file one level up
 * that no URL may reach. The folder fetch is expected to go by a URL's last segment, and the
 * routing fetch to choose release.json or news.json by the endpoints. The copy is expected to
 * report running totals after each chunk.
 */
#include "update/transfer_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/file_text.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using testing::read_text;
using testing::write_text;

// The reserved .invalid domain cannot resolve, so these URLs only work through folder hooks.
const OnlineEndpoints endpoints{.latest_release_url = "https://example.invalid/releases/latest",
                                .news_url = "https://example.invalid/news.json",
                                .release_page_url = "https://example.invalid/page",
                                .release_download_prefix = "https://example.invalid/download/"};

// A folder with a few named files, and a secret one level up that no URL may reach.
class OnlineFolder : public ::testing::Test {
protected:
    OnlineFolder() {
        std::filesystem::create_directory(folder_);
        write_text(folder_ / "release.json", "release document");
        write_text(folder_ / "news.json", "news document");
        write_text(folder_ / "SHA256SUMS", "sums");
        write_text(folder_ / "pkg.tar.gz", "package");
        write_text(folder_ / "empty", "");
        write_text(folder_ / "a\\b", "backslash");
        std::filesystem::create_directory(folder_ / "sub");
        // This is where ..\\secret would lead if a backslash counted as a separator, and that URL
        // must fail.
        write_text(dir_ / "secret", "outside");
    }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path scratch(const char* name) const { return dir_ / name; }

private:
    // Declared before folder_, which is built from it, because members initialize in declaration
    // order.
    testing::TempDir dir_;
    std::filesystem::path folder_ = dir_ / "online";
};

// An empty file gives an empty string, not nullopt, so empty content stays distinct from failure.
TEST_F(OnlineFolder, FetchFileByLastSegment) {
    const FetchHook fetch = fetch_file_from_folder(folder());
    struct Case {
        const char* url;
        std::optional<std::string> text;
    } cases[] = {
        {"https://example.invalid/download/v1.2.3/SHA256SUMS", "sums"},
        {"https://example.invalid/pkg.tar.gz", "package"},
        {"pkg.tar.gz", "package"},
        {"SHA256SUMS", "sums"},
        {"https://example.invalid/empty", ""},
        {"https://example.invalid/missing", std::nullopt},
        {"https://example.invalid/sub", std::nullopt},
        {"https://example.invalid/", std::nullopt},
        {"", std::nullopt},
        {"https://example.invalid/.", std::nullopt},
        {"https://example.invalid/..", std::nullopt},
        {"..", std::nullopt},
        {"https://example.invalid/a\\b", std::nullopt},
        {"https://example.invalid/..\\secret", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(fetch(c.url), c.text) << c.url;
    // Length 34 keeps the NUL and drops the x; a hook that cut the name at the NUL would read
    // news.json.
    EXPECT_EQ(fetch(std::string("https://example.invalid/news.json\0x", 34)), std::nullopt);
}

// Only an exact match of latest_release_url reads release.json; even the same URL with a trailing
// slash falls through to news.json.
TEST_F(OnlineFolder, ReleaseUrlReadsReleaseEverythingElseNews) {
    const FetchHook fetch = fetch_from_folder(folder(), endpoints);
    struct Case {
        std::string url;
        const char* text;
    } cases[] = {
        {endpoints.latest_release_url, "release document"},
        {endpoints.news_url, "news document"},
        {"https://example.invalid/download/SHA256SUMS", "news document"},
        {"https://example.invalid/releases/latest/", "news document"},
        {"release.json", "news document"},
        {"", "news document"},
    };
    for (const Case& c : cases) EXPECT_EQ(fetch(c.url), c.text) << c.url;
    std::filesystem::remove(folder() / "news.json");
    EXPECT_EQ(fetch(endpoints.news_url), std::nullopt);
}

TEST_F(OnlineFolder, CopyCallsProgressAfterEveryRead) {
    // The totals below take transfer_chunk_bytes as 65536: big (131077 bytes) reports after three
    // reads, and exact reports 65536 twice, the second time for the empty read at end of file.
    const std::string big(transfer_chunk_bytes * 2 + 5, 'b');
    const std::string exact(transfer_chunk_bytes, 'e');
    write_text(folder() / "big", big);
    write_text(folder() / "exact", exact);
    struct Case {
        const char* url;
        std::vector<std::uint64_t> progress;
        std::string content;
    } cases[] = {
        {"https://example.invalid/empty", {0}, ""},
        {"https://example.invalid/pkg.tar.gz", {7}, "package"},
        {"https://example.invalid/big", {65536, 131072, 131077}, big},
        {"https://example.invalid/exact", {65536, 65536}, exact},
    };
    const DownloadHook copy = copy_file_from_folder(folder());
    for (const Case& c : cases) {
        std::vector<std::uint64_t> progress;
        // The expected size is not looked at.
        EXPECT_TRUE(copy(c.url, scratch("copy"), 12345, [&](std::uint64_t total) {
            progress.push_back(total);
            return true;
        })) << c.url;
        EXPECT_EQ(progress, c.progress) << c.url;
        // All cases share one target, so exact, copied after the longer big, matches only if the
        // copy truncates the old content.
        EXPECT_EQ(read_text(scratch("copy")), c.content) << c.url;
    }
}

TEST_F(OnlineFolder, FailedCopies) {
    const DownloadHook copy = copy_file_from_folder(folder());
    write_text(folder() / "big", std::string(transfer_chunk_bytes * 3, 'b'));
    int calls = 0;
    // Stopping at the first report ends a three-chunk copy after one call.
    const auto stop_at_once = [&](std::uint64_t) {
        ++calls;
        return false;
    };
    EXPECT_FALSE(copy("https://example.invalid/big", scratch("partial"), 0, stop_at_once));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::filesystem::exists(scratch("partial")));  // a failed copy is not cleaned up

    const char* bad_sources[] = {"https://example.invalid/missing", "https://example.invalid/..", "x/"};
    for (const char* url : bad_sources) EXPECT_FALSE(copy(url, scratch("copy"), 0, nullptr)) << url;
    // The target's folder does not exist and the copy does not create it.
    EXPECT_FALSE(copy("pkg.tar.gz", scratch("no-folder") / "copy", 0, nullptr));
}

TEST_F(OnlineFolder, UpdateHooksFromAFolder) {
    // This matches by last segment, so the URL reads SHA256SUMS, not news.json.
    const UpdateHooks hooks = update_hooks(folder());
    EXPECT_EQ(hooks.fetch("https://example.invalid/download/SHA256SUMS"), "sums");
    EXPECT_TRUE(hooks.download("https://example.invalid/download/pkg.tar.gz", scratch("pkg"), 0, nullptr));
    EXPECT_EQ(read_text(scratch("pkg")), "package");
}

TEST(UpdateHooks, WithoutAFolderOverHttp) {
    testing::LoopbackServer server;
    server.script("/SHA256SUMS", {.body = "sums over http"});
    testing::TempDir dir;
    const UpdateHooks hooks = update_hooks({});
    EXPECT_EQ(hooks.fetch(server.url("/SHA256SUMS")), "sums over http");
    // The 14-byte body passes with expected size 14 and fails with 15, so over HTTP the size is
    // checked.
    EXPECT_TRUE(hooks.download(server.url("/SHA256SUMS"), dir / "sums", 14, nullptr));
    EXPECT_FALSE(hooks.download(server.url("/SHA256SUMS"), dir / "sums", 15, nullptr));
}

}  // namespace
}  // namespace halvrost
