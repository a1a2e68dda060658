// A saved game through World::load and the steps the game shell runs after it. The input either
// is a whole Flex archive (first byte 0xFF) or a list of 4-byte edits of the sample saved game,
// each [kind] [index] [u16 value], so that even the shortest input changes a real saved game:
//   kind % 16 = 0 ... 11: item column kind % 16, slot index (NPC ids) or, with kind bit 7, 256 + index
//                         (items); the value (its low byte for byte columns) is written there;
//   12: the globals word ((kind >> 4) & 7) * 256 + index, which covers the map, the fast area and
//       the heads of cells 0 to 2042;
//   13: the globals word of the free lists, held stack and markers, index % 8;
//   14: cuts an entry: index % 4 = 0 entry 1 to value bytes, 1 entry 20 to value % 22 bytes,
//       2 entry 10 by one byte, 3 entry 0 by one byte;
//   15: the item table byte at (index * 65536 + value) % its size set to kind >> 4.
// Loading fails only with "read past end of data"; afterwards no id names two items: none is both
// in use and free, every parent holds its content once, nothing contains itself, and the world
// saves again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "flex_index.h"
#include "reused_world.h"
#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/savegame_data.h"
#include "sample-data/type_flags_data.h"
#include "world/internal/saved_game_layout.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace layout = saved_game;

struct Column {
    std::size_t offset, width;
};
constexpr std::array<Column, 12> columns{{{layout::column::x, 2},
                                          {layout::column::y, 2},
                                          {layout::column::z, 1},
                                          {layout::column::shape, 2},
                                          {layout::column::frame, 1},
                                          {layout::column::flags, 2},
                                          {layout::column::quality, 2},
                                          {layout::column::npc, 1},
                                          {layout::column::map, 1},
                                          {layout::column::next, 2},
                                          {layout::column::extra, 2},
                                          {layout::column::hit_points, 1}}};
constexpr std::uint8_t raw_archive = 0xFF;
constexpr std::size_t edit_size = 4;

// The sample image, edited in place for one input and put back afterwards: a fresh copy of its
// quarter megabyte for each input (new pages under AddressSanitizer) cost more than the load.
struct EditedImage {
    Bytes bytes;
    std::vector<std::pair<std::size_t, std::uint8_t>> kept{};  // offset and byte before the edit

    // Remembers the bytes [at, at + width) before they change.
    void keep(std::size_t at, std::size_t width) {
        for (std::size_t i = at; i < at + width; ++i) kept.emplace_back(i, bytes[i]);
    }
    // Takes the bytes back from the archive they were lent to and undoes the edits, last first.
    void restore(FlexArchive&& archive) {
        bytes = std::move(archive).release();
        for (auto undo = kept.rbegin(); undo != kept.rend(); ++undo) bytes[undo->first] = undo->second;
        kept.clear();
    }
};

// Writes into entry n of the image when the bytes lie inside it.
void put(EditedImage& image, std::size_t n, std::size_t at, std::size_t width, std::uint16_t value) {
    const fuzz::FlexWindow entry = fuzz::flex_entry(image.bytes, n);
    if (at + width > entry.size) return;
    image.keep(entry.offset + at, width);
    if (width == 1)
        image.bytes[entry.offset + at] = static_cast<std::uint8_t>(value);
    else
        put_u16(image.bytes, entry.offset + at, value);
}

// Cuts entry n to at most `size` bytes.
void cut(EditedImage& image, std::size_t n, std::size_t size) {
    fuzz::FlexWindow entry = fuzz::flex_entry(image.bytes, n);
    entry.size = static_cast<std::uint32_t>(std::min<std::size_t>(entry.size, size));
    image.keep(fuzz::flex_index_start + fuzz::flex_index_entry * n, fuzz::flex_index_entry);
    fuzz::set_flex_entry(image.bytes, n, entry);
}

void apply_edit(EditedImage& image, std::uint8_t kind, std::uint8_t index, std::uint16_t value) {
    const unsigned target = kind % 16;
    const std::size_t items_size = fuzz::flex_entry(image.bytes, layout::items_entry).size;
    if (target < columns.size()) {
        const std::size_t slot = (kind & 0x80 ? 256 : 0) + index;
        put(image, layout::items_entry, columns[target].offset + columns[target].width * slot, columns[target].width,
            value);
    } else if (target == 12) {
        put(image, layout::globals_entry, 2 * (((kind >> 4) & 7) * 256 + index), 2, value);
    } else if (target == 13) {
        put(image, layout::globals_entry, layout::globals::free_item_count + 2 * (index % 8), 2, value);
    } else if (target == 14) {
        const std::size_t npc_records_size = fuzz::flex_entry(image.bytes, layout::npc_records_entry).size;
        switch (index % 4) {
        case 0: cut(image, layout::globals_entry, value); break;
        case 1: cut(image, layout::state_block_entry, value % (layout::state::size + 1)); break;
        case 2: cut(image, layout::npc_records_entry, npc_records_size == 0 ? 0 : npc_records_size - 1); break;
        default: cut(image, layout::items_entry, items_size == 0 ? 0 : items_size - 1); break;
        }
    } else if (items_size != 0) {
        put(image, layout::items_entry, (std::size_t{index} * 65536 + value) % items_size, 1, kind >> 4);
    }
}

// The sample saved game as one image. Its free item chain names every free id, and the load keeps
// a removed copy of each; after the first ids those copies are all alike and only make each run
// slower, so the chain is cut there (the load finds the empty slots past the cut itself).
Bytes sample_image() {
    auto entries = sample::savegame_entries(sample::sample_saved_world());
    constexpr std::size_t kept = 16;
    Bytes& items = *entries[layout::items_entry];
    std::uint16_t id = read_u16(*entries[layout::globals_entry], layout::globals::free_item_head);
    for (std::size_t n = 1; n < kept && id != 0; ++n) id = read_u16(items, layout::column::next + 2 * std::size_t{id});
    if (id != 0) put_u16(items, layout::column::next + 2 * std::size_t{id}, 0);
    return sample::flex_image(entries);
}

// The invariants hold the free-id bits to the queues, so an id in use with its bit clear is on no
// queue: a walk over the few items checks what a walk over the thousands of free ids would.
void check_ids(const World& world) {
    if (!world.check_invariants().empty()) std::abort();
    for (const auto& entry : world.items)
        if (world.ids().is_free(entry.first) || world.removed_items.contains(entry.first)) std::abort();
}

// The World over the sample shapes and globs, new for each input.
fuzz::ReusedWorld& worlds() {
    static const FlexArchive globs(sample::flex_image(sample::sample_glob_entries()), "GLOB.FLX");
    static fuzz::ReusedWorld reused([] {
        World made(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
        made.glob_archive = &globs;
        return made;
    }());
    return reused;
}

// World::load of the archive and the steps the game shell runs after it.
void load_and_check(const FlexArchive& archive) {
    auto lease = worlds().lease();
    World& world = *lease;
    try {
        world.load(archive);
    } catch (const std::out_of_range& e) {
        if (std::string(e.what()) != "read past end of data") std::abort();
        return;
    }
    // A saved game's NPC slots may name items that are not theirs until the repair clears them,
    // so the invariants hold only from the repair on.
    world.drop_orphan_glob_items();
    world.repair_npc_inventories();
    check_ids(world);
    world.clear_transients();
    check_ids(world);
    static Bytes items;  // kept across inputs: a fresh 200 KB block each time is a new mapping under AddressSanitizer
    world.save_items(items);
    if (items.size() != 204800 || world.save_globals().size() != 16410) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == raw_archive) {
        std::optional<FlexArchive> archive;
        try {
            archive.emplace(Bytes(data + 1, data + size), "SAVEGAME");
        } catch (const std::runtime_error&) {
            return 0;
        }
        load_and_check(*archive);
        return 0;
    }
    static EditedImage image{sample_image()};
    ByteReader reader(ByteSpan(data, size));
    while (reader.remaining() >= edit_size) {
        const std::uint8_t kind = reader.u8();
        const std::uint8_t index = reader.u8();
        apply_edit(image, kind, index, reader.u16());
    }
    FlexArchive archive(std::move(image.bytes), "SAVEGAME");  // the edits keep the index readable
    load_and_check(archive);
    image.restore(std::move(archive));
    return 0;
}
