#pragma once
// The one check that every writer of a mod folder passes before it writes anything: the mod
// folder, its STATIC folder, STATIC/FIXED.DAT, STATIC/GLOB.FLX, VASTMARK.JSON and its SAVEGAME
// folder must not really lie in the game's data folder, whatever links, bind mounts or ".." spell
// their paths. The game's saves through a mod pass the same check on their save folder.
//
// What the data folder is: the folder itself and every folder reached from it, links followed, so
// a sub-folder kept on another disk and linked in counts wherever it lies (a folder reached twice
// is walked once, so loops of links end). Its own save folder is one of them. Links that lead
// nowhere (nothing there, a loop of links) and folders the user may not enter are passed over, as
// the game cannot read through them either; any other error of the walk (a folder the user may
// enter but not list, too many open files, a name too long, a folder removed while it is walked)
// refuses rather than judge by half a walk: "cannot check the data folder: <path>: <the system's
// text>", such as "Permission denied". A walk that reaches more than 20000
// folders (a link to "/" or a home folder) refuses too, before it has walked a whole disk:
// "cannot check the data folder: <data folder> reaches more than 20000 folders".
//
// A place is judged by where it really is. Its path is made absolute and every link in the part
// that exists is resolved (so a linked folder or a linked file counts where its target lies); then
// the place and each folder above it are compared, by device and inode (platform/file_identity.h),
// with the folders of the data folder. The first of them met decides, so a folder bind-mounted from
// one inside the data folder is caught where the mount stands, and a place that does not exist yet
// is judged by the nearest folder above it that does. A link that leads nowhere, at the place or
// above it, is refused: what writing through it would make cannot be told.
//
// The one exception is the data folder's own "mods" entry, where mod folders live when the data
// folder is written with a trailing separator: it is never walked, and a place below it is not in
// the data folder unless a folder between them is one of the data folder's. A hard link to a
// shipped file is not refused: it lies in the mod's own folder, and writers replace files by
// renaming a new one over the mod's name, which leaves the shipped file as it was.
//
// Cost: one walk over the folders of the data folder (files are listed, never opened or tested;
// one folder is open at a time, whatever the depth) and one identity test for each folder above
// each place.
//
// Failure texts: "no mod folder: the original data are never overwritten", "the save folder lies
// in the data folder: the original data are never overwritten" and the walk's above.

#include <filesystem>
#include <string_view>

namespace halvrost::editor::gen {

// The folder beside (or, for a data folder written with a trailing separator, inside) the data
// folder where the mod folders live.
inline constexpr std::string_view mods_folder_name = "mods";

// True when writing the mod folder's places would write into the data folder (see above). A data
// folder that cannot be reached protects nothing and refuses nothing. Fails as the walk fails.
bool writes_into_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder);

// Fails with "no mod folder: the original data are never overwritten" when the mod folder is
// empty or writes_into_data_folder holds, and as the walk fails; checks nothing else and writes
// nothing.
void check_mod_folder(const std::filesystem::path& data_folder, const std::filesystem::path& mod_folder);

// Fails with "the save folder lies in the data folder: the original data are never overwritten"
// when the folder where a game played on a mod saves really lies in the data folder (see above),
// and as the walk fails; writes nothing.
void check_save_folder(const std::filesystem::path& data_folder, const std::filesystem::path& save_folder);

}  // namespace halvrost::editor::gen
