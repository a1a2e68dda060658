#pragma once
// The minimal data folders the game reads at start: the files of a written sample data set copied
// into a folder of their own, in variants that leave out the settings file, the sounds, the
// edition's files or the window shapes, that turn the added effects on, or that take the generator
// kit's files instead.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "sample-data/editions.h"

namespace halvrost::sample {

// Window shapes that break into glass debris.
inline constexpr std::uint16_t window_shape_a = 634;
inline constexpr std::uint16_t window_shape_b = 841;

struct GameFolderVariant {
    std::string_view name;
    bool settings_file = true;            // HALVROST.CFG
    std::string_view added_settings = {};  // lines appended to the settings file
    bool sound = true;                    // SOUND/SOUND.FLX
    std::optional<Edition> edition = Edition::French108;  // none: neither HALVROST.EXE nor a known UNKCOFF.DAT
    bool window_shapes = true;            // SHAPES.FLX holds shapes 634 and 841
    // Every file from the generator kit's folder (`generator/`), whose map 1 holds rooms the
    // mission generator can use: the game folder of a procedural run.
    bool generator_kit = false;
};

// "complete", "no-config", "no-sound", "unrecognised", "no-windows", "effects" (the added
// effects on, for the effect rooms of the sample maps) and "vastmark".
std::span<const GameFolderVariant> game_folder_variants();

// Copies the files the game reads at start from the written data set `data` into `out`, as the
// variant says: STATIC/ (SHAPES.FLX, GLOB.FLX, FIXED.DAT, TYPEFLAG.DAT, TRIG.DAT, DAMAGE.FLX,
// ANIM.DAT, WPNOVLAY.DAT, GAMEPAL.PAL, GUMPS.FLX, FONTS.FLX, XFORMPAL.DAT, DTABLE.FLX, MISC.PAL,
// DIFF.PAL, MOUSE.SHP, CRED.DAT, CRED.PAL, CREDITS.DAT, the help pages HELP1-3.DAT, STUFF.DAT),
// USECODE/EUSECODE.FLX, UNKDS.DAT and the edition's files, and the optional ones.
void write_game_folder(const std::filesystem::path& data, const std::filesystem::path& out,
                       const GameFolderVariant& variant);

// Every variant under out / name.
void write_game_folders(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace halvrost::sample
