#pragma once
// The saved-game list: the description of each save slot, read from entry 9 of the Flex archive
// SAVEGAME.n in the save folder, and the description a new save starts with.

#include <array>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost {

// Slots 1 to 13 (12 the autosave, 13 the quick save) at index slot - 1.
inline constexpr std::size_t save_slot_count = 13;
using SlotNames = std::array<std::string, save_slot_count>;

// The path of slot n: the folder joined with "SAVEGAME." + n.
std::filesystem::path save_slot_path(const std::filesystem::path& folder, int slot);

// The description in a saved game's bytes: the first 32 bytes of entry 9 at most, cut at the
// first NUL. Empty for an archive of fewer than 10 entries or without entry 9; the archive's own
// errors for damaged bytes.
std::string slot_description(Bytes archive_bytes);

// The 13 descriptions; a missing, unreadable or damaged saved game gives an empty one. A failure
// of the existence test other than "not found" (an inaccessible folder) throws
// std::filesystem::filesystem_error.
SlotNames list_save_slots(const std::filesystem::path& folder);

// "MM/DD/YYYY hh:mm" with English game data, "DD/MM/YYYY hh:mm" with French and "DD.MM.YYYY hh:mm"
// with German; the translation of "SAVED GAME" for a year before 2020 (a clock never set).
std::string default_save_name(const std::tm& local_time);
// The same for the present local time.
std::string default_save_name_now();

}  // namespace halvrost
