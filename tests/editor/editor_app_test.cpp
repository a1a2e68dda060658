// EditorApp on the generator kit and its editor mod folder: start, game data, new and copied
// maps, undo and redo, saving.
#include "editor/editor_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor_harness.h"
#include "editor_language.h"
#include "gamedata/file_io.h"
#include "gen/flex_entries.h"
#include "gen/map_items.h"
#include "map_item_maker.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "support/error_text.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;
namespace kit = sample::editor_kit;
namespace mod = sample::editor_mod;
using test::EditorHarness;
using test::InLanguage;

// Map numbers are FIXED.DAT entry indices; an empty entry means that map is not stored.
std::vector<std::int32_t> stored_maps(const fs::path& folder) {
    std::vector<std::int32_t> numbers;
    const gen::FlexEntries entries = gen::read_flex_entries(folder / "STATIC/FIXED.DAT");
    for (std::size_t n = 0; n < entries.size(); ++n)
        if (!entries[n].empty()) numbers.push_back(static_cast<std::int32_t>(n));
    return numbers;
}

// The sample mod stores maps 1, 2 and 4, so the start maps 400, 3 and 0 fall back to map 1, the
// first stored one.
TEST(EditorApp, StartOpensTheStartMapOrTheFirstStoredOne) {
    EditorHarness harness;
    struct Case {
        std::int32_t start, opened;
    };
    for (const Case c : {Case{2, 2}, Case{400, 1}, Case{3, 1}, Case{0, 1}}) {
        EditorOptions options = harness.options();
        options.start_map = c.start;
        EXPECT_EQ(harness.open(options).map_number, c.opened) << c.start;
    }
}

TEST(EditorApp, LearnsFromTheShippedData) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    EXPECT_EQ(app.trigger_class, kit::trigger_class);
    EXPECT_TRUE(app.class_bits[kit::calling_device]);
    EXPECT_TRUE(app.class_bits[kit::spawning_device]);
    EXPECT_FALSE(app.class_bits[kit::decoy_device]);
    EXPECT_TRUE(app.aiming_shapes[kit::calling_device]);    // 3 of 4
    EXPECT_FALSE(app.aiming_shapes[kit::spawning_device]);  // 2 of 2
    // Link settings are keyed by shape shifted up 16 bits, ORed with the target value.
    const LinkSetting device = app.link_settings.at(std::uint32_t{kit::calling_device} << 16 | kit::device_target);
    EXPECT_EQ(std::tuple(device.argument, device.map_bits, device.count, device.total), std::tuple(2, 5, 2, 3));
    const LinkSetting every = app.link_settings.at(every_shape_key | kit::device_target);
    EXPECT_EQ(std::tuple(every.argument, every.map_bits, every.count, every.total), std::tuple(0, 0, 2, 5));
    std::size_t largest = 0;
    for (const Bytes& map : gen::read_flex_entries(harness.data() / "STATIC/FIXED.DAT"))
        largest = std::max(largest, map.size());
    // busiest_map_records is the largest shipped map entry in bytes divided by 16.
    EXPECT_EQ(app.busiest_map_records, largest / 16);
    EXPECT_EQ(app.mod_level_records().levels.size(), 1u);

    // A mod map busier than every shipped one changes nothing learnt.
    const std::vector<sample::MapItemRecord> busy(largest / 16 + 100, {.x = 700, .y = 700, .shape = kit::sign});
    sample::write_data_file(harness.mod(), "STATIC/FIXED.DAT",
                            sample::flex_image({std::nullopt, sample::map_entry(busy)}));
    EXPECT_EQ(harness.open().busiest_map_records, largest / 16);
}

TEST(EditorApp, OpensTheSampleDataGeneratorFolderAndItsMod) {
    InLanguage in(test::english);
    EditorHarness harness;
    const fs::path sample = harness.dir() / "sample";
    sample::write_sample_data(sample);
    EditorOptions options = harness.options();
    options.data_folder = sample / "generator";
    options.mod_folder = sample / "generator" / "mods" / "editor";
    EditorApp& app = harness.open(options);
    EXPECT_EQ(app.trigger_class, kit::trigger_class);
    // The generator's mod stores maps 1, 2 and 4, so new_map takes 3, the lowest free number.
    EXPECT_EQ(app.map_numbers(), (std::vector<std::int32_t>{1, 2, 4}));
    app.new_map();
    EXPECT_EQ(app.status, "New map 3: floor of mission 1 (glob 25) and start egg 0x1E.");
}

TEST(EditorApp, DamagedGameDataEndsTheStartWithTheReadersText) {
    using Text = std::string (*)(const fs::path&);
    const Text cannot_open = [](const fs::path& path) { return "cannot open " + path.string(); };
    const Text short_palette = [](const fs::path& path) { return path.string() + ": palette must hold 768 bytes"; };
    struct Case {
        const char* file;
        std::size_t keep;  // bytes kept; the file is removed when npos, an empty archive when 0
        Text text;
    };
    const Case cases[] = {
        {"STATIC/SHAPES.FLX", std::string::npos, cannot_open},
        {"STATIC/GAMEPAL.PAL", 700, short_palette},
        {"STATIC/DTABLE.FLX", 0, [](const fs::path&) { return std::string("DTABLE.FLX entry 0 too short"); }},
        {"STATIC/FIXED.DAT", std::string::npos, cannot_open},
        {"mods/editor/STATIC/GAMEPAL.PAL", 10, short_palette},  // the mod's copy comes first
    };
    for (const Case& c : cases) {
        EditorHarness harness;
        const fs::path path = harness.data() / c.file;
        // npos deletes the file, 0 writes an archive with one 100-byte entry, and any other value
        // writes that many bytes of 1.
        if (c.keep == std::string::npos) {
            fs::remove(path);
        } else if (c.keep == 0) {
            sample::write_data_file(harness.data(), c.file, sample::flex_image({Bytes(100, 0)}));
        } else {
            sample::write_data_file(harness.data(), c.file, Bytes(c.keep, 1));
        }
        // open throws, and the message it carries must match the reader's text for that path.
        EXPECT_EQ(halvrost::testing::error_text([&] { harness.open(); }), c.text(path)) << c.file;
    }
}

TEST(EditorApp, NewMapLaysTheBrightFloorGlobAndTheStartEgg) {
    for (const int language : {test::english, test::french}) {
        InLanguage in(language);
        EditorHarness harness;
        EditorApp& app = harness.open();
        app.new_map();
        ASSERT_EQ(app.map_number, 3);
        EXPECT_EQ(app.status, language == test::english
                                  ? "New map 3: floor of mission 1 (glob 25) and start egg 0x1E."
                                  : "Nouvelle carte 3 : sol de la mission 1 (glob 25) et œuf de départ 0x1E.");
        // Nine floor glob eggs followed by one start egg.
        ASSERT_EQ(app.items.size(), 10u);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Eggs are laid row by row in a 3 × 3 grid, 512 apart, from 8703, 8703.
                const MapItem& egg = app.items[static_cast<std::size_t>(3 * j + i)];
                EXPECT_EQ(std::tuple(egg.shape, egg.frame, egg.quality, egg.x, egg.y, egg.z),
                          std::tuple(16, 0, mod::bright_floor_glob, 8703 + 512 * i, 8703 + 512 * j, 0));
            }
        const MapItem& start = app.items.back();
        EXPECT_EQ(std::tuple(start.shape, start.frame, start.quality, start.x, start.y, start.z),
                  std::tuple(404, 1, 0x1E, 8960, 8960, 0));
        // The view centre is ((x - y) / 2, (x + y) / 4 - z): for the start egg at 8960, 8960, 0
        // that is 0 and 4480.
        EXPECT_EQ(app.view_center_x, 0);
        EXPECT_EQ(app.view_center_y, 8960 * 0.5);
        // A second new map finds no free slot, reports it and leaves map 3 open.
        app.new_map();
        EXPECT_EQ(app.status,
                  language == test::english ? "No free map slot left." : "Plus d'emplacement de carte libre.");
        EXPECT_EQ(app.map_number, 3);
    }
}

// With no glob eggs in mod map 1, the new map gets only the start egg, and glob 0 is reported.
TEST(EditorApp, NewMapWithoutGlobEggsInMapOneGetsTheStartEggOnly) {
    InLanguage in(test::english);
    EditorHarness harness;
    const std::vector<sample::MapItemRecord> no_globs = {{.x = 600, .y = 600, .shape = kit::sign}};
    sample::write_data_file(harness.mod(), "STATIC/FIXED.DAT",
                            sample::flex_image({std::nullopt, sample::map_entry(no_globs), std::nullopt}));
    EditorApp& app = harness.open();
    app.new_map();
    EXPECT_EQ(app.status, "New map 2: floor of mission 1 (glob 0) and start egg 0x1E.");
    ASSERT_EQ(app.items.size(), 1u);
    EXPECT_EQ(std::tuple(app.items[0].x, app.items[0].y, app.items[0].z), std::tuple(8960, 8960, 0));
}

TEST(EditorApp, CopyMapOpensTheCopyAndLeavesTheSource) {
    for (const int language : {test::english, test::french}) {
        InLanguage in(language);
        EditorHarness harness;
        EditorOptions options = harness.options();
        options.start_map = 2;
        EditorApp& app = harness.open(options);
        const Bytes before = gen::encode_map_items(app.items);
        app.copy_map();
        EXPECT_EQ(app.map_number, 3);
        EXPECT_EQ(app.status, language == test::english ? "Map 2 copied to map 3" : "Carte 2 copiée vers la carte 3");
        // The copy opens with the same encoded items, and map 2 in the mod data keeps them too.
        EXPECT_EQ(gen::encode_map_items(app.items), before);
        EXPECT_EQ(gen::encode_map_items(app.mod_data.map_items(2)), before);
    }
}

TEST(EditorApp, RunsWithoutAWindowOnAnyClock) {
    EditorHarness harness;
    // The clock function is used in place of real time, so status_time is exactly 42.5, and no
    // renderer is made without a window.
    EditorApp app(harness.options(), [] { return 42.5; });
    app.set_status("ready");
    EXPECT_EQ(std::tuple(app.status, app.status_time), std::tuple("ready", 42.5));
    EXPECT_EQ(app.renderer, nullptr);
}

// Changes the open map's first item's quality as a panel does, in one edit group.
void edit(EditorApp& app, std::uint16_t quality) {
    const MapItem previous = app.items.front();
    app.items.front().quality = quality;
    app.record_change(previous);
    // Closing the group after each change makes every call its own undo snapshot.
    app.close_edit_group();
}

TEST(EditorApp, UndoKeepsTwoHundredSnapshots) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    // 201 edits push 201 snapshots, but the stack keeps only the newest undo_limit of them.
    for (std::uint16_t q = 1; q <= 201; ++q) edit(app, q);
    EXPECT_EQ(app.undo_stack.size(), undo_limit);
    while (!app.undo_stack.empty()) app.undo();
    // The oldest snapshot, taken before the edit to 1, was dropped, so undoing everything stops at
    // quality 1.
    EXPECT_EQ(app.items.front().quality, 1);  // the first edit can no longer be undone
    EXPECT_EQ(app.redo_stack.size(), undo_limit);
}

TEST(EditorApp, OneEditGroupMakesOneSnapshot) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    const std::uint16_t original = app.items.front().quality;
    // All twenty changes fall in one open edit group, like one slider drag.
    for (std::uint16_t q = 1; q <= 20; ++q) {  // one slider drag
        const MapItem previous = app.items.front();
        app.items.front().quality = q;
        app.record_change(previous);
    }
    // Only the snapshot from before the first change is kept, so one undo goes back to the
    // original.
    app.close_edit_group();
    EXPECT_EQ(app.undo_stack.size(), 1u);
    EXPECT_TRUE(app.map_changed);
    app.undo();
    EXPECT_EQ(app.items.front().quality, original);
}

TEST(EditorApp, UndoRedoUndoReturnsTheSameMapAndANewEditEmptiesRedo) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    const Bytes original = gen::encode_map_items(app.items);
    edit(app, 7);
    const Bytes edited = gen::encode_map_items(app.items);
    app.selection = {app.items.front().id};
    app.undo();
    EXPECT_EQ(gen::encode_map_items(app.items), original);
    app.redo();
    EXPECT_EQ(gen::encode_map_items(app.items), edited);
    app.undo();
    EXPECT_EQ(gen::encode_map_items(app.items), original);
    EXPECT_EQ(app.selection.size(), 1u);  // undo leaves the selection alone
    // A fresh edit after undo clears the redo stack.
    edit(app, 9);
    EXPECT_TRUE(app.redo_stack.empty());
}

TEST(EditorApp, OpeningAMapEmptiesTheStacksAndEndsTheTeleporterTool) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    edit(app, 3);
    app.undo();
    app.tool = teleporter_tool;
    app.tool_value = 5;
    // Opening a map clears both stacks and resets the tool and its value to 0.
    app.open_map(1);
    EXPECT_TRUE(app.undo_stack.empty());
    EXPECT_TRUE(app.redo_stack.empty());
    EXPECT_EQ(std::tuple(app.tool, app.tool_value), std::tuple(0, 0));
    EXPECT_FALSE(app.mod_data.maps_changed());  // the map was undone to what was stored
    // Map 0 is refused, so map 1 stays open.
    app.open_map(0);                            // map 0 can never be stored
    EXPECT_EQ(app.map_number, 1);
}

TEST(EditorApp, CentringFollowsTheStartEggElseTheBusiestCell) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    const auto at = [](std::int32_t id, std::uint16_t shape, std::int32_t x, std::int32_t y, std::uint8_t frame = 0,
                       std::uint16_t quality = 0) { return test::make_item(id, shape, frame, quality, 0, 0, x, y); };
    app.items = {at(1, kit::sign, 1100, 100), at(2, kit::sign, 600, 600), at(3, kit::sign, 700, 700),
                 at(4, kit::sign, 100, 1100), at(5, kit::sign, 200, 1200)};
    app.centre_on_start();  // cells (1, 1) and (0, 2) hold two each: (0, 2) sorts first
    // Cell (0, 2) has its centre at 256, 1280, so x is (256 - 1280) / 2 = -512 and y is (256 +
    // 1280) / 4 = 384.
    EXPECT_EQ(app.view_center_x, (2.0 * 256 - 2.0 * 1280) * 0.25);
    EXPECT_EQ(app.view_center_y, (2.0 * 1280 + 2.0 * 256) * 0.125);
    // An item of shape 404, frame 1, quality 0x1E, counts as the start egg and takes precedence
    // over the busiest cell.
    app.items.push_back(at(6, 404, 3000, 2000, 1, 0x1E));
    app.items.back().z = 16;
    app.centre_on_start();
    // The egg at 3000, 2000, z 16 gives 500 and 1250 - 16.
    EXPECT_EQ(app.view_center_x, (6000.0 - 4000.0) * 0.25);
    EXPECT_EQ(app.view_center_y, (4000.0 + 6000.0) * 0.125 - 16);
    app.items.clear();
    app.centre_on_start();
    // With no items at all the centre is 0, 4096.
    EXPECT_EQ(std::tuple(app.view_center_x, app.view_center_y), std::tuple(0.0, 4096.0));
}

TEST(EditorApp, SelectShapeAndCentreAtStart) {
    EditorHarness harness;
    EditorOptions options = harness.options();
    options.start_map = 2;
    options.select_shape = kit::sign;
    // select_shape selects the first item of that shape and frames it.
    EditorApp& selected = harness.open(options);
    ASSERT_EQ(selected.selection.size(), 1u);
    EXPECT_EQ(selected.framed_id, selected.items.front().id);
    EXPECT_EQ(selected.view_center_x, 0);  // the sign stands at (3000, 3000)
    options.center_x = 1000;
    options.center_y = 0;
    options.center_z = 8;
    EditorApp& centred = harness.open(options);
    EXPECT_EQ(centred.selection.size(), 1u);
    // An explicit centre of 1000, 0, 8 gives 500 and 250 - 8, and the selection is still made.
    EXPECT_EQ(std::tuple(centred.view_center_x, centred.view_center_y), std::tuple(500.0, 250.0 - 8));
    options.select_shape = 3;  // no item has it
    options.center_x = -1;
    // With no item of the shape, nothing is selected.
    EditorApp& unselected = harness.open(options);
    EXPECT_TRUE(unselected.selection.empty());
}

TEST(EditorApp, SavingToANewModFolderCarriesEveryMapAndKeepsItsOwn) {
    InLanguage in(test::english);
    EditorHarness harness;
    const fs::path other = harness.dir() / "other mod";
    const std::vector<sample::MapItemRecord> own = {{.x = 900, .y = 900, .shape = kit::sign}};
    std::vector<std::optional<Bytes>> entries(10);
    entries[9] = sample::map_entry(own);
    sample::write_data_file(other, "STATIC/FIXED.DAT", sample::flex_image(entries));
    EditorApp& app = harness.open();
    edit(app, 77);
    // The status repeats the folder text as typed, trailing slash included.
    app.mod_folder_text = other.string() + "/";
    app.save();
    EXPECT_EQ(app.status, "Saved to " + other.string() + "/");
    EXPECT_FALSE(app.unsaved());
    // The new folder gets maps 1, 2 and 4 from the current data and keeps its own map 9.
    EXPECT_EQ(stored_maps(other), (std::vector<std::int32_t>{1, 2, 4, 9}));
    const auto map_one = gen::parse_map_items(gen::read_flex_entries(other / "STATIC/FIXED.DAT")[1]);
    EXPECT_EQ(map_one.front().quality, 77);
    EXPECT_FALSE(gen::read_flex_entries(other / "STATIC/GLOB.FLX").at(mod::dark_floor_glob).empty());
    // The folder the data was opened from is not written to.
    EXPECT_EQ(stored_maps(harness.mod()), (std::vector<std::int32_t>{1, 2, 4}));  // the old folder as it was
}

TEST(EditorApp, SaveRefusalsAndFailuresLeaveTheDataUnsaved) {
    EditorHarness harness;
    // A plain file makes any path beneath it impossible to create, so that save fails.
    sample::write_data_file(harness.dir().path(), "plain-file", Bytes(4, 0));
    // 200 bytes of 0xFF make a FIXED.DAT that cannot be read, so saving over it fails.
    sample::write_data_file(harness.dir() / "damaged", "STATIC/FIXED.DAT", Bytes(200, 0xFF));
    const fs::path shipped = harness.data() / "STATIC/FIXED.DAT";
    const auto shipped_size = fs::file_size(shipped);
    struct Case {
        std::string folder_text;
        std::string english, french;  // the status, or its start
    };
    const Case cases[] = {
        {"", "Set a mod folder before saving.", "Indiquez un dossier de mod avant d'enregistrer."},
        {harness.data().string(), "The mod folder is the data folder: set another folder before saving.",
         "Le dossier de mod est le dossier des données : indiquez un autre dossier avant d'enregistrer."},
        {(harness.data() / "mods" / "..").string() + "/", "The mod folder is the data folder",
         "Le dossier de mod est le dossier des données"},
        {(harness.dir() / "plain-file" / "mod").string(), "Save failed: ", "Échec de l'enregistrement : "},
        {(harness.dir() / "damaged").string(), "Save failed: ", "Échec de l'enregistrement : "},
    };
    for (const Case& c : cases)
        for (const int language : {test::english, test::french}) {
            InLanguage in(language);
            EditorApp& app = harness.open();
            edit(app, 5);
            app.mod_folder_text = c.folder_text;
            app.save();
            // Failures carry the error text after this opening, so only the start of the status is
            // compared.
            EXPECT_TRUE(app.status.starts_with(language == test::english ? c.english : c.french)) << app.status;
            EXPECT_TRUE(app.unsaved()) << c.folder_text;
            // After a refused or failed save the edit is still unsaved, so quitting asks for
            // confirmation.
            EXPECT_FALSE(app.can_quit());
            EXPECT_TRUE(app.confirm_quit_requested);
        }
    // The shipped FIXED.DAT keeps its size through every refusal and failure.
    EXPECT_EQ(fs::file_size(shipped), shipped_size);
}

TEST(EditorApp, SavingRefusesAModWhoseFoldersOrFilesAreReallyTheShippedOnes) {
    InLanguage in(test::english);
    EditorHarness harness;
    const fs::path shipped = harness.data() / "STATIC";
    const Bytes fixed = read_whole_file(shipped / "FIXED.DAT");
    const Bytes globs = read_whole_file(shipped / "GLOB.FLX");
    // Makes a mod whose STATIC file is a symlink to the shipped file of the same name.
    const auto link_file = [&](const fs::path& mod, const char* name) {
        fs::create_directories(mod / "STATIC");
        fs::create_symlink(shipped / name, mod / "STATIC" / name);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path& mod)> make;
        bool saves;
    };
    // Symlinks that lead the mod folder, its STATIC folder, FIXED.DAT or GLOB.FLX to shipped data
    // are refused; a mod folder linked anywhere else saves.
    const Case cases[] = {
        {"linked mod folder", [&](const fs::path& mod) { fs::create_directory_symlink(harness.data(), mod); }, false},
        {"linked STATIC",
         [&](const fs::path& mod) {
             fs::create_directories(mod);
             fs::create_directory_symlink(shipped, mod / "STATIC");
         },
         false},
        {"linked FIXED.DAT", [&](const fs::path& mod) { link_file(mod, "FIXED.DAT"); }, false},
        {"linked GLOB.FLX", [&](const fs::path& mod) { link_file(mod, "GLOB.FLX"); }, false},
        {"mod folder linked elsewhere",
         [&](const fs::path& mod) {
             fs::create_directories(harness.dir() / "elsewhere");
             fs::create_directory_symlink(harness.dir() / "elsewhere", mod);
         },
         true},
    };
    for (const Case& c : cases) {
        const fs::path mod = harness.dir() / "mods" / c.name;
        fs::create_directories(mod.parent_path());
        c.make(mod);
        EditorApp& app = harness.open();
        edit(app, 5);
        app.mod_folder_text = mod.string();
        EXPECT_EQ(app.save(), c.saves) << c.name;
        EXPECT_EQ(app.status, c.saves ? "Saved to " + mod.string()
                                      : "The mod folder is the data folder: set another folder before saving.")
            << c.name;
        EXPECT_EQ(app.unsaved(), !c.saves) << c.name;
    }
    // The shipped files keep their bytes and stay regular files.
    EXPECT_EQ(read_whole_file(shipped / "FIXED.DAT"), fixed);
    EXPECT_EQ(read_whole_file(shipped / "GLOB.FLX"), globs);
    EXPECT_FALSE(fs::is_symlink(shipped / "FIXED.DAT"));
}

TEST(EditorApp, RecordsAloneAreNotUnsavedButASaveWritesThem) {
    EditorHarness harness;
    EditorApp& app = harness.open();
    gen::LevelRecord record;
    record.map = 4;
    record.seed = 99;
    app.mod_level_records().put(record);
    app.records_changed = true;
    // Changed level records alone do not count as unsaved, so quitting needs no confirmation.
    EXPECT_FALSE(app.unsaved());
    EXPECT_TRUE(app.can_quit());
    app.save();
    EXPECT_FALSE(app.records_changed);
    const auto written = gen::read_level_records(harness.mod());
    ASSERT_TRUE(written.has_value());
    // The one record the mod already had plus the new one for map 4.
    ASSERT_EQ(written->levels.size(), 2u);
    EXPECT_EQ(std::tuple(written->levels[1].map, written->levels[1].seed), std::tuple(4, 99u));
}

TEST(EditorApp, ModWithoutMapsOrRecordsOrMapZero) {
    InLanguage in(test::english);
    EditorHarness harness;
    sample::write_data_file(harness.mod(), "STATIC/FIXED.DAT", sample::flex_image({std::nullopt}));
    // A malformed VASTMARK.JSON gives an empty record set of version 17 and does not stop the
    // start.
    sample::write_data_file(harness.mod(), "VASTMARK.JSON", Bytes{'{', '['});
    // With no stored map, map 1 opens empty and the status says so.
    EditorApp& empty = harness.open();
    EXPECT_EQ(empty.map_number, 1);
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.status, "The mod's FIXED.DAT holds no map: map 1 is open and empty.");
    EXPECT_EQ(empty.mod_level_records().version, 17);
    EXPECT_TRUE(empty.mod_level_records().levels.empty());
    EXPECT_TRUE(empty.can_quit());

    const std::vector<sample::MapItemRecord> one = {{.x = 600, .y = 600, .shape = kit::sign}};
    sample::write_data_file(harness.mod(), "STATIC/FIXED.DAT",
                            sample::flex_image({sample::map_entry(one), std::nullopt, sample::map_entry(one)}));
    EditorOptions options = harness.options();
    // Entry 0 holds a map but map 0 is never opened or listed, so start map 0 opens map 2, the
    // only listed one.
    options.start_map = 0;
    EditorApp& zero = harness.open(options);
    EXPECT_EQ(zero.map_number, 2);
    EXPECT_EQ(zero.map_numbers(), (std::vector<std::int32_t>{2}));
}

TEST(EditorApp, MakeNewMapAtStartSaves) {
    EditorHarness harness;
    EditorOptions options = harness.options();
    options.make_new_map = true;
    // make_new_map makes map 3 at start and saves it at once, so nothing is unsaved and the mod
    // now stores 1, 2, 3 and 4.
    EditorApp& app = harness.open(options);
    EXPECT_EQ(app.map_number, 3);
    EXPECT_FALSE(app.unsaved());
    EXPECT_EQ(stored_maps(harness.mod()), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace halvrost::editor
