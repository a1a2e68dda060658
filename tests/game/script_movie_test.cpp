// Movies that scripts start: each of the five movie intrinsics of the sample script class plays its
// movie in its kind, and the script goes on only after the movie has ended; full-screen movies show
// their subtitles, readably, an overlay movie none.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "sample-data/movie_usecode_data.h"
#include "support/screen_text.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"

namespace halvrost {
namespace {

using testing::contrast_ratio;
using testing::GameFolder;
using testing::readable_contrast;
namespace script = sample::movie_script;

constexpr MovieKind kinds[] = {MovieKind::faded, MovieKind::faded, MovieKind::immediate, MovieKind::immediate,
                               MovieKind::overlay};
static_assert(std::size(kinds) == script::intrinsics.size());

// Runs function f + 1 of the sample movie class, which starts its movie at once.
void start_script_movie(Game& game, std::size_t f) {
    const std::uint32_t offset =
        game.usecode().classes().function_offset(script::class_number, static_cast<std::uint32_t>(f + 1));
    ASSERT_NE(offset, 0u);
    game.kernel().add_process(std::make_unique<UCProcess>(game.usecode(), script::class_number,
                                                          static_cast<std::uint16_t>(offset), 0, 0, ByteSpan()));
    game.tick(capture_tick_microseconds);
    ASSERT_TRUE(game.movie_playing());
}

TEST(ScriptMovies, EachMovieIntrinsicPlaysItsMovieAndTheScriptGoesOnAfterIt) {
    const GameFolder folder;
    folder.add_movie("MVA01");
    const auto game = folder.make_started_game();
    game->settings().subtitles = true;
    const std::uint8_t& resumed = game->usecode().globals[script::resumed_global];
    for (std::size_t f = 0; f < script::intrinsics.size(); ++f) {
        SCOPED_TRACE(script::intrinsics[f]);
        const std::uint8_t before = resumed;
        ASSERT_NO_FATAL_FAILURE(start_script_movie(*game, f));
        EXPECT_EQ(game->movie()->kind(), kinds[f]);
        for (int i = 0; i < 1000 && game->movie_playing(); ++i) {
            ASSERT_EQ(resumed, before) << "the script went on while its movie played";
            game->tick(capture_tick_microseconds);
        }
        ASSERT_FALSE(game->movie_playing());
        game->tick(capture_tick_microseconds);
        EXPECT_EQ(resumed, static_cast<std::uint8_t>(f + 1));
    }
}

// The subtitle strip's place in a movie's picture: 601 x 16 from x = 20, under the movie.
struct Strip {
    std::int32_t top = 0;

    explicit Strip(const MoviePlayer& movie)
        : top(movie.origin_y() + movie.movie().height * (movie.doubled() ? 2 : 1) + 8) {}

    static constexpr std::int32_t left = 20, width = 601, height = 16;

    bool any_ink(const Surface8& picture, std::int32_t first_row, std::int32_t rows) const {
        for (std::int32_t y = top + first_row; y < top + first_row + rows; ++y) {
            const auto row = picture.pixels.begin() + y * picture.width;
            if (std::any_of(row + left, row + left + width, [](std::uint8_t p) { return p != 0; })) return true;
        }
        return false;
    }
    // The strip is cleared to colour 0 before its text is drawn from row 2 down, so its first two
    // rows show a subtitle on screen however its font looks.
    bool shows_subtitle(const Surface8& picture) const { return !any_ink(picture, 0, 2); }
    // The colours of the text: what the strip shows besides colour 0.
    std::set<std::uint8_t> text_colours(const Surface8& picture) const {
        std::set<std::uint8_t> colours;
        for (std::int32_t y = top; y < top + height; ++y) {
            const auto row = picture.pixels.begin() + y * picture.width;
            colours.insert(row + left, row + left + width);
        }
        colours.erase(0);
        return colours;
    }
    bool same(const Surface8& a, const Surface8& b) const {
        for (std::int32_t y = top; y < top + height; ++y) {
            const auto from = a.pixels.begin() + y * a.width, to = b.pixels.begin() + y * b.width;
            if (!std::equal(from + left, from + left + width, to + left)) return false;
        }
        return true;
    }
};

// MVA01 comes with MVA01.TXT. Its full-screen kinds clear a strip under the movie for the text,
// which reads on the strip (a contrast of 4.5 or more in the movie's palette); an overlay movie
// leaves the game's picture under it as it was.
TEST(ScriptMovies, FullScreenMoviesShowTheirSubtitlesAndAnOverlayMovieNone) {
    const GameFolder folder;
    folder.add_movie("MVA01");
    const auto game = folder.make_started_game();
    game->settings().subtitles = true;
    for (const std::size_t f : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(script::intrinsics[f]);
        ASSERT_NO_FATAL_FAILURE(start_script_movie(*game, f));
        const bool overlay = kinds[f] == MovieKind::overlay;
        EXPECT_EQ(game->movie()->subtitles().empty(), overlay);
        const Strip strip(*game->movie());
        const Surface8 at_start = game->movie()->picture();
        ASSERT_TRUE(strip.any_ink(at_start, 0, 2)) << "the picture under the strip must not be black already";
        bool shown = false, changed = false;
        std::set<std::uint8_t> low_contrast;
        for (int i = 0; i < 1000 && game->movie_playing(); ++i) {
            const MoviePlayer& movie = *game->movie();
            if (strip.shows_subtitle(movie.picture())) {
                shown = true;
                for (const std::uint8_t colour : strip.text_colours(movie.picture()))
                    if (contrast_ratio(movie.palette(), colour, 0) < readable_contrast) low_contrast.insert(colour);
            }
            changed = changed || !strip.same(game->movie()->picture(), at_start);
            game->tick(capture_tick_microseconds);
        }
        ASSERT_FALSE(game->movie_playing());
        if (overlay) {
            EXPECT_FALSE(changed) << "an overlay movie wiped the game's picture under it";
        } else {
            EXPECT_TRUE(shown);
            EXPECT_EQ(low_contrast, std::set<std::uint8_t>{}) << "text colours that do not read on the strip";
        }
    }
}

}  // namespace
}  // namespace halvrost
