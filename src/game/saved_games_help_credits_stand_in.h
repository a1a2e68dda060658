#pragma once
// Stand-ins for the saved-game list, the help pages and the credits until their readers land:
// no slot names, no pages, no credits. The readers replace this file pair whole.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/palette.h"
#include "gamedata/surface8.h"

namespace halvrost {

struct DataPaths;

inline constexpr std::size_t save_slot_count = 13;
using SlotNames = std::array<std::string, save_slot_count>;

// The credits picture, its palette and the text lines.
struct Credits {
    Surface8 picture;
    Palette palette{};
    std::vector<std::string> lines;
};

inline constexpr std::size_t help_page_count = 3;
using HelpPages = std::array<std::optional<Surface8>, help_page_count>;

// The descriptions of SAVEGAME.1 to SAVEGAME.13 in the folder; empty for a missing slot.
SlotNames list_save_slots(const std::filesystem::path& save_folder);
Credits load_credits(const DataPaths& paths);
HelpPages load_help_pages(const DataPaths& paths);

}  // namespace halvrost
