// Any bytes as a zip archive: the data handed out stays within the size cap, a folder carries no data,
// and a failure has one of the reader's texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "update/package_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t total = 0;
    const auto result = halvrost::read_zip(halvrost::ByteSpan(data, size), [&](halvrost::ArchiveEntry& entry) {
        if (entry.is_directory && !entry.data.empty()) std::abort();
        total += entry.data.size();
        return true;
    });
    if (total > halvrost::archive_limit::zip_total_size) std::abort();
    if (result.ok != result.error.empty() || (!result.ok && !result.error.starts_with("zip: "))) std::abort();
    return 0;
}
