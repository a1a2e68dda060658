#pragma once
// The path forms of the data readers. Each reads the whole file, failing with
// FileError("cannot open " + path) when it cannot, and parses the bytes as the reader's byte form
// does, with the same failure texts; archives are named by their path in those texts.

#include <filesystem>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "gamedata/sound_archive.h"
#include "gamedata/trig.h"
#include "gamedata/type_flags.h"
#include "gamedata/weapon_overlays.h"

namespace halvrost {

FlexArchive open_flex_archive(const std::filesystem::path& path);
// Writes the writer's image through write_file_replacing, and fails as it does.
void write_flex_archive(const FlexWriter& writer, const std::filesystem::path& path);

AnimDat read_anim_dat(const std::filesystem::path& path);
FontSet read_font_set(const std::filesystem::path& path);
Palette read_palette(const std::filesystem::path& path);
SoundArchive read_sound_archive(const std::filesystem::path& path);
TrigTable read_trig(const std::filesystem::path& path);
std::vector<ShapeInfo> read_typeflags(const std::filesystem::path& path);
WeaponOverlays read_weapon_overlays(const std::filesystem::path& path);
BlendData read_xformpal(const std::filesystem::path& path);

namespace dtable {
NpcTypes read_npc_types(const std::filesystem::path& path);
}  // namespace dtable

}  // namespace halvrost
