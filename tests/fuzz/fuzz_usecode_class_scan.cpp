// Bytes as the body of one script class: its event count (which refuses a body under 12 bytes
// with "read past end of data", and nothing else) and the editor's scan for calls of a class.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "editor/class_scan.h"
#include "gamedata/flex_archive.h"
#include "usecode/usecode_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const ByteSpan body(data, size);
    if (size >= 2) (void)editor::code_mentions_class(body, static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    // Class 0 is entry 2 of the archive (entry 1 is the name table).
    FlexWriter writer(3);
    writer.set_entry(2, body);
    const UsecodeClasses classes(FlexArchive(writer.image(), "EUSECODE.FLX"));
    try {
        (void)classes.event_count(0);
    } catch (const std::out_of_range& e) {
        if (std::string_view(e.what()) != "read past end of data" || size >= 12) std::abort();
    }
    return 0;
}
