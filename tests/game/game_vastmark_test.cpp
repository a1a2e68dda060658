// The procedural mode in the shell: generating a run's level into its mods folder or finding it
// there, skipping folders of other runs, the switch of data files and save folder, the switch
// back, and the fall back to the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "gen/flex_entries.h"
#include "gen/glob_items.h"
#include "gen/level_records.h"
#include "gen/map_items.h"
#include "gen/mod_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/new_game_data.h"
#include "ui/message_dialog.h"
#include "world/world.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
namespace gen = editor::gen;
using testing::capture_dt;
using testing::GameFolder;

// What a mission folder holds besides the data files.
enum class Folder { valid, two_levels, old_version, other_seed, other_source_map, no_fixed_dat, damaged_record };

gen::LevelRecord single_level(std::uint32_t seed) {
    gen::LevelRecord level;
    level.map = sample::new_game::start_map;
    level.seed = seed;
    level.source_map = 1;
    return level;
}

// mods / mission-<seed>, with the shipped archives as its own and a record of the kind asked for.
fs::path make_mission(const GameFolder& game_folder, std::uint32_t seed, Folder kind = Folder::valid) {
    const fs::path folder = game_folder.folder() / "mods" / ("mission-" + std::to_string(seed));
    fs::create_directories(folder / "STATIC");
    fs::copy_file(game_folder.data() / "STATIC" / "GLOB.FLX", folder / "STATIC" / "GLOB.FLX");
    if (kind != Folder::no_fixed_dat) {
        fs::copy_file(game_folder.data() / "STATIC" / "FIXED.DAT", folder / "STATIC" / "FIXED.DAT");
    }
    gen::LevelRecords records;
    records.levels.push_back(single_level(seed));
    switch (kind) {
        case Folder::two_levels: {
            gen::LevelRecord second = single_level(seed);
            second.map = 2;
            records.levels.push_back(second);
            break;
        }
        case Folder::old_version: records.version = gen::level_records_version - 1; break;
        case Folder::other_seed: records.levels.front().seed = seed + 1000; break;
        case Folder::other_source_map: records.levels.front().source_map = 2; break;
        default: break;
    }
    std::ofstream(folder / gen::level_records_file, std::ios::binary) << records.to_json();
    if (kind == Folder::damaged_record) std::ofstream(folder / gen::level_records_file) << "{\"version\": 17, \"lev";
    return folder;
}

// A procedural run requested from the title menu, as the next tick starts it; true when it started.
bool run_vastmark(Game& game, std::int32_t difficulty) {
    game.request_vastmark(difficulty);
    game.tick(capture_dt);
    return game.vastmark_seed() != 0 && game.title_menu() == nullptr;
}

// A refused run shows its reason in the message box; the title menu comes back once the box is
// closed with a key. Whether it did, with the text shown.
std::string refusal_shown_then_menu(Game& game) {
    const MessageDialog* box = game.message_box();
    if (box == nullptr) return "no message";
    const std::string shown = box->text();
    if (game.title_menu() != nullptr) return "the menu under the message";
    game.key_event(0x1C, false, true, 0, 13);
    game.key_event(0x1C, false, false, 0, 0);
    game.tick(capture_dt);
    return game.message_box() == nullptr && game.title_menu() != nullptr ? shown : "no menu after " + shown;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Vastmark, MatchingFolderIsReusedWithoutGenerating) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const fs::path mission = make_mission(folder, 500);
    const std::string record = read_text(mission / gen::level_records_file);
    game->set_next_vastmark_seed(500);

    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(run_vastmark(*game, 3));
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "Halvrost: Vastmark, seed 500: map 1 in " + mission.string() + "\n");
    EXPECT_EQ(game->vastmark_seed(), 500u);
    EXPECT_EQ(game->mod_folder(), mission);
    EXPECT_EQ(game->save_folder(), mission / "SAVEGAME");
    EXPECT_EQ(game->start_map(), sample::new_game::start_map);
    EXPECT_EQ(game->start_egg(), 30);
    EXPECT_EQ(game->world().difficulty, 3);
    EXPECT_EQ(game->world().map, sample::new_game::start_map);
    // Nothing was generated or rewritten.
    EXPECT_EQ(read_text(mission / gen::level_records_file), record);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.folder() / "mods"), fs::directory_iterator()), 1);
}

// On the generator kit's data, whose map 1 holds usable rooms: the level is generated into the
// run's folder, the game starts on it at its arrival egg, and an ordinary new game goes back.
TEST(Vastmark, RunGeneratesItsLevelAndStartsThereUntilAnOrdinaryNewGame) {
    const GameFolder folder("vastmark");
    const auto game = folder.make_started_game();
    const fs::path saves = game->save_folder();
    const fs::path mission = folder.folder() / "mods" / "mission-4";
    game->set_next_vastmark_seed(4);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(run_vastmark(*game, 3));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const auto records = gen::read_level_records(mission);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->version, 17);
    ASSERT_EQ(records->levels.size(), 1u);
    const gen::LevelRecord& level = records->levels.front();
    EXPECT_EQ(level.seed, 4u);
    EXPECT_EQ(level.source_map, 1);
    EXPECT_GT(level.map, 1);
    EXPECT_TRUE(fs::is_regular_file(mission / "STATIC" / "FIXED.DAT"));
    // The generator stores no glob, so the shipped GLOB.FLX stays the one in force.
    EXPECT_FALSE(fs::exists(mission / "STATIC" / "GLOB.FLX"));
    EXPECT_EQ(out, "Halvrost: Vastmark, seed 4: map " + std::to_string(level.map) + " in " + mission.string() + "\n");

    EXPECT_EQ(game->vastmark_seed(), 4u);
    EXPECT_EQ(game->mod_folder(), mission);
    EXPECT_EQ(game->save_folder(), mission / "SAVEGAME");
    EXPECT_EQ(game->start_map(), level.map);
    EXPECT_EQ(game->start_egg(), 30);
    game->tick(capture_dt);
    const World& world = game->world();
    EXPECT_EQ(world.map, level.map);
    EXPECT_EQ(world.difficulty, 3);
    // The map read back from the run's own FIXED.DAT holds the arrival egg the player stands on.
    const std::vector<gen::MapItem> items = gen::ModData(folder.data(), mission).map_items(level.map);
    const auto arrival = std::find_if(items.begin(), items.end(), [](const gen::MapItem& item) {
        return item.shape == 404 && (item.quality & 0xFF) == 30;
    });
    ASSERT_NE(arrival, items.end());
    const Item* player = world.find_item(item_id::player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->x, arrival->x);
    EXPECT_EQ(player->y, arrival->y);
    EXPECT_EQ(world.check_invariants(), "");

    game->request_new_game(1);
    game->tick(capture_dt);
    EXPECT_EQ(game->vastmark_seed(), 0u);
    EXPECT_EQ(game->mod_folder(), fs::path());
    EXPECT_EQ(game->save_folder(), saves);
    EXPECT_EQ(game->world().map, sample::new_game::start_map);

    // The same seed again finds the level as written and starts on it without generating.
    const std::string fixed = read_text(mission / "STATIC" / "FIXED.DAT");
    const std::string record = read_text(mission / gen::level_records_file);
    game->set_next_vastmark_seed(4);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(run_vastmark(*game, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), out);
    EXPECT_EQ(game->world().map, level.map);
    EXPECT_EQ(read_text(mission / "STATIC" / "FIXED.DAT"), fixed);
    EXPECT_EQ(read_text(mission / gen::level_records_file), record);
}

// A data folder whose source map places more glob items than the game has item ids: the run is
// refused with the generator's error naming the map, nothing is written and the title menu is back.
TEST(Vastmark, SourceMapWhoseGlobsExpandPastTheItemIdsIsRefused) {
    const GameFolder folder("vastmark");
    const auto game = folder.make_started_game();
    const fs::path globs_file = folder.data() / "STATIC" / "GLOB.FLX";
    const fs::path maps_file = folder.data() / "STATIC" / "FIXED.DAT";
    gen::FlexEntries globs = gen::read_flex_entries(globs_file), maps = gen::read_flex_entries(maps_file);
    globs.push_back(gen::encode_glob_items(std::vector<gen::GlobItem>(10'921)));  // 64 KB
    std::vector<gen::MapItem> source = gen::parse_map_items(maps[1]);
    const auto egg = std::find_if(source.begin(), source.end(),
                                  [](const gen::MapItem& item) { return item.shape == sample::kit_shape::glob_egg; });
    ASSERT_NE(egg, source.end());
    gen::MapItem large = *egg;
    large.quality = static_cast<std::uint16_t>(globs.size() - 1);
    source.insert(source.end(), 6, large);  // 65,526 items, and the map's own
    maps[1] = gen::encode_map_items(source);
    gen::write_flex_entries(globs, globs_file);
    gen::write_flex_entries(maps, maps_file);

    game->set_next_vastmark_seed(4);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(run_vastmark(*game, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Halvrost: Vastmark: map 1: its globs expand to more than 65535 items\n");
    EXPECT_EQ(refusal_shown_then_menu(*game),
              "ERROR:\n\nUnable to start Vastmark.\n\nmap 1: its globs expand to more than 65535 items");
    EXPECT_EQ(game->vastmark_seed(), 0u);
    EXPECT_FALSE(fs::exists(folder.folder() / "mods" / "mission-4"));
}

TEST(Vastmark, FoldersOfOtherOrDamagedRunsAreSkipped) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const std::vector<Folder> skipped{Folder::two_levels,       Folder::old_version,  Folder::other_seed,
                                      Folder::other_source_map, Folder::no_fixed_dat, Folder::damaged_record};
    std::vector<std::string> records;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        const fs::path mission = make_mission(folder, 600 + static_cast<std::uint32_t>(i), skipped[i]);
        records.push_back(read_text(mission / gen::level_records_file));
    }
    const fs::path valid = make_mission(folder, 600 + static_cast<std::uint32_t>(skipped.size()));
    game->set_next_vastmark_seed(600);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(run_vastmark(*game, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // skipped quietly
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->vastmark_seed(), 600u + skipped.size());
    EXPECT_EQ(game->mod_folder(), valid);
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        SCOPED_TRACE(i);
        const fs::path mission = folder.folder() / "mods" / ("mission-" + std::to_string(600 + i));
        EXPECT_EQ(read_text(mission / gen::level_records_file), records[i]);
        EXPECT_FALSE(fs::exists(mission / "SAVEGAME"));
    }
}

TEST(Vastmark, SeriesOfRunsSwitchesBackToWhatWasBeforeTheFirst) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    const fs::path own_saves = folder.folder() / "own-saves";
    game->set_save_folder(own_saves);
    const fs::path first = make_mission(folder, 500);
    const fs::path second = make_mission(folder, 700);

    ::testing::internal::CaptureStdout();
    game->set_next_vastmark_seed(500);
    game->request_vastmark(2);
    game->tick(capture_dt);
    EXPECT_EQ(game->mod_folder(), first);
    game->save(4);
    EXPECT_TRUE(fs::exists(first / "SAVEGAME"));
    game->set_next_vastmark_seed(700);
    game->request_vastmark(2);
    game->tick(capture_dt);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->mod_folder(), second);
    EXPECT_EQ(game->save_folder(), second / "SAVEGAME");
    EXPECT_EQ(game->vastmark_seed(), 700u);

    game->request_new_game(1);
    game->tick(capture_dt);
    EXPECT_EQ(game->vastmark_seed(), 0u);
    EXPECT_EQ(game->mod_folder(), fs::path());
    EXPECT_EQ(game->save_folder(), own_saves);
    EXPECT_EQ(game->start_map(), sample::new_game::start_map);
    EXPECT_EQ(game->start_egg(), sample::new_game::start_egg);
    EXPECT_EQ(game->world().difficulty, 1);
}

// Ways a whole procedural run fails.
enum class Failure { skipped_folders, failed_generation, exception, exception_wider_than_the_screen };

constexpr std::string_view unable_to_start = "ERROR:\n\nUnable to start Vastmark.\n\n";

// The text without its spaces and line breaks: a reason as the message box wraps it to the screen
// (between words, or inside a word wider than the screen) and as standard error gives it whole.
std::string without_breaks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// Every way a run fails is shown in the window with the reason of the last seed tried (or the
// exception's text), and told in one line on standard error, however many seeds failed and however
// long their reports; the title menu comes back once the message is closed.
TEST(Vastmark, TitleMenuReopensAfterTwentyFailuresOrAnException) {
    constexpr std::string_view summary = "Halvrost: Vastmark: no level from seeds 900 to 919; seed 919: ";
    for (const Failure failure : {Failure::skipped_folders, Failure::failed_generation, Failure::exception,
                                  Failure::exception_wider_than_the_screen}) {
        SCOPED_TRACE(static_cast<int>(failure));
        const GameFolder folder;
        // The data folder as the game is given it: for the wide exception, through a link at the
        // end of a path long enough that the error naming it is wider than the screen.
        fs::path data = folder.data();
        if (failure == Failure::exception_wider_than_the_screen) {
            const fs::path deep = folder.folder() / std::string(100, 'a') / std::string(100, 'b');
            fs::create_directories(deep);
            fs::create_directory_symlink(folder.data(), deep / "data");
            data = deep / "data";
        }
        const auto game = std::make_unique<Game>(data, "", "");
        game->new_game(2);
        game->tick(capture_dt);
        const fs::path saves = game->save_folder();
        if (failure == Failure::exception || failure == Failure::exception_wider_than_the_screen) {
            // A mods "folder" that is a file: asking for a mission folder's status fails.
            std::ofstream(data.parent_path() / "mods") << "not a folder";
        } else if (failure == Failure::skipped_folders) {
            for (std::uint32_t seed = 900; seed < 920; ++seed) make_mission(folder, seed, Folder::two_levels);
            make_mission(folder, 920);  // one past the last attempt
        }
        // With no mods folder at all the generator runs on the sample maps, whose rooms suit no
        // mission: each seed fails with the generator's report.
        game->set_next_vastmark_seed(900);
        ::testing::internal::CaptureStderr();
        game->request_vastmark(2);
        game->tick(capture_dt);
        const std::string error = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(error.ends_with("\n")) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        std::string reason;
        switch (failure) {
            case Failure::skipped_folders:
                reason = "mission-919 holds another level, or a damaged one";
                EXPECT_EQ(error, std::string(summary) + reason + "\n");
                break;
            case Failure::failed_generation:
                ASSERT_TRUE(error.starts_with(summary)) << error;
                reason = error.substr(summary.size(), error.size() - summary.size() - 1);
                // The report's summary, not the layouts it tried.
                EXPECT_TRUE(reason.starts_with("no layout of the mission can be walked through: ")) << reason;
                EXPECT_FALSE(fs::exists(folder.folder() / "mods"));
                break;
            case Failure::exception:
            case Failure::exception_wider_than_the_screen:
                ASSERT_TRUE(error.starts_with("Halvrost: Vastmark: ")) << error;
                reason = error.substr(std::string_view("Halvrost: Vastmark: ").size());
                reason.pop_back();
                EXPECT_NE(reason.find("exists"), std::string::npos) << reason;
                break;
        }
        const MessageDialog* box = game->message_box();
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->frame().x0, 0);
        EXPECT_LT(box->frame().x1, 640);
        const std::string shown = refusal_shown_then_menu(*game);
        ASSERT_TRUE(shown.starts_with(unable_to_start)) << shown;
        EXPECT_EQ(without_breaks(shown.substr(unable_to_start.size())), without_breaks(reason));
        EXPECT_EQ(game->message_box(), nullptr);
        EXPECT_NE(game->title_menu(), nullptr);
        EXPECT_EQ(game->vastmark_seed(), 0u);
        EXPECT_EQ(game->mod_folder(), fs::path());
        EXPECT_EQ(game->save_folder(), saves);
    }
}

}  // namespace
}  // namespace halvrost
