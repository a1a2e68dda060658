#pragma once
// A World's saved game as the game shell writes it: its items, globals, NPC records, state block
// and active lists in their entries of one archive.

#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/flex_image.h"
#include "world/world.h"

namespace halvrost::testing {

inline FlexArchive saved_game(const World& world) {
    std::vector<std::optional<Bytes>> entries(53);
    entries[0] = world.save_items();
    entries[1] = world.save_globals();
    entries[10] = world.save_npc_records();
    entries[20] = world.save_state_block();
    for (unsigned n = 0; n < 3; ++n) entries[50 + n] = world.save_active_list(n);
    return FlexArchive(sample::flex_image(entries), "SAVEGAME");
}

}  // namespace halvrost::testing
