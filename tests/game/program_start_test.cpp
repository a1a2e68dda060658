// The game program's start-up run in this process up to the windowed run, which each test stands
// in for: the movie over the view as the display options show it, a playing movie alone in the
// frame, the title menu's seasonal picture by the local date, a gamma of 0 or below, the file
// named in front of a reader's error, and the sample folders starting without a report.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/present_convert.h"
#include "game/program_entry.h"
#include "game/saved_game_file.h"
#include "game_fixture.h"
#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"
#include "gamedata/languages.h"
#include "saved_game_files.h"
#include "support/error_text.h"
#include "ui/bmp8.h"
#include "ui/save_slots.h"

namespace halvrost::testing {
namespace {

// What the windowed run is handed, looked at in its place.
using Inspect = std::function<void(Game& game, const LaunchOptions& options)>;
using LocalTime = std::function<std::optional<std::tm>()>;

struct StartRun {
    int code = -1;
    std::string err;
    bool reached = false;  // the windowed run was started
};

LocalTime no_date() {
    return [] { return std::optional<std::tm>(); };
}

// Runs the program offline on the folder's data with `arguments`, on the date `today` gives, as
// started from `executable_folder`.
StartRun start_program(const GameFolder& folder, std::vector<std::string> arguments, const Inspect& inspect,
                       LocalTime today = no_date(), const std::filesystem::path& executable_folder = {}) {
    arguments.insert(arguments.begin(), folder.data().string());
    arguments.emplace_back("--offline");
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out, err;
    StartRun run;
    const ProgramHost host{
        .executable_folder = executable_folder,
        .executable = {},
        .open_url = {},
        .message_box = {},
        .out = out,
        .err = err,
        .interactive =
            [&](Game& game, const LaunchOptions& options, Surface8&, RenderStats&, GpuLighting&, std::ostream&) {
                run.reached = true;
                inspect(game, options);
                return false;
            },
        .local_time = std::move(today)};
    run.code = run_game_program(views, host);
    run.err = err.str();
    return run;
}

Surface8 rendered(Game& game) {
    Surface8 frame(640, 480, 0);
    game.render(frame, nullptr);
    return frame;
}

TEST(ProgramStart, TheMovieStartsOverTheViewAsTheDisplayOptionsShowIt) {
    const GameFolder folder;
    folder.add_movie("T02");
    const StartRun run =
        start_program(folder, {"--new-game", "--lighting", "--cpu-lighting", "--original", "--movie", "T02"},
                      [](Game& game, const LaunchOptions&) {
                          ASSERT_TRUE(game.movie_playing());
                          EXPECT_TRUE(game.original_display());
                          // The original display lights nothing, so the movie's first picture made no lit view.
                          EXPECT_EQ(game.world_lighting(), nullptr);
                      });
    EXPECT_TRUE(run.reached) << run.err;
}

TEST(ProgramStart, APlayingMovieIsAllTheFrameShows) {
    const GameFolder folder;
    folder.add_movie("T02");
    const StartRun run =
        start_program(folder, {"--new-game", "--original", "--movie", "T02"}, [](Game& game, const LaunchOptions&) {
            ASSERT_TRUE(game.movie_playing());
            ASSERT_GT(game.display_notice_left(), 0u);  // the notice waits for the movie's end
            EXPECT_EQ(rendered(game).pixels, game.movie()->picture().pixels);
        });
    EXPECT_TRUE(run.reached) << run.err;
}

// The title layer's pixels under the seasonal picture (73 x 52 at (250, 133)).
std::vector<std::uint8_t> seasonal_area(Game& game) {
    const Surface8 frame = rendered(game);
    std::vector<std::uint8_t> area;
    for (std::int32_t y = 133; y < 133 + 52; ++y)
        for (std::int32_t x = 250; x < 250 + 73; ++x)
            area.push_back(frame.pixels[static_cast<std::size_t>(y * 640 + x)]);
    return area;
}

std::tm date(int month, int day) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return t;
}

TEST(ProgramStart, TheTitleMenuShowsTheSeasonalPictureFromTheTwentyFourthToTheEndOfDecember) {
    const GameFolder folder;
    std::vector<std::uint8_t> plain;
    start_program(folder, {}, [&](Game& game, const LaunchOptions&) { plain = seasonal_area(game); });
    ASSERT_FALSE(plain.empty());
    struct Case {
        const char* name;
        std::optional<std::tm> today;
        bool shown;
    };
    const Case cases[] = {
        {"23 December", date(12, 23), false}, {"24 December", date(12, 24), true},  {"31 December", date(12, 31), true},
        {"1 January", date(1, 1), false},     {"24 November", date(11, 24), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartRun run = start_program(
            folder, {},
            [&](Game& game, const LaunchOptions&) {
                ASSERT_NE(game.title_menu(), nullptr);
                EXPECT_EQ(seasonal_area(game) != plain, c.shown);
            },
            [&] { return c.today; });
        EXPECT_TRUE(run.reached) << run.err;
    }
}

// The player's own pick of music (the music cheat key) puts the season away; without audio the
// date alone decides.
TEST(SeasonalPicture, ShowsOnlyWhileTheGameChoosesTheMusic) {
    struct Case {
        const char* name;
        bool late_december;
        bool automatic_music;
        bool shown;
    };
    const Case cases[] = {
        {"not the season", false, true, false},
        {"the season", true, true, true},
        {"the season, music picked by the player", true, false, false},
    };
    std::vector<std::uint8_t> plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const auto game = folder.make_game();
        ASSERT_NE(game->audio(), nullptr);
        game->audio()->music_tracks()->set_automatic_choice(c.automatic_music);
        game->set_late_december(c.late_december);
        game->open_menu(true);
        const std::vector<std::uint8_t> area = seasonal_area(*game);
        if (plain.empty()) plain = area;  // the first case shows none
        EXPECT_EQ(area != plain, c.shown);
    }
}

TEST(ProgramStart, AGammaOfZeroOrBelowPresentsAsOne) {
    const GameFolder folder;
    for (const char* gamma : {"0", "-1"}) {
        SCOPED_TRACE(gamma);
        const StartRun run = start_program(folder, {"--gamma", gamma}, [](Game&, const LaunchOptions& options) {
            EXPECT_EQ(gamma_table(options.gamma), gamma_table(1.0));
        });
        EXPECT_EQ(run.code, exit_ok) << run.err;
        EXPECT_TRUE(run.reached);
    }
}

// A damaged file read at start-up is named before its reader's text, and --save-to into a missing
// folder names the file asked for. The damaged credits picture comes last: no start gets past it.
TEST(ProgramStart, AFileThatFailsIsNamedInTheError) {
    const GameFolder folder;
    const std::filesystem::path data = folder.data();
    const std::filesystem::path slot = save_slot_path(data / "SAVEGAME", 1), credits = data / "STATIC" / "CRED.DAT";
    const std::filesystem::path missing = folder.folder() / "missing" / "run.sav";
    const std::string png = (folder.folder() / "out.png").string();
    folder.make_started_game()->save(2);
    const Bytes not_a_picture(64, 'x');
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {"damaged saved slot",
         [&] {
             rewrite_saved_game(save_slot_path(data / "SAVEGAME", 2), slot, {{saved_game_entry::items, Bytes(4, 0)}});
         },
         {"--png", png},
         "error: " + slot.string() + ": read past end of data\n"},
        {"save-to into a missing folder",
         [] {},
         {"--new-game", "--png", png, "--save-to", missing.string()},
         "error: cannot write " + missing.string() + "\n"},
        {"damaged credits picture",
         [&] { write_file_replacing(credits, not_a_picture); },
         {"--new-game", "--png", png},
         "error: " + credits.string() + ": " + error_text([&] { read_bmp8(not_a_picture); }) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        const StartRun run = start_program(folder, c.arguments, [](Game&, const LaunchOptions&) {});
        EXPECT_EQ(run.code, exit_fatal);
        EXPECT_EQ(run.err, c.err);
    }
}

// A plain start of the sample data and of the game folders the README names, with the sample's
// languages folder beside the program: the title menu is drawn with the French texts, and nothing is
// reported, neither on the error stream nor as a diagnostic (where a damaged translation line is).
TEST(ProgramStart, ThePlainStartOfEachSampleFolderReportsNothing) {
    for (const char* variant : {"complete", "effects", "vastmark"}) {
        SCOPED_TRACE(variant);
        const GameFolder folder(variant);
        const std::filesystem::path program = folder.folder() / "program";
        std::filesystem::create_directories(program);
        std::filesystem::copy(sample_data_folder() / "languages", program / "languages",
                              std::filesystem::copy_options::recursive);
        std::vector<std::string> reported;
        const DiagnosticSink before = set_diagnostic_sink([&](std::string_view line) { reported.emplace_back(line); });
        const StartRun run = start_program(
            folder, {},
            [](Game& game, const LaunchOptions&) {
                rendered(game);
                EXPECT_STREQ(translate("%d of %d"), "%d sur %d");
            },
            no_date(), program);
        set_diagnostic_sink(before);
        reset_language_state();
        EXPECT_TRUE(run.reached);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(reported, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace halvrost::testing
