#pragma once
// Which of the four editions of the game data a data folder holds: French 1.08, US 1.23,
// English 1.01 or German 1.07.

#include <filesystem>
#include <string>
#include <string_view>

namespace halvrost {

struct GameDataVersion {
    std::string version;   // such as "1.01"; may be empty
    std::string language;  // "FR", "US" or "DE"; empty when the data is not recognised
};

// Reads the folder's HALVROST.EXE for its version and prompt texts; only when the executable
// cannot be opened does the size of USECODE/UNKCOFF.DAT decide. Never throws for missing or
// unreadable files.
GameDataVersion recognise_game_data(const std::filesystem::path& data_folder);

// The version and language that the executable's bytes hold.
GameDataVersion recognise_executable(std::string_view bytes);

// The start-up failure for a folder whose language is empty.
std::string unrecognised_game_data_message(const std::filesystem::path& data_folder);

// The game data's language for set_game_data_language: 1 for "US", 2 for "DE", else 0 (French).
int game_data_language_of(std::string_view language_code);

}  // namespace halvrost
