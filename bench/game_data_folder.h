#pragma once
// A written copy of the sample data's complete game folder, made once per benchmark program.

#include <filesystem>

#include "sample-data/game_folder_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost::bench {

// The folder's "data" holds the game data; it lives until the program ends.
inline const testing::TempDir& sample_game_folder() {
    static const testing::TempDir dir;
    static const bool written = [] {
        sample::write_sample_data(dir / "sample");
        sample::write_game_folder(dir / "sample", dir / "data", sample::game_folder_variants()[0]);
        return true;
    }();
    (void)written;
    return dir;
}

}  // namespace halvrost::bench
