#pragma once
// The one check that every writer of a mod folder passes before it writes anything: the mod
// folder, its STATIC folder, STATIC/FIXED.DAT, STATIC/GLOB.FLX and VASTMARK.JSON must not really
// lie in the game's data folder, whatever links, bind mounts or ".." spell their paths.
//
// A place is judged by where it really is. Its path is made absolute and every link in the part
// that exists is resolved (so a linked folder or a linked file counts where its target lies); then
// the place and each folder above it are compared, by device and inode (platform/file_identity.h),
// with the data folder and every folder inside it (links not followed). The first of them met
// decides, so a folder bind-mounted from one inside the data folder is caught where the mount
// stands, and a place that does not exist yet is judged by the nearest folder above it that does.
// The one exception is the data folder's own "mods" folder (a real folder, not a link), where mod
// folders live when the data folder is written with a trailing separator: its inside is never
// walked, and a place below it is not in the data folder unless a folder between them is one of
// the data folder's. A hard link to a shipped file is not refused: it lies in the mod's own
// folder, and writers replace files by renaming a new one over the mod's name, which leaves the
// shipped file as it was.
//
// Cost: one walk over the folders of the data folder (files are listed, never opened or tested)
// and one identity test for each folder above each place.
//
// Failure text: "no mod folder: the original data are never overwritten".

#include <filesystem>
#include <string_view>

namespace halvrost::editor::gen {

// The folder beside (or, for a data folder written with a trailing separator, inside) the data
// folder where the mod folders live.
inline constexpr std::string_view mods_folder_name = "mods";

// True when writing the mod folder's places would write into the data folder (see above). A data
// folder that cannot be reached protects nothing and refuses nothing.
bool writes_into_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder);

// Fails with "no mod folder: the original data are never overwritten" when the mod folder is
// empty or writes_into_data_folder holds; checks nothing else and writes nothing.
void check_mod_folder(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder);

}  // namespace halvrost::editor::gen
