// Long play in short: the random player of the soak on every sample game folder, from a new game
// (or the procedural run), at frameskip 0, 2 and 3. Nothing may crash, break the World's
// invariants, freeze the player or only grow; the long version is the soak benchmark.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "sample-data/leak_room_data.h"
#include "support/played_game.h"
#include "support/soak_run.h"
#include "world/npc_record.h"
#include "world/world.h"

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

const Item* first_of_shape(const World& world, std::uint16_t shape) {
    for (const auto& [id, item] : world.items)
        if (item.shape == shape) return &item;
    return nullptr;
}

// In its combat stance the arrows turn the player's aim a few degrees a key repeat, and a walk that
// Up starts puts the aim back on the facing. Wedged into the gap between two of the leak room's
// barrels, which is as wide as the player, facing out of it past the lower-x one (diagonally, so
// that no sideways slide frees the walk), the player gets out only when Left is held until it has
// turned: a walk check that held Left for a fixed 12 frames found it frozen.
TEST(PlaySoak, WalkCheckTurnsAPlayerWedgedInItsCombatStance) {
    PlayedGame played;
    played.restart(sample::leak_room::number);
    World& world = played.game().world();
    const Item* low_barrel = first_of_shape(world, sample::leak_shape::last_box - 1);
    const Item* high_barrel = first_of_shape(world, sample::leak_shape::last_box);
    ASSERT_TRUE(low_barrel && high_barrel);
    const std::int32_t high_barrel_width = world.shape_info(high_barrel->shape)->box_x();
    constexpr std::int32_t out_of_the_gap = 20;
    world.teleport_item(item_id::player, high_barrel->x - high_barrel_width, low_barrel->y + out_of_the_gap,
                        sample::leak_room::floor_level, sample::leak_room::number);
    constexpr std::uint8_t toward_lower_x_and_higher_y = 10;
    world.npc_record(item_id::player)[npc_field::direction] = toward_lower_x_and_higher_y;
    // Space draws the arriving player's pistol: the combat stance.
    played.apply({.kind = PlayStep::Kind::tap, .stroke = {.ascii = ' ', .scan = pc_scan::space, .down = 1}});
    played.apply({.kind = PlayStep::Kind::ticks, .count = 30});
    ASSERT_TRUE(world.aiming);

    EXPECT_EQ(walk_check(played), "");
}

}  // namespace
}  // namespace halvrost::testing
