// Any text as the lines of a backup list: a line taken for removal names a file ending in ".old"
// inside the install folder, whatever the line holds.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "update/install_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path install = "/install";
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const auto taken = halvrost::backup_line_to_remove(line);
        if (!taken) continue;
        if (!line.starts_with(*taken) || !taken->ends_with(".old")) std::abort();
        const std::string target = (install / *taken).lexically_normal().generic_string();
        if (!target.starts_with("/install/") || !target.ends_with(".old")) std::abort();
    }
    return 0;
}
