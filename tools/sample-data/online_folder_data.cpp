/*
 * Writes the online folder the updater reads. The packages and SHA256SUMS go first, because
 * release_assets reads their sizes from disk with fs::file_size, which throws if a file is
 * missing. Next come release.json and its one-rule variants, then news.json, whose dates are
 * offsets from settings.now. The JSON text is built by plain string concatenation, so every name,
 * URL and size passed in is copied into the output exactly as given.
 */
#include "sample-data/online_folder_data.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "sample-data/online_packages_data.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

// One day in seconds. The news dates are whole days before or after now.
constexpr std::int64_t day_seconds = 86400;

// The stream truncates an existing file. A failure to open or to write both show up as a failed
// flush, which throws with the path.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// "YYYY-MM-DDThh:mm:ssZ" of seconds since 1970.
std::string iso_time(std::int64_t seconds) {
    using namespace std::chrono;
    // floor to days rounds toward earlier days, so negative seconds still give a valid date with a
    // clock part from 0 to 86399. For example, 86399 gives 1970-01-01T23:59:59Z.
    const sys_seconds time{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    // The formatted text is 20 characters plus the terminator, well inside 40.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return text;
}

// The size goes in without quotes, so callers can pass a number, a quoted string or an
// out-of-range literal. Name and url must not hold quotes or backslashes, since nothing escapes
// them.
std::string asset(std::string_view name, std::string_view url, std::string_view size) {
    return R"({"name": ")" + std::string(name) + R"(", "browser_download_url": ")" + std::string(url) +
           R"(", "size": )" + std::string(size) + "}";
}

// Each release is a non-draft object whose html_url ends in the tag, followed by a newline.
std::string release(std::string_view tag, const std::string& assets) {
    return R"({"tag_name": ")" + std::string(tag) + R"(", "html_url": "https://releases.halvrost.invalid/)" +
           std::string(tag) + R"(", "draft": false, "assets": [)" + assets + "]}\n";
}

std::string size_of(const fs::path& file) { return std::to_string(fs::file_size(file)); }

// Decoys first: each has the package's suffix but a URL the updater must refuse.
std::string release_assets(const fs::path& out, const OnlineFolderSettings& settings) {
    // The folder is the prefix, the tag and a slash. A prefix "P/" gives "P/v1.97.0/", the only
    // place the real assets lie.
    const std::string folder = settings.download_prefix + sample_release_tag + "/";
    const std::string tar = sample_package_name(settings.package_suffix);
    const std::string zip = sample_package_name(settings.zip_package_suffix);
    // Only the real tar, the zip and SHA256SUMS carry their true sizes; the decoys say 10. The
    // last asset has an empty name but the real tar URL and size 1, so assets must be matched by
    // name, not by URL.
    return asset(tar, "https://elsewhere.invalid/download/" + std::string(sample_release_tag) + "/" + tar, "10") +
           ", " + asset(tar, folder + "../" + tar, "10") + ", " + asset(tar, folder + tar + "?x=1", "10") + ", " +
           asset(tar, folder + "x " + tar, "10") + ", " + asset(tar, folder + tar, size_of(out / tar)) + ", " +
           asset(zip, folder + zip, size_of(out / zip)) + ", " +
           asset("SHA256SUMS", folder + "SHA256SUMS", size_of(out / "SHA256SUMS")) + ", " +
           asset("", folder + tar, "1");
}

void write_releases(const fs::path& out, const OnlineFolderSettings& settings) {
    const std::string package = sample_package_name(settings.package_suffix);
    const std::string package_url = settings.download_prefix + sample_release_tag + "/" + package;
    // release.json gets the full asset list with true sizes. Each variant below holds a single
    // asset whose URL is correct and whose size is 10, not the file's real size.
    write_text(out / "release.json", release(sample_release_tag, release_assets(out, settings)));
    const std::string good_asset = asset(package, package_url, "10");
    // The first two variants change only the tag. The others change only the asset. "-5" is a
    // negative JSON number, "\"12\"" becomes the JSON string "12", and 1e99999 is a number beyond
    // the range of a double.
    const std::pair<const char*, std::string> variants[] = {
        {"release-tag-capital-v.json", release("V2.0.1", good_asset)},
        {"release-tag-trailing-blank.json", release("2.0.1 ", good_asset)},
        {"release-empty-url.json", release(sample_release_tag, asset(package, "", "10"))},
        {"release-size-minus-5.json", release(sample_release_tag, asset(package, package_url, "-5"))},
        {"release-size-text.json", release(sample_release_tag, asset(package, package_url, "\"12\""))},
        {"release-size-huge.json", release(sample_release_tag, asset(package, package_url, "1e99999"))},
    };
    for (const auto& [name, text] : variants) write_text(out / name, text);
}

std::string message(const std::string& members) { return "    {" + members + "}"; }

// Yields a "date" member holding the ISO form of the given time.
std::string dated(std::int64_t seconds) { return R"("date": ")" + iso_time(seconds) + R"(")"; }

// Shown at `now` to a program of version 1.96.0 reading English, newest first: "Exactly now",
// "Welcome", "Patch notes", the accented one, "Min version met", "Nur deutsch"; the others are
// hidden (expired, ended, future, "soon", a passed maximum, no date).
void write_news(const fs::path& out, std::int64_t now) {
    // The array order differs from the display order. The shown ones range from now back to five
    // days before it. The last entry has a numeric id and no date member at all.
    const std::string messages[] = {
        message(R"("id": "welcome", )" + dated(now - day_seconds) + R"(, "title": "Welcome", "body": "Plain text.")"),
        message(dated(now - 2 * day_seconds) +
                R"(, "title": {"en": "Patch notes", "fr": "Notes de version", "de": "Neuerungen"},)"
                R"( "body": {"en": "Fixes.", "fr": "Corrections.", "de": "Korrekturen."})"),
        message(dated(now - 5 * day_seconds) + R"(, "title": {"de": "Nur deutsch", "fr": "Seulement fran\u00e7ais"})"
                                               R"(, "body": "x")"),
        message(dated(now - 3 * day_seconds) +
                R"(, "title": "Cr\u00e8me br\u00fbl\u00e9e \u2013 \u201cStra\u00dfe\u201d \u0152uvre\u2026",)"
                R"( "body": "Line one\r\nline\ttwo \u00c6 \u00d0")"),
        message(R"("id": "expired", )" + dated(now - 40 * day_seconds) + R"(, "title": "Expired by default")"),
        message(R"("id": "ended", )" + dated(now - 2 * day_seconds) + R"(, "expires": ")" + iso_time(now) +
                R"(", "title": "Ended right now")"),
        message(R"("id": "future", )" + dated(now + day_seconds) + R"(, "title": "Not yet")"),
        message(R"("id": "now", )" + dated(now) + R"(, "title": "Exactly now")"),
        message(R"("id": "soon", )" + dated(now - day_seconds) + R"(, "expires": "soon", "title": "Soon")"),
        message(R"("id": "min", )" + dated(now - 4 * day_seconds) +
                R"(, "min_version": "1.96.0", "title": "Min version met")"),
        message(R"("id": "max", )" + dated(now - 4 * day_seconds) +
                R"(, "max_version": "1.95.0", "title": "Max version passed")"),
        message(R"("id": 7, "title": "No date")"),
    };
    std::string text = "{\"news\": [\n";
    // Entries are joined with ",\n" and the last gets a bare "\n", so the array has no trailing
    // comma.
    for (std::size_t i = 0; i < std::size(messages); ++i) text += messages[i] + (i + 1 < std::size(messages) ? ",\n" : "\n");
    write_text(out / "news.json", text + "]}\n");
}

}  // namespace

// create_directories makes out and any missing parents and does nothing if they exist. The
// packages must be written before write_releases, which stats them.
void write_online_folder(const fs::path& out, const OnlineFolderSettings& settings) {
    fs::create_directories(out);
    write_online_packages(out, settings.package_suffix, settings.zip_package_suffix);
    write_releases(out, settings);
    write_news(out, settings.now);
}

}  // namespace halvrost::sample
