// Any text as a checksum list, looked up for a name taken from its first bytes: a digest found is
// 64 lower-case hexadecimal digits, and it stands, case aside, at the start of a line naming it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "update/update_package_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view name =
        split == std::string_view::npos ? std::string_view("pkg.zip") : input.substr(0, split);
    const std::string_view list = split == std::string_view::npos ? input : input.substr(split + 1);
    const auto digest = halvrost::checksum_for(list, name);
    if (!digest) return 0;
    const bool lower_hex = std::all_of(digest->begin(), digest->end(),
                                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (digest->size() != 64 || !lower_hex) std::abort();
    std::string lowered(list);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lowered.find(*digest + " ") == std::string::npos || list.find(name) == std::string_view::npos) std::abort();
    return 0;
}
