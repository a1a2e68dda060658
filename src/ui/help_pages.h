#pragma once
// The help pictures: STATIC/HELP1.DAT to HELP3.DAT, 8-bit BMPs with their own palettes, read once
// at start-up. The third page is the hidden one.

#include <array>
#include <cstddef>
#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/data_paths.h"
#include "gamedata/palette.h"

namespace halvrost {

struct HelpPage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Bytes pixels;       // width * height palette indices, rows from the top
    Palette palette{};  // 8-bit components
    bool loaded = false;
};

inline constexpr std::size_t help_page_count = 3;
using HelpPages = std::array<HelpPage, help_page_count>;

// The page from the bytes of a help file; a picture that does not read gives a page not loaded.
HelpPage decode_help_page(ByteSpan bytes);

// Each page from DataPaths::find("STATIC/HELPn.DAT"); a file that is missing, unreadable or not a
// readable 8-bit BMP leaves its page not loaded. Never fails: help never stops the game.
HelpPages load_help_pages(const DataPaths& paths);

}  // namespace halvrost
