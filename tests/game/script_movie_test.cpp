// Movies that scripts start: each of the five movie intrinsics of the sample script class plays its
// movie in its kind, with subtitles, and the script goes on only after the movie has ended.
#include <gtest/gtest.h>

#include <memory>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "sample-data/movie_usecode_data.h"
#include "usecode/uc_machine.h"
#include "usecode/uc_process.h"
#include "world/kernel/kernel.h"

namespace halvrost {
namespace {

using testing::GameFolder;
namespace script = sample::movie_script;

TEST(ScriptMovies, EachMovieIntrinsicPlaysItsMovieAndTheScriptGoesOnAfterIt) {
    const GameFolder folder;
    folder.add_movie("MVA01");
    const auto game = folder.make_started_game();
    game->settings().subtitles = true;
    const std::uint8_t& resumed = game->usecode().globals[script::resumed_global];
    constexpr MovieKind kinds[] = {MovieKind::faded, MovieKind::faded, MovieKind::immediate, MovieKind::immediate,
                                   MovieKind::overlay};
    for (std::size_t f = 0; f < script::intrinsics.size(); ++f) {
        SCOPED_TRACE(script::intrinsics[f]);
        const std::uint32_t offset =
            game->usecode().classes().function_offset(script::class_number, static_cast<std::uint32_t>(f + 1));
        ASSERT_NE(offset, 0u);
        game->kernel().add_process(std::make_unique<UCProcess>(game->usecode(), script::class_number,
                                                               static_cast<std::uint16_t>(offset), 0, 0, ByteSpan()));
        const std::uint8_t before = resumed;
        game->tick(capture_tick_microseconds);
        ASSERT_TRUE(game->movie_playing());
        EXPECT_EQ(game->movie()->kind(), kinds[f]);
        EXPECT_FALSE(game->movie()->subtitles().empty());
        for (int i = 0; i < 1000 && game->movie_playing(); ++i) {
            ASSERT_EQ(resumed, before) << "the script went on while its movie played";
            game->tick(capture_tick_microseconds);
        }
        ASSERT_FALSE(game->movie_playing());
        game->tick(capture_tick_microseconds);
        EXPECT_EQ(resumed, static_cast<std::uint8_t>(f + 1));
    }
}

}  // namespace
}  // namespace halvrost
