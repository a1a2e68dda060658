// Any bytes either parse as a Flex archive or fail with one of the reader's texts; a parsed
// archive's entries lie inside its bytes and survive a rebuild through FlexWriter.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "gamedata/flex_archive.h"

namespace {

bool is_reader_text(const std::string& text) {
    auto ends_with = [&](const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    return text == "F: too small for a Flex archive" || text == "F: index exceeds file size" ||
           (text.rfind("F: entry ", 0) == 0 && ends_with(" out of bounds"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const Bytes bytes(data, data + size);
    std::optional<FlexArchive> archive;
    try {
        archive.emplace(bytes, "F");
    } catch (const std::runtime_error& e) {
        if (!is_reader_text(e.what())) std::abort();
        return 0;
    }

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
