/*
 * Cuts slot names to the 31 bytes entry 9 keeps, builds that zero-padded entry, and applies the
 * menus' free-space rule.
 */
#include "game/saved_game_file.h"

#include <algorithm>

namespace halvrost {

std::string slot_name_of(std::string name) {
    if (name.size() > slot_name_bytes) name.resize(slot_name_bytes);
    return name;
}

Bytes description_entry(const std::string& name) {
    // Zero-filled first; a kept name is at most 31 bytes, so byte 31 always stays zero.
    Bytes entry(description_entry_size, 0);
    const std::string kept = slot_name_of(name);
    std::copy(kept.begin(), kept.end(), entry.begin());
    return entry;
}

bool enough_space_to_save(std::optional<std::uintmax_t> available) {
    // A failed space query lets the save go ahead; exactly 500,000 free bytes is enough.
    return !available || *available >= save_space_needed;
}

}  // namespace halvrost
