// Any bytes as a gzip file and as a tar.gz package: no value or a checked output within the cap, and
// the package reader hands out only entries that the gunzipped tar holds.
#include <cstdint>
#include <cstdlib>

#include "update/checksums.h"
#include "update/inflate.h"
#include "update/package_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t cap = 1 << 20;
    const halvrost::ByteSpan file(data, size);
    const auto output = halvrost::gunzip(file, cap);
    if (output && output->size() > cap) std::abort();

    std::size_t handed = 0;
    const auto result = halvrost::unpack_package(file, true, [&](halvrost::ArchiveEntry& entry) {
        handed += entry.data.size();
        return true;
    });
    if (result.ok != result.error.empty()) std::abort();
    if (!output && result.error != "tar.gz: cannot gunzip") std::abort();
    if (output && handed > output->size()) std::abort();
    return 0;
}
