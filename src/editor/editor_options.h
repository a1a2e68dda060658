#pragma once
// The start options of one editor run, as the command line gives them.

#include <cstdint>
#include <filesystem>

namespace halvrost::editor {

struct EditorOptions {
    std::filesystem::path data_folder;
    std::filesystem::path mod_folder;  // empty: none yet
    std::int32_t start_map = 1;
    std::filesystem::path game_program;
    std::int32_t select_shape = -1;  // -1: none
    std::int32_t center_x = -1;      // -1: no point to centre on
    std::int32_t center_y = -1;
    std::int32_t center_z = 0;
    bool make_new_map = false;  // make a map at start and save
    std::filesystem::path prefabs_folder;
};

}  // namespace halvrost::editor
