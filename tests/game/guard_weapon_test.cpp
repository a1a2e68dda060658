// A guard hatched in a running Game gives up its weapon when the player picks it up: whether the
// guard's shape holds its weapon inside it or, in a mod whose NPC shapes hold nothing, leaves it at
// its feet, the guard's slot lets the weapon go and the player's names it. A guard that goes leaves
// no weapon flagged equipped behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game_fixture.h"
#include "gamedata/file_io.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/type_flags_data.h"
#include "world/effects/teleports.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint8_t guard_type = 15;  // shape 715, armoured
constexpr std::uint16_t guard_shape = 715;
constexpr std::uint16_t container_family = 6;

// The NPC of the shape on the current map, or 0.
std::uint16_t npc_of_shape(const World& world, std::uint16_t shape) {
    for (std::uint16_t id = item_id::player + 1; id <= item_id::last_npc; ++id)
        if (const Item* npc = world.find_item(id); npc && npc->map == world.map && npc->shape == shape) return id;
    return 0;
}

// A game of the leak room whose first NPC egg, made type 15 at difficulty 3, has hatched its armed
// guard ten ticks in; on the data as written, or on a mod whose guard shape holds nothing.
struct HatchedGuard {
    GameFolder folder;
    std::unique_ptr<Game> game;
    std::uint16_t guard = 0, weapon = 0;

    explicit HatchedGuard(bool holds_nothing) {
        namespace room = sample::leak_room;
        std::vector<sample::MapItemRecord> records = sample::leak_room_records();
        const auto egg = first_npc_egg(records);
        if (egg == records.end()) {
            ADD_FAILURE() << "no NPC egg in the leak room";
            return;
        }
        egg[1].npc = guard_type;
        replace_map(folder.data() / "STATIC" / "FIXED.DAT", room::number, records);
        std::vector<sample::ShapeRecord> shapes = sample::sample_shape_records();
        EXPECT_EQ(shapes[guard_shape].family, container_family);
        if (holds_nothing) {
            shapes[guard_shape].family = 0;
            write_file_replacing(folder.data() / "STATIC" / "TYPEFLAG.DAT", sample::typeflag_file(shapes));
        }
        game = folder.make_game();
        game->set_start(room::number, map_entry_egg);
        game->new_game(3);
        for (int tick = 0; tick < 10; ++tick) game->tick(capture_dt);
        guard = npc_of_shape(game->world(), guard_shape);
        weapon = game->world().npc_active_item(guard);
        if (const Item* found = game->world().find_item(weapon)) {
            EXPECT_EQ(found->parent, holds_nothing ? 0 : guard);
        }
    }
};

// Runs `check` on the guard hatched from the data as written, then from a mod whose guard shape
// holds nothing.
void with_each_guard(const std::function<void(HatchedGuard&, bool holds_nothing)>& check) {
    for (const bool holds_nothing : {false, true}) {
        SCOPED_TRACE(holds_nothing ? "a mod whose guard shape holds nothing" : "the sample data");
        HatchedGuard hatched(holds_nothing);
        ASSERT_NE(hatched.guard, 0);
        ASSERT_NE(hatched.weapon, 0);
        check(hatched, holds_nothing);
    }
}

TEST(GuardWeapon, ThePlayersPickupTakesItFromTheGuard) {
    with_each_guard([](HatchedGuard& hatched, bool) {
        Game& game = *hatched.game;
        World& world = game.world();
        const std::uint16_t guard = hatched.guard, weapon = hatched.weapon;
        ASSERT_EQ(world.check_invariants(), "");

        // The player arrives armed with a weapon of the same shape, and a second copy would be refused.
        const std::uint16_t shape = world.find_item(weapon)->shape;
        world.destroy_item(world.find_in_inventory(shape));
        ASSERT_TRUE(world.give_item(weapon, true));
        EXPECT_EQ(world.npc_active_item(guard), 0);
        EXPECT_EQ(world.find_in_inventory(shape), weapon);
        EXPECT_EQ(world.check_invariants(), "");
        for (int tick = 0; tick < 10; ++tick) game.tick(capture_dt);
        EXPECT_EQ(world.check_invariants(), "") << "ticked on";
    });
}

// A guard removed from the running game (as a script's removal or a new NPC taking its id does)
// takes its weapon along when it holds it, and otherwise leaves it loose and no longer equipped, so
// that no later load hands it to another NPC standing there.
TEST(GuardWeapon, AGuardThatGoesLeavesNoWeaponEquipped) {
    with_each_guard([](HatchedGuard& hatched, bool holds_nothing) {
        Game& game = *hatched.game;
        World& world = game.world();
        world.destroy_item(hatched.guard);
        for (int tick = 0; tick < 10; ++tick) game.tick(capture_dt);
        const Item* weapon = world.find_item(hatched.weapon);
        ASSERT_EQ(weapon != nullptr, holds_nothing);
        if (weapon) {
            EXPECT_FALSE(weapon->has(item_flag::equipped));
            EXPECT_EQ(world.npc_active_item(hatched.guard), 0);
        }
        EXPECT_EQ(world.check_invariants(), "");
    });
}

}  // namespace
}  // namespace halvrost::testing
