// Long play in short: the random player of the soak on every sample game folder, from a new game
// (or the procedural run), at frameskip 0, 2 and 3. Nothing may crash, break the World's
// invariants, freeze the player or only grow; the long version is the soak benchmark.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "support/played_game.h"
#include "support/soak_run.h"

namespace halvrost::testing {
namespace {

// Four seconds of play per case, then a walk check.
constexpr std::uint64_t soak_ticks = 240;
// A seed per frameskip of soak_frameskips whose player, running, lets go of Up and taps it again a
// frame later: while that double tap froze the player (a second stop queued behind the first kept
// it going round for ever), 18 of these 21 cases froze within these four seconds.
constexpr std::array<std::uint32_t, soak_frameskips.size()> seeds{9, 20, 9};

TEST(PlaySoak, EverySampleFolderAtEveryFrameskip) {
    for (const SoakFolder& folder : soak_folders()) {
        PlayedGame played(folder.name);
        for (std::size_t n = 0; n < soak_frameskips.size(); ++n) {
            const SoakCase soak{.folder = folder.name,
                                .procedural = folder.procedural,
                                .frameskip = soak_frameskips[n],
                                .seed = seeds[n],
                                .ticks = soak_ticks};
            EXPECT_EQ(soak_run(played, soak), "") << describe(soak);
        }
    }
}

}  // namespace
}  // namespace halvrost::testing
