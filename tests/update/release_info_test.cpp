/*
 * Tests parse_release on hand-written documents: the tag, page and assets it keeps, the documents
 * and tags it rejects, and how each asset's name, URL and size are checked or clamped.
 */
#include "update/release_info.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvrost {
namespace {

std::string release_with_assets(const std::string& tag, const std::string& assets) {
    return R"({"tag_name": ")" + tag + R"(", "html_url": "https://example.invalid/r", "assets": [)" + assets + "]}";
}

// Fields such as draft are ignored, and a fractional size is cut down, 99.9 giving 99.
TEST(ParseRelease, ReadsTagPageAndAssetsInOrder) {
    const std::optional<ReleaseInfo> release = parse_release(R"({
        "tag_name": "v1.97.2", "html_url": "https://example.invalid/page", "draft": false,
        "assets": [
            {"name": "a.tar.gz", "browser_download_url": "https://example.invalid/a.tar.gz", "size": 1234},
            {"name": "SHA256SUMS", "browser_download_url": "https://example.invalid/SHA256SUMS", "size": 99.9}
        ]})");
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version, (ReleaseVersion{1, 97, 2}));
    EXPECT_EQ(release->html_url, "https://example.invalid/page");
    ASSERT_EQ(release->assets.size(), 2u);
    EXPECT_EQ(release->assets[0].name, "a.tar.gz");
    EXPECT_EQ(release->assets[0].url, "https://example.invalid/a.tar.gz");
    EXPECT_EQ(release->assets[0].size, 1234u);
    EXPECT_EQ(release->assets[1].size, 99u);
}

// Rejected: no JSON, a non-object, an unfinished object, a missing or numeric tag, a tag with a
// trailing blank even beside a valid asset, and a tag that is no version.
TEST(ParseRelease, NoReleaseForBadDocumentsOrTags) {
    const char* cases[] = {
        "",
        "[]",
        R"("v1.2.3")",
        R"({"tag_name": "v1.2.3")",
        R"({"html_url": "https://example.invalid"})",
        R"({"tag_name": 123})",
        R"({"tag_name": "2.0.1 ", "assets": [{"name": "a", "browser_download_url": "https://x.invalid/a"}]})",
        R"({"tag_name": "latest"})",
    };
    for (const char* text : cases) EXPECT_FALSE(parse_release(text)) << text;
}

// A tag with capital V still reads; a non-string page becomes empty, and an object in place of the
// asset array gives no assets, yet the release stands.
TEST(ParseRelease, MissingPageAndAssetsAreEmpty) {
    const std::optional<ReleaseInfo> release = parse_release(R"({"tag_name": "V2.0.1", "html_url": 5, "assets": {}})");
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version, (ReleaseVersion{2, 0, 1}));
    EXPECT_EQ(release->html_url, "");
    EXPECT_TRUE(release->assets.empty());
}

// A negative, text, below-one or missing size becomes 0, a size past the uint64 range clamps to
// its largest value, and 1.8e19 still fits; an empty or missing name, an empty or non-string URL,
// or a non-object asset drops the asset.
TEST(ParseRelease, AssetRules) {
    constexpr std::uint64_t none = 0;
    struct Case {
        const char* asset;
        std::optional<std::uint64_t> size;  // no value: the asset is dropped
    } cases[] = {
        {R"({"name": "p", "browser_download_url": "u", "size": 12})", 12},
        {R"({"name": "p", "browser_download_url": "u", "size": -5})", none},
        {R"({"name": "p", "browser_download_url": "u", "size": "12"})", none},
        {R"({"name": "p", "browser_download_url": "u", "size": 0.5})", none},
        {R"({"name": "p", "browser_download_url": "u"})", none},
        {R"({"name": "p", "browser_download_url": "u", "size": 1e99999})", std::numeric_limits<std::uint64_t>::max()},
        {R"({"name": "p", "browser_download_url": "u", "size": 18446744073709551616})",
         std::numeric_limits<std::uint64_t>::max()},
        {R"({"name": "p", "browser_download_url": "u", "size": 1.8e19})", 18000000000000000000u},
        {R"({"name": "p", "browser_download_url": ""})", std::nullopt},
        {R"({"name": "", "browser_download_url": "u"})", std::nullopt},
        {R"({"browser_download_url": "u"})", std::nullopt},
        {R"({"name": "p", "browser_download_url": 7})", std::nullopt},
        {R"("p")", std::nullopt},
        {R"(["p", "u"])", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each asset sits alone in an otherwise valid release, so the release itself must always
        // parse.
        const std::optional<ReleaseInfo> release = parse_release(release_with_assets("v1.0.0", c.asset));
        ASSERT_TRUE(release) << c.asset;
        if (!c.size) {
            EXPECT_TRUE(release->assets.empty()) << c.asset;
            continue;
        }
        ASSERT_EQ(release->assets.size(), 1u) << c.asset;
        EXPECT_EQ(release->assets[0].size, *c.size) << c.asset;
    }
}

}  // namespace
}  // namespace halvrost
