/*
 * Turns the release JSON into a ReleaseInfo. The document must be an object whose tag_name parses
 * as a version; the assets array is filtered to objects with both a name and a download URL, and
 * each size is clamped into 64 bits.
 */
#include "update/release_info.h"

#include <limits>

#include "gamedata/json.h"

namespace halvrost {

namespace {

// 2^64 is exactly representable as a double; a size at or above it cannot be converted.
constexpr double two_to_the_64 = 18446744073709551616.0;

// Converting infinity or anything from 2^64 up to an integer is undefined, so those saturate.
std::uint64_t asset_size(const JsonValue& asset) {
    const double size = asset.number_or("size", 0);
    // Written as !(size > 0) so that NaN, zero and negative sizes all give 0.
    if (!(size > 0)) return 0;
    if (size >= two_to_the_64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(size);
}

std::vector<ReleaseAsset> read_assets(const JsonValue* assets) {
    std::vector<ReleaseAsset> result;
    if (assets == nullptr || assets->kind != JsonKind::array) return result;
    for (const JsonValue& element : assets->elements) {
        if (element.kind != JsonKind::object) continue;
        ReleaseAsset asset{.name = element.string_or("name", ""),
                           .url = element.string_or("browser_download_url", ""),
                           .size = asset_size(element)};
        // An asset without a name or a URL is dropped; the rest keep document order.
        if (!asset.name.empty() && !asset.url.empty()) result.push_back(std::move(asset));
    }
    return result;
}

}  // namespace

std::optional<ReleaseInfo> parse_release(std::string_view json) {
    const std::optional<JsonValue> document = parse_json(json);
    if (!document || document->kind != JsonKind::object) return std::nullopt;
    const std::optional<ReleaseVersion> version = ReleaseVersion::parse(document->string_or("tag_name", ""));
    if (!version) return std::nullopt;
    return ReleaseInfo{.version = *version,
                       .html_url = document->string_or("html_url", ""),
                       .assets = read_assets(document->member("assets"))};
}

}  // namespace halvrost
