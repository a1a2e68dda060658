// A guard hatched in a running Game gives up its weapon when the player picks it up: whether the
// guard's shape holds its weapon inside it or, in a mod whose NPC shapes hold nothing, leaves it at
// its feet, the guard's slot lets the weapon go and the player's names it.
#include <gtest/gtest.h>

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

TEST(GuardWeapon, ThePlayersPickupTakesItFromTheGuard) {
    namespace room = sample::leak_room;
    for (const bool holds_nothing : {false, true}) {
        SCOPED_TRACE(holds_nothing ? "a mod whose guard shape holds nothing" : "the sample data");
        const GameFolder folder;
        std::vector<sample::MapItemRecord> records = sample::leak_room_records();
        const auto egg = first_npc_egg(records);
        ASSERT_NE(egg, records.end());
        egg[1].npc = guard_type;
        replace_map(folder.data() / "STATIC" / "FIXED.DAT", room::number, records);
        std::vector<sample::ShapeRecord> shapes = sample::sample_shape_records();
        EXPECT_EQ(shapes[guard_shape].family, container_family);
        if (holds_nothing) {
            shapes[guard_shape].family = 0;
            write_file_replacing(folder.data() / "STATIC" / "TYPEFLAG.DAT", sample::typeflag_file(shapes));
        }
        const auto game = folder.make_game();
        game->set_start(room::number, map_entry_egg);
        game->new_game(3);
        for (int tick = 0; tick < 10; ++tick) game->tick(capture_dt);
        World& world = game->world();
        const std::uint16_t guard = npc_of_shape(world, guard_shape);
        ASSERT_NE(guard, 0);
        const std::uint16_t weapon = world.npc_active_item(guard);
        ASSERT_NE(weapon, 0);
        EXPECT_EQ(world.find_item(weapon)->parent, holds_nothing ? 0 : guard);
        ASSERT_EQ(world.check_invariants(), "");

        // The player arrives armed with a weapon of the same shape, and a second copy would be refused.
        const std::uint16_t shape = world.find_item(weapon)->shape;
        world.destroy_item(world.find_in_inventory(shape));
        ASSERT_TRUE(world.give_item(weapon, true));
        EXPECT_EQ(world.npc_active_item(guard), 0);
        EXPECT_EQ(world.find_in_inventory(shape), weapon);
        EXPECT_EQ(world.check_invariants(), "");
        for (int tick = 0; tick < 10; ++tick) game->tick(capture_dt);
        EXPECT_EQ(world.check_invariants(), "") << "ticked on";
    }
}

}  // namespace
}  // namespace halvrost::testing
