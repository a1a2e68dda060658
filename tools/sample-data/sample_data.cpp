#include "sample-data/sample_data.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "sample-data/amf_data.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/breakage_data.h"
#include "sample-data/config_data.h"
#include "sample-data/credits_data.h"
#include "sample-data/damage_data.h"
#include "sample-data/editions.h"
#include "sample-data/flex_image.h"
#include "sample-data/fonts_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/glob_data.h"
#include "sample-data/help_credits_data.h"
#include "sample-data/languages_data.h"
#include "sample-data/lighting_data.h"
#include "sample-data/map_data.h"
#include "sample-data/mod_folder_data.h"
#include "sample-data/movie_data.h"
#include "sample-data/music_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/save_list_data.h"
#include "sample-data/savegame_data.h"
#include "sample-data/sequel_data.h"
#include "sample-data/shapes_data.h"
#include "sample-data/sound_data.h"
#include "sample-data/stuff_data.h"
#include "sample-data/type_flags_data.h"
#include "sample-data/usecode_data.h"
#include "sample-data/weapon_overlays_data.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

void write_data_file(const fs::path& out, const fs::path& relative, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = out / relative;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void write_game_files(const fs::path& out) {
    for (const char* folder : {"STATIC", "USECODE", "SOUND"}) fs::create_directories(out / folder);
    write_data_file(out, "STATIC/TYPEFLAG.DAT", typeflag_file(sample_shape_records()));
    write_data_file(out, "STATIC/ANIM.DAT", anim_dat_file(sample_anim_actions()));
    write_data_file(out, "STATIC/WPNOVLAY.DAT", wpnovlay_file(sample_anim_actions()));
    write_data_file(out, "STATIC/DTABLE.FLX", dtable_file(sample_npc_types()));
    write_data_file(out, "SOUND/SOUND.FLX", sound_flx(sample_sounds()));
    write_data_file(out, "STATIC/GAMEPAL.PAL", palette_file(0));
    write_data_file(out, "STATIC/MISC.PAL", palette_file(1));
    write_data_file(out, "STATIC/DIFF.PAL", palette_file(2));
    write_data_file(out, "STATIC/XFORMPAL.DAT", xformpal_file(palette_file(0)));
    write_data_file(out, "STATIC/TRIG.DAT", trig_file());
    write_data_file(out, "STATIC/SHAPES.FLX", shapes_file());
    write_data_file(out, "STATIC/GUMPS.FLX", gumps_file());
    write_data_file(out, "STATIC/MOUSE.SHP", mouse_file());
    write_data_file(out, "STATIC/FONTS.FLX", fonts_file());
    write_data_file(out, "STATIC/GLOB.FLX", flex_image(sample_glob_entries()));
    write_data_file(out, "STATIC/DAMAGE.FLX", flex_image({breakage_damage_table()}));
    write_data_file(out, "STATIC/FIXED.DAT", flex_image(sample_map_entries()));
    write_data_file(out, "STATIC/CRED.DAT", bmp8_file(credits_width, credits_height));
    write_data_file(out, "STATIC/CRED.PAL", palette_file(credits_palette));
    write_data_file(out, "STATIC/CREDITS.DAT", credits_script());
    write_data_file(out, "STATIC/STUFF.DAT", stuff_file());
    write_data_file(out, "USECODE/UNKCOFF.DAT", unkcoff_file(french_unkcoff_size));
    write_help_and_credits(out);
    // French 1.08 numbers its script intrinsics as the engine does, so the script archive below
    // needs no remapped numbers.
    write_edition(out, Edition::French108);
    write_usecode_data(out);
    const std::string_view settings = main_folder_settings();
    write_data_file(out, "HALVROST.CFG", Bytes(settings.begin(), settings.end()));
}

void write_sample_data(const fs::path& out) {
    for (const char* folder : {"FLICS", "MUSIC", "SAVEGAME"}) fs::create_directories(out / folder);
    write_game_files(out);
    write_data_file(out, "SOUND/m01.amf", amf_file(sample_module()));
    write_sample_music(out / "SOUND");
    write_sample_movies(out);
    // A saved game in slot 1 and its damaged forms in slots 2 to 10, each described as what it is.
    write_data_file(out, "SAVEGAME/SAVEGAME.1", described_savegame_image(sample_saved_world(), "SAMPLE WORLD"));
    for (std::size_t i = 0; i < all_save_damages.size(); ++i)
        write_data_file(out, "SAVEGAME/SAVEGAME." + std::to_string(i + 2),
                        described_damaged_savegame(all_save_damages[i]));
    // Saved games with descriptions, for the saved-game list.
    write_save_list(out / "save-list" / "SAVEGAME");
    // A data folder of each edition, for the edition recognition.
    write_sample_editions(out / "editions");
    // The sequel's data for the moves import, and a copy whose animation table lacks action 27.
    write_sequel_data(out / "coldmere");
    write_sequel_data(out / "coldmere-without-27", false);
    // The languages folder, for a run whose working folder is the data folder.
    write_sample_languages(out / "languages");
    write_sample_ceiling_lights(out / "ceiling_lights");
    // A mod folder with maps of its own but no globs.
    write_sample_mod(out / "mods" / "sample");
    for (const ConfigSample& config : sample_config_files()) {
        const Bytes text(config.text.begin(), config.text.end());
        write_data_file(out, "config-variants/" + config.name, text);
    }
    // The level generator's kit, last, as it copies the files above.
    write_generator_kit(out / "generator", out);
}

}  // namespace halvrost::sample
