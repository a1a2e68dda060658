// The minimal data folders the game reads at start.
#include "sample-data/game_folder_data.h"

#include <array>

#include "gamedata/file_io.h"
#include "sample-data/config_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/shapes_data.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

// UNKCOFF.DAT comes first and the edition is written over it.
constexpr std::array<std::string_view, 25> always_copied{
    "STATIC/GLOB.FLX",   "STATIC/FIXED.DAT",   "STATIC/TYPEFLAG.DAT", "STATIC/TRIG.DAT",   "STATIC/DAMAGE.FLX",
    "STATIC/ANIM.DAT",   "STATIC/WPNOVLAY.DAT", "STATIC/GAMEPAL.PAL", "STATIC/GUMPS.FLX",  "STATIC/FONTS.FLX",
    "STATIC/XFORMPAL.DAT", "STATIC/DTABLE.FLX", "STATIC/MISC.PAL",    "STATIC/DIFF.PAL",   "STATIC/MOUSE.SHP",
    "STATIC/CRED.DAT",   "STATIC/CRED.PAL",    "STATIC/CREDITS.DAT",  "STATIC/HELP1.DAT",  "STATIC/HELP2.DAT",
    "STATIC/HELP3.DAT",  "USECODE/EUSECODE.FLX", "USECODE/UNKDS.DAT", "USECODE/UNKCOFF.DAT", "STATIC/STUFF.DAT",
};

// Shape numbers handed to shapes_file for a variant whose window_shapes is false.
constexpr std::array<std::uint16_t, 2> window_shapes{window_shape_a, window_shape_b};

// A size that none of the editions' UNKCOFF.DAT has.
constexpr std::size_t unknown_unkcoff_size = 1000;

// Each variant changes only its named fields from GameFolderVariant's defaults; its name is the
// folder it is written to.
constexpr std::array<GameFolderVariant, 7> variants{{
    {.name = "complete"},
    {.name = "no-config", .settings_file = false},
    {.name = "no-sound", .sound = false},
    {.name = "unrecognised", .edition = std::nullopt},
    {.name = "no-windows", .window_shapes = false},
    {.name = "effects", .added_settings = effects_on_settings},
    {.name = "vastmark", .generator_kit = true},
}};

// Parent folders are created first since the names hold subfolders such as STATIC/ and USECODE/;
// an existing file is overwritten.
void copy_file(const fs::path& data, const fs::path& out, std::string_view name) {
    fs::create_directories((out / name).parent_path());
    fs::copy_file(data / name, out / name, fs::copy_options::overwrite_existing);
}

}  // namespace

std::span<const GameFolderVariant> game_folder_variants() { return variants; }

void write_game_folder(const fs::path& data, const fs::path& out, const GameFolderVariant& variant) {
    // The kit's folder is a whole data folder: its own archives beside copies of the others.
    const fs::path source = variant.generator_kit ? data / "generator" : data;
    for (const std::string_view name : always_copied) copy_file(source, out, name);
    if (variant.window_shapes)
        copy_file(source, out, "STATIC/SHAPES.FLX");
    else
        write_data_file(out, "STATIC/SHAPES.FLX", shapes_file(window_shapes));
    // With settings_file false (no-config) no HALVROST.CFG is written at all.
    if (variant.settings_file) {
        // Settings come from the source folder's HALVROST.CFG, with the variant's added lines
        // appended after its last byte; the effects variant appends effects_on_settings.
        Bytes settings = read_whole_file(source / "HALVROST.CFG");
        settings.insert(settings.end(), variant.added_settings.begin(), variant.added_settings.end());
        write_data_file(out, "HALVROST.CFG", settings);
    }
    if (variant.sound) copy_file(source, out, "SOUND/SOUND.FLX");
    // Without an edition, the UNKCOFF.DAT copied earlier from the source is replaced by a
    // 1000-byte file so that no edition matches.
    if (variant.edition)
        write_edition(out, *variant.edition);
    else
        write_data_file(out, "USECODE/UNKCOFF.DAT", unkcoff_file(unknown_unkcoff_size));
}

// All seven variants come from the same data folder, each into out / name, e.g. out / "no-sound".
void write_game_folders(const fs::path& data, const fs::path& out) {
    for (const GameFolderVariant& variant : variants) write_game_folder(data, out / variant.name, variant);
}

}  // namespace halvrost::sample
