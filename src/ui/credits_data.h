#pragma once
// The credits: their picture (STATIC/CRED.DAT, an 8-bit BMP), its palette (STATIC/CRED.PAL) and
// the script written over it (STATIC/CREDITS.DAT), read once at start-up.

#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/data_paths.h"
#include "gamedata/palette.h"

namespace halvrost {

struct CreditsData {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Bytes pixels;       // width * height palette indices, rows from the top
    Palette palette{};  // 8-bit components
    Bytes script;
};

// Reads the three files through DataPaths::find in that order. A missing file fails with
// FileError; a damaged one (not an 8-bit BMP, cut short, a palette of the wrong length, a script
// whose '!' lacks its two bytes) with DamagedFile naming it before its reader's text.
CreditsData load_credits(const DataPaths& paths);

}  // namespace halvrost
