// Any bytes either parse as a Flex archive or fail with one of the reader's texts; a parsed
// archive's entries lie inside its bytes and survive a rebuild through FlexWriter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "flex_failure.h"
#include "gamedata/flex_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "F");
    if (!archive) return 0;

    FlexWriter writer(archive->count());
    for (std::size_t i = 0; i < archive->count(); ++i) {
        const ByteSpan entry = archive->entry(i);
        if (!is_present(entry)) continue;
        if (entry.data() < archive->bytes().data() ||
            entry.data() + entry.size() > archive->bytes().data() + archive->bytes().size())
            std::abort();
        writer.set_entry(i, entry);
    }
    const FlexArchive rebuilt(writer.image(), "R");
    if (rebuilt.count() != archive->count()) std::abort();
    for (std::size_t i = 0; i < archive->count(); ++i) {
        const ByteSpan a = archive->entry(i);
        const ByteSpan b = rebuilt.entry(i);
        if (is_present(a) != is_present(b) || !std::equal(a.begin(), a.end(), b.begin(), b.end())) std::abort();
    }
    return 0;
}
