#pragma once
// The --save-to step of a capture run: the game is saved into slot save_to_slot of a private work
// folder, and that slot's file is copied to the file the user named.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace halvrost {

inline constexpr std::int32_t save_to_slot = 1;
inline constexpr const char* save_to_folder_prefix = "halvrost-save-to";

// The slot description of a saved game written to `file`: its name without folder and
// extension ("runs/first.sav" gives "first").
std::string save_to_description(const std::filesystem::path& file);

// Saves slot save_to_slot with the given description into the folder.
using SaveIntoFolder = std::function<void(const std::filesystem::path& folder, const std::string& description)>;

// Makes a fresh private work folder (TemporaryFolder), calls `save` with it and the description
// of `destination`, reads the folder's "SAVEGAME.1" and removes the work folder, then writes those
// bytes to `destination` (write_output_file). No way out leaves the folder behind: a failure
// removes it, Ctrl+C, SIGTERM and SIGHUP wait until it is removed (EndingSignalsHeld), and it is
// gone before the output, which may wait on a pipe, is written. Never touches any other folder, so
// parallel runs cannot spoil each other's saves. Fails as TemporaryFolder, `save`, read_whole_file
// ("cannot open " + the slot's file, when `save` wrote none) or write_output_file
// (FileError("cannot write " + destination)) do.
void save_to_file(const std::filesystem::path& destination, const SaveIntoFolder& save);

}  // namespace halvrost
