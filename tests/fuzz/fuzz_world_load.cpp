// A saved game through World::load and the steps the game shell runs after it; the input is a
// whole archive or edits of the sample saved game (saved_game_edits.h).
// Loading fails only with "read past end of data", leaving the World as it was (no item, the
// globals of a new World); after a load no id names two items: none is both in use and free, every
// parent holds its content once, nothing contains itself, and the world saves again.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "flex_failure.h"
#include "reused_world.h"
#include "saved_game_edits.h"
#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/savegame_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace {

using namespace halvrost;

// The sample saved game as one image.
Bytes sample_image() { return sample::flex_image(sample::savegame_entries(sample::sample_saved_world())); }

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
    static const Bytes blank_globals = world.save_globals();  // the lease's World is a blank one
    try {
        world.load(archive);
    } catch (const ReadPastEnd&) {
        if (!world.items.empty() || world.save_globals() != blank_globals) std::abort();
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
    if (fuzz::is_raw_archive(data, size)) {
        if (const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data + 1, data + size), "SAVEGAME"))
            load_and_check(*archive);
        return 0;
    }
    static fuzz::EditedImage image(sample_image());
    image.apply(data, size);
    FlexArchive archive(std::move(image.bytes()), "SAVEGAME");  // the edits keep the index readable
    load_and_check(archive);
    image.bytes() = std::move(archive).release();
    image.undo();
    return 0;
}
