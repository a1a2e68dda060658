// Bytes as a map entry of FIXED.DAT, parsed into item trees and run through the editor's item
// model: the level check, the summaries, the link and pair queries and the monster-egg settings,
// with a fixed LevelInfo. Nothing may fail, whatever the records hold.
#include <cstdint>

#include "editor/item_names.h"
#include "editor/level_check.h"
#include "editor/monster_eggs.h"
#include "gen/map_items.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

LevelInfo fixed_info() {
    LevelInfo info;
    info.family = [](std::uint16_t shape) -> std::uint8_t { return shape < 16 ? static_cast<std::uint8_t>(shape) : 0; };
    info.has_script = [](std::uint16_t cls) { return cls % 3 == 0; };
    info.map = 1;
    info.glob_item_count = [](std::uint16_t glob) -> std::uint64_t { return glob % 2; };
    info.map_exists = [](std::int32_t map) { return map > 0 && map < 4; };
    info.arrivals = [](std::int32_t map) { return ArrivalCounts{{static_cast<std::uint8_t>(map), 1}}; };
    info.busiest_records = 20;
    return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LevelInfo info = fixed_info();
    std::vector<MapItem> items = gen::parse_map_items(ByteSpan(data, size));
    (void)level_check_rules(items, info);
    for (MapItem& item : items) {
        const std::uint8_t f = info.family(item.shape);
        if (item_summary(item, f, "MONSTER").size() > 159) __builtin_trap();
        (void)linked_items(items, item, info, 2048);
        (void)npc_pair_partner(items, item, info);
        write_monster_egg(item, read_monster_egg(item));
    }
    return 0;
}
