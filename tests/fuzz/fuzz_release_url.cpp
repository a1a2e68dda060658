// Any text as an asset's download URL: an accepted URL starts with the download prefix and holds
// none of "..", "?", "#", a backslash or a blank.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "update/update_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view prefix = "https://example.invalid/download/";
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    if (!halvrost::is_release_download_url(url, prefix)) return 0;
    if (!url.starts_with(prefix) || url.size() <= prefix.size()) std::abort();
    for (std::string_view bad : {"..", "?", "#", "\\", " "})
        if (url.find(bad) != std::string_view::npos) std::abort();
    return 0;
}
