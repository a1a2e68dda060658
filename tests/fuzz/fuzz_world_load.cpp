// A saved game through World::load and the steps the game shell runs after it. The input either
// is a whole Flex archive (first byte 0xFF) or edits the sample saved game: a header of
// u16 length of entry 1, u8 length of entry 20, u8 switches (bit 0: entry 10 one byte short,
// bit 1: entry 0 one byte short), then 5-byte edits of a u24 offset into entries 0 and 1 (one
// after the other) and the u16 to write there. Loading fails only with "read past end of data";
// afterwards no id names two items: none is both in use and free, every parent holds its content
// once, nothing contains itself, and the world saves again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/savegame_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"
#include "world_checks.h"

namespace {

using namespace halvrost;

std::optional<FlexArchive> archive_from(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0xFF) {
        try {
            return FlexArchive(Bytes(data + 1, data + size), "SAVEGAME");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }
    static const auto base = sample::savegame_entries(sample::sample_saved_world());
    auto entries = base;
    ByteReader reader(ByteSpan(data, size));
    if (reader.remaining() < 4) return FlexArchive(sample::flex_image(entries), "SAVEGAME");
    const std::size_t globals_size = std::min<std::size_t>(reader.u16(), entries[1]->size());
    const std::size_t state_size = std::min<std::size_t>(reader.u8(), entries[20]->size());
    const std::uint8_t switches = reader.u8();
    Bytes& items = *entries[0];
    Bytes& globals = *entries[1];
    while (reader.remaining() >= 5) {
        const std::uint32_t offset = reader.u24();
        const std::uint16_t value = reader.u16();
        Bytes& target = offset < items.size() ? items : globals;
        const std::size_t at = offset < items.size() ? offset : offset - items.size();
        if (at + 1 < target.size()) put_u16(target, at, value);
    }
    globals.resize(globals_size);
    entries[20]->resize(state_size);
    if (switches & 1) entries[10]->pop_back();
    if (switches & 2) items.pop_back();
    return FlexArchive(sample::flex_image(entries), "SAVEGAME");
}

void check_ids(const World& world) {
    for (std::uint16_t id : world.free_item_ids)
        if (world.find_item(id)) std::abort();
    for (std::uint16_t id : world.free_npc_ids)
        if (world.find_item(id)) std::abort();
    std::vector<std::uint16_t> held = world.held;
    std::sort(held.begin(), held.end());
    if (std::adjacent_find(held.begin(), held.end()) != held.end()) std::abort();
    for (const auto& entry : world.items)
        if (world.removed_items.contains(entry.first)) std::abort();
    fuzz::check_containers(world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<ShapeInfo> shapes = parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
    static const FlexArchive globs(sample::flex_image(sample::sample_glob_entries()), "GLOB.FLX");
    const std::optional<FlexArchive> archive = archive_from(data, size);
    if (!archive) return 0;

    World world(shapes);
    world.glob_archive = &globs;
    try {
        world.load(*archive);
    } catch (const std::out_of_range& e) {
        if (std::string(e.what()) != "read past end of data") std::abort();
        return 0;
    }
    check_ids(world);
    world.drop_orphan_glob_items();
    world.repair_npc_inventories();
    world.clear_transients();
    check_ids(world);
    if (world.save_items().size() != 204800 || world.save_globals().size() != 16410) std::abort();
    return 0;
}
