// Any bytes either fail as a Flex archive or give a class table whose every query answers inside
// the class's bytes, or throws the reader's "read past end of data" for a class under 12 bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "flex_failure.h"
#include "gamedata/flex_archive.h"
#include "usecode/usecode_classes.h"

namespace {

void query_class(const halvrost::UsecodeClasses& classes, std::uint32_t cls) {
    using namespace halvrost;
    const ByteSpan bytes = classes.class_bytes(cls);
    if (classes.class_name(cls).empty()) std::abort();
    try {
        const ByteSpan code = classes.code(cls);
        if (!code.empty() && (code.data() < bytes.data() || code.data() + code.size() != bytes.data() + bytes.size()))
            std::abort();
        const std::uint32_t events = classes.event_count(cls);
        if (events > bytes.size() / 6) std::abort();
        for (std::uint32_t f = 0; f <= events; ++f) {
            const std::uint32_t offset = classes.function_offset(cls, f);
            if (f == events && offset != 0) std::abort();
        }
        if (classes.has_class(cls)) classes.code_start(cls);
    } catch (const std::out_of_range& e) {
        if (std::string(e.what()) != "read past end of data" || bytes.empty() || bytes.size() >= 12) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "EUSECODE.FLX");
    if (!archive) return 0;
    const UsecodeClasses classes(*archive);
    if (classes.count() != (archive->count() >= 2 ? archive->count() - 2 : 0)) std::abort();
    for (std::uint32_t cls = 0; cls <= classes.count(); ++cls) query_class(classes, cls);
    return 0;
}
