/*
 * Path forms of the data readers: each reads the file whole, or opens it as a flex archive, and
 * hands the result to the byte form's parser or archive type.
 */
#include "gamedata/data_files.h"

#include "gamedata/file_io.h"

namespace halvrost {

namespace fs = std::filesystem;

// The path's string is given as the archive's name, so its failure texts name the file.
FlexArchive open_flex_archive(const fs::path& path) { return FlexArchive(read_whole_file(path), path.string()); }

void write_flex_archive(const FlexWriter& writer, const fs::path& path) { write_file_replacing(path, writer.image()); }

AnimDat read_anim_dat(const fs::path& path) { return AnimDat::parse(read_whole_file(path)); }

// Fonts, sounds, weapon overlays and NPC types are built over an archive opened from the path, so
// they first fail as open_flex_archive does.
FontSet read_font_set(const fs::path& path) { return FontSet(open_flex_archive(path)); }

Palette read_palette(const fs::path& path) { return parse_palette(read_whole_file(path), path.string()); }

SoundArchive read_sound_archive(const fs::path& path) { return SoundArchive(open_flex_archive(path)); }

TrigTable read_trig(const fs::path& path) { return parse_trig(read_whole_file(path)); }

std::vector<ShapeInfo> read_typeflags(const fs::path& path) { return parse_typeflags(read_whole_file(path)); }

WeaponOverlays read_weapon_overlays(const fs::path& path) { return WeaponOverlays(open_flex_archive(path)); }

BlendData read_xformpal(const fs::path& path) { return parse_xformpal(read_whole_file(path), path.string()); }

namespace dtable {
NpcTypes read_npc_types(const fs::path& path) { return npc_types_from_archive(open_flex_archive(path)); }
}  // namespace dtable

}  // namespace halvrost
