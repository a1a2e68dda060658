// Any text as VASTMARK.JSON: reading never fails by exception, every record kept names a map above
// 0, and the records written with to_json read back the same (names lose their control bytes,
// which the writer leaves out).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gen/level_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto records = parse_level_records(text);
    if (!records) return 0;
    for (LevelRecord& level : records->levels) {
        if (level.map <= 0) std::abort();
        std::erase_if(level.biome_name, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    }
    const auto again = parse_level_records(records->to_json());
    if (!again || again->version != records->version || again->levels != records->levels) std::abort();
    return 0;
}
