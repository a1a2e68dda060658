// The updater's readers of outside text: the checksum list, package entry paths, download URLs and
// the choice of assets from the generated release.
#include <gtest/gtest.h>

#include "update/update_assets.h"
#include "update/update_package_files.h"
#include "update_fixture.h"

namespace halvrost {
namespace {

// 64 hex digits, the length of a SHA-256 digest.
const std::string digest(64, 'a');

// The first line naming pkg.zip decides, so bad hex there gives nullopt even though a good line
// follows, while lines for other names are skipped. Between digest and name, one blank, two
// blanks, or a blank and a star are accepted; a third blank stays in the name, which then matches
// nothing.
TEST(ChecksumFor, ReadsTheFirstLineNamingTheFile) {
    const std::string upper(64, 'B');
    const std::string bad = std::string(63, 'a') + "g";
    struct Case {
        const char* name;
        std::string list;
        std::optional<std::string> result;
    } cases[] = {
        {"one blank", digest + " pkg.zip\n", digest},
        {"star", digest + " *pkg.zip\n", digest},
        {"two blanks", digest + "  pkg.zip\n", digest},
        {"CRLF and trailing blanks", digest + " pkg.zip \r\n", digest},
        {"no final line feed", digest + " pkg.zip", digest},
        {"capitals become lower case", upper + " pkg.zip\n", std::string(64, 'b')},
        {"bad hex decides", bad + " pkg.zip\n" + digest + " pkg.zip\n", std::nullopt},
        {"another name first", upper + " other.zip\n" + digest + " pkg.zip\n", digest},
        {"name must match whole", digest + " pkg.zip.sig\n" + digest + " xpkg.zip\n", std::nullopt},
        {"no blank after the digits", digest + "*pkg.zip\n", std::nullopt},
        {"short digits", std::string(63, 'a') + " pkg.zip\n", std::nullopt},
        {"three blanks keep one in the name", digest + "   pkg.zip\n", std::nullopt},
        {"empty list", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(checksum_for(c.list, "pkg.zip"), c.result) << c.name;
}

// The first segment, whatever its name, is dropped and backslashes become slashes; only top-level
// files and the languages and ceiling_lights folders are kept. Dotted and .. segments, colons,
// tabs, empty segments, a trailing slash and an entry with no first folder are refused.
TEST(PackageEntryPath, TakesTopFilesAndTheTwoDataFolders) {
    struct Case {
        const char* entry;
        std::optional<std::string> result;
    } cases[] = {
        {"pkg/halvrost-ashgrave", "halvrost-ashgrave"},
        {"pkg/languages/fr/port.txt", "languages/fr/port.txt"},
        {"pkg/ceiling_lights/kinds.json", "ceiling_lights/kinds.json"},
        {"other\\languages\\de\\x.txt", "languages/de/x.txt"},
        {"pkg/data/x.flx", std::nullopt},
        {"pkg/.hidden", std::nullopt},
        {"pkg/a/../b", std::nullopt},
        {"pkg/languages/../../x", std::nullopt},
        {"pkg/a..b", std::nullopt},
        {"pkg/prog.exe.old", std::nullopt},
        {"pkg/c:d", std::nullopt},
        {"pkg/tab\there", std::nullopt},
        {"halvrost-ashgrave", std::nullopt},
        {"/pkg/x", std::nullopt},
        {"pkg/x/", std::nullopt},
        {"pkg//x", std::nullopt},
        {"./x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(package_entry_path(c.entry), c.result) << c.entry;
}

// A URL must be https, start with the prefix and go on past it; .., queries, fragments,
// backslashes, blanks, percent escapes and line feeds are refused.
TEST(ReleaseDownloadUrl, OnlyPlainUrlsUnderThePrefix) {
    const std::string prefix = "https://example.invalid/dl/";
    struct Case {
        std::string url;
        bool accepted;
    } cases[] = {
        {prefix + "v1/pkg.zip", true},
        {prefix, false},
        {"https://example.invalid/other/pkg.zip", false},
        {"http://example.invalid/dl/pkg.zip", false},
        {prefix + "../pkg.zip", false},
        {prefix + "v1/pkg.zip?x=1", false},
        {prefix + "v1/pkg.zip#top", false},
        {prefix + "v1\\pkg.zip", false},
        {prefix + "v1/p kg.zip", false},
        {prefix + "%2e%2e/pkg.zip", false},
        {prefix + "v1/pkg\n.zip", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_release_download_url(c.url, prefix), c.accepted) << c.url;
}

TEST(ReleaseAssets, DecoysArePassedOverForTheFirstGoodAsset) {
    testing::UpdateBench bench;
    const auto release = parse_release(testing::read_text(bench.online() / "release.json"));
    ASSERT_TRUE(release);
    const std::string prefix = build_endpoints().release_download_prefix;
    for (const char* suffix : {sample::sample_package_suffix, sample::sample_zip_package_suffix}) {
        // For each package suffix, the chosen asset must be the bench's sample package under the
        // release tag, whatever else the generated list holds.
        const auto package = find_package_asset(*release, suffix, prefix);
        ASSERT_TRUE(package) << suffix;
        EXPECT_EQ(package->url, bench.url(sample::sample_package_name(suffix)));
    }
    // An empty suffix finds nothing, so a suffix is needed to match at all.
    EXPECT_FALSE(find_package_asset(*release, "", prefix));
    EXPECT_FALSE(find_package_asset(*release, "-windows-x64.zip", prefix));
    // The checksum asset is found with the same prefix and must be SHA256SUMS under the release
    // tag.
    const auto sums = find_checksum_asset(*release, prefix);
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->url, bench.url("SHA256SUMS"));
    // A name equal to the suffix counts.
    const ReleaseInfo bare{
        .version = {}, .html_url = {}, .assets = {{.name = "x.zip", .url = prefix + "a", .size = 1}}};
    EXPECT_TRUE(find_package_asset(bare, "x.zip", prefix));
}

TEST(UpdaterFiles, ReadUpToAndWriteWhole) {
    testing::TempDir dir;
    const Bytes bytes = {1, 2, 3, 4};
    ASSERT_TRUE(write_whole_file(dir / "f", bytes));
    EXPECT_EQ(read_file_up_to(dir / "f", 4), bytes);
    // A limit below the file's size fails instead of returning the first bytes.
    EXPECT_FALSE(read_file_up_to(dir / "f", 3));
    EXPECT_FALSE(read_file_up_to(dir / "missing", 4));
    // Writing does not create the missing parent folder.
    EXPECT_FALSE(write_whole_file(dir / "missing" / "f", bytes));
    // The digest of the file's four bytes must equal the sample helper's digest of the same bytes.
    EXPECT_EQ(sha256_file(dir / "f"), testing::sha256_of(std::string("\1\2\3\4")));
    EXPECT_FALSE(sha256_file(dir / "missing"));
}

}  // namespace
}  // namespace halvrost
