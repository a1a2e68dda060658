// Any bytes as the path of a package entry: a path taken is relative and non-empty, holds no "..",
// ":", backslash or control character, no component starting with "." or ending in ".old", and
// lies in "languages/" or "ceiling_lights/" when it has a folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "update/update_package_files.h"

namespace {

bool bad_component(std::string_view component) {
    return component.empty() || component.front() == '.' || component.ends_with(".old");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    const auto path = halvrost::package_entry_path(entry);
    if (!path) return 0;
    if (path->empty() || path->front() == '/' || path->find("..") != std::string::npos ||
        path->find(':') != std::string::npos || path->find('\\') != std::string::npos)
        std::abort();
    for (char c : *path)
        if (static_cast<unsigned char>(c) < 0x20) std::abort();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path->find('/', start);
        if (bad_component(std::string_view(*path).substr(start, end == std::string::npos ? end : end - start)))
            std::abort();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (path->find('/') != std::string::npos && !path->starts_with("languages/") &&
        !path->starts_with("ceiling_lights/"))
        std::abort();
    return 0;
}
