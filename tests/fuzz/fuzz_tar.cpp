// Any bytes as a tar archive and as pax records: every entry handed out lies inside the archive, a
// folder carries no data, and a failure has one of the reader's texts.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "update/package_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> errors = {"tar: no end marker", "tar: bad header checksum", "tar: bad size",
                                                 "tar: too many entries", "stopped"};
    const halvrost::ByteSpan archive(data, size);
    std::size_t entries = 0;
    const auto result = halvrost::read_tar(archive, [&](halvrost::ArchiveEntry& entry) {
        if (entry.data.size() > size || (entry.is_directory && !entry.data.empty())) std::abort();
        return ++entries < 100;
    });
    if (!result.ok && !errors.contains(result.error)) std::abort();
    if (result.ok != result.error.empty() || entries > size / 512) std::abort();

    const std::string path = halvrost::pax_path(archive);
    if (path.size() > size) std::abort();
    return 0;
}
