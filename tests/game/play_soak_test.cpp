// Long play in short: the random player of the soak on every start the README shows and every
// sample game folder, at both ways the frameskip setting plays, a few seconds a case; ten minutes
// of play on a few of them, long enough for the watch on counts that only grow to find a leak; and
// walks that hold one arrow until the player stands at the map's edge and on. Nothing may crash,
// break the World's invariants, freeze the player or only grow; the long version is the soak
// benchmark.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "sample-data/leak_room_data.h"
#include "support/played_game.h"
#include "support/soak_run.h"
#include "world/fast_area.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Four seconds of play per case, then a walk check.
constexpr std::uint64_t soak_ticks = 240;
// Each short case's random player, at each frameskip: both run, let go of Up and tap it again a
// frame later within the four seconds, several times over.
constexpr std::array<std::uint32_t, 2> seeds{9, 20};
// Ten minutes: the counts are watched for nine and a half, in which a game that leaks two items a
// second, saved and loaded as the random player does, grows by more than the watch's margin of
// 256.
constexpr std::uint64_t long_soak_ticks = 10 * 60 * 60;

TEST(PlaySoak, EverySampleFolderAtEveryFrameskip) {
    for (const SoakFolder& folder : soak_folders()) {
        PlayedGame played(folder.name);
        for (const std::int32_t frameskip : soak_frameskips) {
            for (const std::uint32_t seed : seeds) {
                const SoakCase soak{.folder = folder.name,
                                    .start = folder.start,
                                    .frameskip = frameskip,
                                    .seed = seed,
                                    .ticks = soak_ticks};
                EXPECT_EQ(soak_run(played, soak), "") << describe(soak);
            }
        }
    }
}

// The starts with the most going on: the main folder's open floor, the effects, and the levels
// the generator lays out for the procedural run and for the editor.
TEST(PlaySoak, TenMinutesOfPlayOnTheBusiestStarts) {
    const SoakFolder starts[] = {
        {.name = main_sample_folder},
        {.name = "effects"},
        {.name = "vastmark", .start = SoakStart::procedural},
        {.name = generator_kit_folder, .start = SoakStart::editor_level},
    };
    for (std::size_t n = 0; n < std::size(starts); ++n) {
        PlayedGame played(starts[n].name);
        const SoakCase soak{.folder = starts[n].name,
                            .start = starts[n].start,
                            .frameskip = soak_frameskips[n % soak_frameskips.size()],
                            .seed = static_cast<std::uint32_t>(n + 1),
                            .ticks = long_soak_ticks};
        EXPECT_EQ(soak_run(played, soak), "") << describe(soak);
    }
}

// What the long cases are long for: a game that leaks two barrels every second is found out,
// although the random player's loads take it back to its last save time and again.
TEST(PlaySoak, TheLongCasesFindTwoBarrelsLeakedEverySecond) {
    // Far off the grid, where no walk of the player brings them into the fast area.
    constexpr WorldPosition leak_place{40000, 40000, 0};
    constexpr int leaked_each_second = 2;
    PlayedGame played;
    const SoakCase soak{.folder = "complete",
                        .seed = 2,
                        .ticks = long_soak_ticks,
                        .each_second = [&](Game& game) {
                            for (int n = 0; n < leaked_each_second; ++n)
                                if (game.world().create_item(sample::leak_shape::last_box, 0) != 0)
                                    game.world().place_held(leak_place.x, leak_place.y, leak_place.z);
                        }};
    EXPECT_THAT(soak_run(played, soak), ::testing::HasSubstr("items only grew")) << describe(soak);
}

// Holding Up, the player walks or runs across the main folder's open floor and on until an edge
// of the map stops it, and stands there with the key held; it turns about there as a player does,
// Down, Right, Up and Shift+Up held in turn, and still walks when the walk check holds the arrows.
// The diagonals set out from beside the arrival, whose furniture and a crate stand on its own.
TEST(PlaySoak, HoldingOneArrowWalksToTheMapsEdgeAndOnFromThere) {
    constexpr std::int32_t edge = max_world_xy;
    // Where the player stops: short of the edge by less than a step and its own size.
    constexpr std::int32_t edge_reach = 128;
    // Held until the player has stood still this long, and as long again at the edge.
    constexpr std::uint64_t still_ticks = 2 * 60, most_ticks = 5 * 60 * 60;
    constexpr std::optional<WorldPosition> from_the_arrival;
    constexpr WorldPosition beside_the_arrival{6200, 9200, 0};
    struct Way {
        const char* name;
        std::uint8_t direction;
        int step_x, step_y;  // the signs of a step that way
        bool run;
        std::optional<WorldPosition> from;
    };
    const Way ways[] = {
        {"walking toward higher x", 4, 1, 0, false, from_the_arrival},
        {"running toward higher y", 8, 0, 1, true, from_the_arrival},
        {"running toward lower x", 12, -1, 0, true, from_the_arrival},
        {"walking toward lower y", 0, 0, -1, false, from_the_arrival},
        {"running toward higher x and y", 6, 1, 1, true, beside_the_arrival},
        {"running toward lower x and y", 14, -1, -1, true, beside_the_arrival},
    };
    // At the edge a step that way would cross.
    const auto at_edge = [](std::int32_t at, int step) {
        return step != 0 && (step > 0 ? at >= edge - edge_reach : at <= edge_reach);
    };
    PlayedGame played(main_sample_folder);
    const auto press = [&played](std::uint8_t scan, std::uint8_t ext, std::uint16_t mods) {
        played.apply({.kind = PlayStep::Kind::key, .stroke = {.scan = scan, .mods = mods, .ext = ext, .down = 1}});
    };
    struct Hold {
        std::uint8_t arrow;
        std::uint16_t mods;
        std::uint32_t ticks;
    };
    const Hold turning_about[] = {{pc_scan::down, 0, 120},
                                  {pc_scan::right, 0, 90},
                                  {pc_scan::up, 0, 120},
                                  {pc_scan::up, key_mod::left_shift, 120}};
    const auto position = [&played] {
        const Item* player = played.game().world().find_item(item_id::player);
        return player ? WorldPosition{player->x, player->y, player->z} : WorldPosition{};
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        played.restart();
        World& world = played.game().world();
        if (way.from) world.move_item(item_id::player, way.from->x, way.from->y, way.from->z);
        world.npc_record(item_id::player)[npc_field::direction] = way.direction;
        const std::uint16_t mods = way.run ? key_mod::left_shift : 0;
        if (way.run) press(pc_scan::left_shift, 0, mods);
        press(pc_scan::up, 1, mods);
        std::uint64_t still = 0;
        for (std::uint64_t tick = 0; tick < most_ticks && still < 2 * still_ticks; ++tick) {
            const WorldPosition before = position();
            played.apply({.kind = PlayStep::Kind::ticks, .count = 1});
            still = position() == before ? still + 1 : 0;
        }
        played.let_go();
        const WorldPosition stopped = position();
        EXPECT_TRUE(at_edge(stopped.x, way.step_x) || at_edge(stopped.y, way.step_y))
            << "stopped at (" << stopped.x << ", " << stopped.y << ")";
        for (const Hold& hold : turning_about) {
            press(hold.arrow, 1, hold.mods);
            played.apply({.kind = PlayStep::Kind::ticks, .count = hold.ticks});
            played.let_go();
        }
        EXPECT_EQ(walk_check(played), "");
        EXPECT_EQ(played.check(), "");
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
