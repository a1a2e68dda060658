// Building the Game from a data folder: the standing processes, the data variants, the edition and
// language, the save and mods folders, and damaged or unrecognised data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/mods_folder.h"
#include "game/shell_processes.h"
#include "game_fixture.h"
#include "gamedata/config.h"
#include "gamedata/file_io.h"
#include "gamedata/languages.h"
#include "sample-data/mod_folder_data.h"
#include "support/error_text.h"
#include "world/kernel/kernel.h"
#include "world/palette_cycle.h"
#include "world/pickup_notices.h"
#include "world/world.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;

// One expected standing process. is tests its dynamic type, type is its process type number and hz
// its frequency when timed.
struct StandingCase {
    const char* name;
    std::function<bool(Process*)> is;
    std::uint16_t type;
    std::uint32_t hz;  // 0: not a timed process
    bool runs_under_modal;
};

// The predicate is true when the process's dynamic type is P or derives from P; a null pointer
// casts to null and gives false.
template <typename P>
std::function<bool(Process*)> is_a() {
    return [](Process* p) { return dynamic_cast<P*>(p) != nullptr; };
}

TEST(GameConstruct, KernelHoldsTheSevenStandingProcesses) {
    const GameFolder folder;
    const auto game = folder.make_game();
    const StandingCase cases[] = {
        {"palette cycle", is_a<PaletteCycleProcess>(), 584, 30, true},
        {"pickup list", is_a<PickupListProcess>(), 0, 0, true},
        {"key daemon", is_a<KeyDaemon>(), 0, 45, true},
        {"combat control", is_a<CombatControl>(), 583, 60, false},
        {"mouse daemon", is_a<MouseDaemon>(), 0, 60, true},
        {"game clock", is_a<GameClock>(), 581, 30, true},
        {"dumb timer", is_a<DumbTimer>(), 0, 0, true},
    };
    Kernel& kernel = game->kernel();
    // The count equals the table's size, so no process runs beyond those listed.
    EXPECT_EQ(kernel.live_count(), std::size(cases));
    // Case n is checked against pid n, so the table's order is the pid order the kernel must
    // assign.
    for (std::uint16_t pid = 1; pid <= std::size(cases); ++pid) {
        const StandingCase& c = cases[pid - 1];
        SCOPED_TRACE(c.name);
        Process* process = kernel.get_process(pid);
        ASSERT_NE(process, nullptr);
        EXPECT_TRUE(c.is(process));
        EXPECT_EQ(process->type, c.type);
        EXPECT_EQ(process->level, 1);
        EXPECT_EQ(process->runs_under_modal, c.runs_under_modal);
        // An untimed process is compared as 0 Hz.
        EXPECT_EQ(process->as_timed() ? process->as_timed()->frequency : 0u, c.hz);
    }
    // Pid 8 is empty, right after the seven.
    EXPECT_EQ(kernel.get_process(8), nullptr);
    // The game's combat control accessor must return the very process at pid 4.
    EXPECT_EQ(game->combat_control(), kernel.get_process(4));
    EXPECT_EQ(game->modal(), nullptr);
}

TEST(GameConstruct, VariantsOfTheDataFolder) {
    struct Case {
        const char* variant;
        bool audio;
        bool first_run;  // no settings file: bigvideo and subtitles switched on
    };
    // With first_run true the || makes the stored value irrelevant: bigvideo and subtitles must be
    // on.
    for (const Case c : {Case{"complete", true, false}, Case{"no-config", true, true}, Case{"no-sound", false, false}}) {
        SCOPED_TRACE(c.variant);
        const GameFolder folder(c.variant);
        const Config stored = read_config(folder.data() / "HALVROST.CFG");
        const auto game = folder.make_game();
        // An audio object exists only when the folder has sound data.
        EXPECT_EQ(game->audio() != nullptr, c.audio);
        EXPECT_EQ(game->settings().bigvideo, c.first_run || stored.bigvideo);
        EXPECT_EQ(game->settings().subtitles, c.first_run || stored.subtitles);
    }
}

// Each edition fixes a code and a number: German 1.07 gives DE and 2, US 1.23 gives US and 1,
// French 1.08 gives FR and 0.
TEST(GameConstruct, EditionGivesTheDataLanguage) {
    struct Case {
        sample::Edition edition;
        const char* code;
        int language;
    };
    for (const Case c : {Case{sample::Edition::German107, "DE", 2}, Case{sample::Edition::Us123, "US", 1},
                         Case{sample::Edition::French108, "FR", 0}}) {
        SCOPED_TRACE(c.code);
        const GameFolder folder(sample::GameFolderVariant{.name = "edition", .edition = c.edition});
        const auto game = folder.make_game();
        EXPECT_EQ(game->data_language(), c.code);
        // game_data_language takes no game, so it reflects the most recently built one.
        EXPECT_EQ(game_data_language(), c.language);
    }
}

TEST(GameConstruct, UnrecognisedDataFailsWithTheSupportedVersions) {
    const GameFolder folder("unrecognised");
    EXPECT_EQ(testing::error_text([&] { folder.make_game(); }),
              "unrecognised game data in '" + folder.data().string() +
                  "': supported versions are French 1.08, US 1.23, English 1.01 and German 1.07");
}

// Each reader's own failure leaves the constructor behind the file's name; what was built is
// released (checked by ASan).
TEST(GameConstruct, DamagedDataFilesFailWithTheReadersErrors) {
    struct Case {
        const char* file;
        // npos removes the file; any other value truncates it to that many bytes with resize_file.
        std::size_t keep;  // bytes kept; npos removes the file
        std::function<std::string(const fs::path& data)> error;
    };
    const auto cannot_open = [](const char* file) {
        // The expected text holds the full path under the data folder.
        return [file](const fs::path& data) { return "cannot open " + (data / file).string(); };
    };
    // A damaged file is named before its reader's text, once.
    const auto damaged = [](const char* file, std::string text) {
        // The whole string is compared, so a path written twice, or a missing reader's text,
        // fails.
        return [file, text](const fs::path& data) { return (data / file).string() + ": " + text; };
    };
    const Case cases[] = {
        {"STATIC/SHAPES.FLX", std::string::npos, cannot_open("STATIC/SHAPES.FLX")},
        {"STATIC/MOUSE.SHP", std::string::npos, cannot_open("STATIC/MOUSE.SHP")},
        {"USECODE/EUSECODE.FLX", std::string::npos, cannot_open("USECODE/EUSECODE.FLX")},
        {"STATIC/TRIG.DAT", 100, damaged("STATIC/TRIG.DAT", "TRIG.DAT too short")},
        {"STATIC/MOUSE.SHP", 10, damaged("STATIC/MOUSE.SHP", "read past end of data")},
        {"STATIC/DIFF.PAL", 700, damaged("STATIC/DIFF.PAL", "palette must hold 768 bytes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh folder per case keeps one case's damage from reaching the next.
        const GameFolder folder;
        const fs::path path = folder.data() / c.file;
        if (c.keep == std::string::npos)
            fs::remove(path);
        else
            fs::resize_file(path, c.keep);
        EXPECT_EQ(testing::error_text([&] { folder.make_game(); }), c.error(folder.data()));
    }
}

// A mod folder holds the saves (unless a save folder is given) and its maps stand in for the
// shipped ones; the globs still come from the data folder.
TEST(GameConstruct, ModFolderHoldsTheSavesAndTheMaps) {
    const GameFolder folder;
    const fs::path data = folder.data();
    const fs::path mod = folder.folder() / "mods" / "sample";
    sample::write_sample_mod(mod);
    struct Case {
        const char* name;
        fs::path save, mod, expected_saves, maps;
    };
    // With no mod, saves and maps come from the data folder. With a mod, both come from the mod.
    // With a save folder as well, only the saves move there and the maps stay with the mod.
    for (const Case& c : {Case{"data folder", "", "", data / "SAVEGAME", data / "STATIC/FIXED.DAT"},
                          Case{"mod folder", "", mod, mod / "SAVEGAME", mod / "STATIC/FIXED.DAT"},
                          Case{"save override", folder.folder() / "saves", mod, folder.folder() / "saves",
                               mod / "STATIC/FIXED.DAT"}}) {
        SCOPED_TRACE(c.name);
        // Built directly with data, save and mod paths; an empty path leaves that choice to the
        // game, as make_game does.
        Game game(data, c.save, c.mod);
        EXPECT_EQ(game.save_folder(), c.expected_saves);
        EXPECT_EQ(game.world().map_archive->bytes(), read_whole_file(c.maps));
        // In every case the globs match the data folder's own GLOB.FLX.
        EXPECT_EQ(game.world().glob_archive->bytes(), read_whole_file(data / "STATIC/GLOB.FLX"));
    }
}

TEST(GameConstruct, ModsFolderBesideTheDataFolder) {
    struct Case {
        fs::path data, mods;
    };
    // A trailing separator puts mods inside the data folder; without one it is a sibling.
    for (const Case& c : {Case{"games/data", "games/mods"}, Case{"games/data/", "games/data/mods"},
                          Case{"data", "mods"}}) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(mods_folder_of(c.data), c.mods);
    }
    const GameFolder folder;
    EXPECT_EQ(folder.make_game()->mods_folder(), folder.folder() / "mods");
}

TEST(GameConstruct, WindowShapesArePreparedForBreaking) {
    struct Case {
        const char* variant;
        std::vector<std::uint16_t> prepared;
    };
    for (const Case& c : {Case{"complete", {634, 841}}, Case{"no-windows", {}}}) {
        SCOPED_TRACE(c.variant);
        const GameFolder folder(c.variant);
        const auto game = folder.make_game();
        std::vector<std::uint16_t> prepared;
        // Walking the shapes in the order 634, 841 keeps the result comparable with the expected
        // vectors.
        for (const std::uint16_t shape : {634, 841})
            if (game->glass_debris().piece_count(shape) > 0) prepared.push_back(shape);
        EXPECT_EQ(prepared, c.prepared);
    }
}

}  // namespace
}  // namespace halvrost
