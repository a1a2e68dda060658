/*
 * Builds a test base for shop tests. It makes a World from the sample shape table with the credits
 * shape's family overridden, and places the player actor at 3000,3000. Helpers stock the player's
 * slots, open a ShopGump, take it past its greeting, step its selection, and click its buttons.
 * Shop services only record their calls into sounds, clips_played and random_calls. random returns
 * n - 1 for argument n (3 gives 2), so the shop's picks repeat from run to run. visited is handed
 * over by pointer, so a test can set it before opening and read what the shop wrote.
 */
#pragma once
// A World over the sample shapes with the player (NPC 1) holding credits, and shops opened on the
// sample STUFF.DAT with their sounds, clips and random numbers logged.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/type_flags.h"
#include "sample-data/inventory_data.h"
#include "sample-data/stuff_data.h"
#include "sample-data/type_flags_data.h"
#include "screen_fixture.h"
#include "ui/screen_keys.h"
#include "ui/shop_gump.h"
#include "ui/shop_items.h"
#include "world/world.h"

namespace halvrost::testing {

namespace list = sample::stuff_list;

// The sample shapes with the credits item of the family given.
inline std::vector<ShapeInfo> shop_shape_table(unsigned credits_family) {
    // .at throws if the credits shape lies past the end of the parsed table, instead of writing
    // out of range.
    std::vector<ShapeInfo> table = parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
    table.at(shop_shape::credits).family = static_cast<std::uint8_t>(credits_family);
    return table;
}

class ShopTest : public ::testing::Test {
protected:
    // world is the first member, so it is built from the table before the body inserts the player.
    // ShopWithoutCreditFamily passes a family other than the default.
    explicit ShopTest(unsigned credits_family = shop_credits_family) : world(shop_shape_table(credits_family)) {
        world.insert_item(Item{.id = item_id::player, .shape = sample::inventory_shape::actor, .npc = 1});
        world.move_item(item_id::player, 3000, 3000, 0);
    }

    // An item of the shape put into the player's slot with the quality.
    std::uint16_t give_player(std::uint16_t shape, std::uint16_t slot, std::uint16_t quality) {
        // The item is created, placed at 3064,3000 beside the player, given its quality, then
        // stowed. A failed stow is reported by EXPECT but the id is still returned.
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(3064, 3000, 0);
        world.find_item(id)->quality = quality;
        EXPECT_TRUE(world.stow_item(id, slot));
        return id;
    }
    // Credits live in slot 25 with the amount as quality; for example give_credits(100) makes
    // shop.credits() read 100 in the purchase test.
    std::uint16_t give_credits(std::uint16_t credits) { return give_player(shop_shape::credits, 25, credits); }

    ShopGump open(std::int32_t list, bool clips = true) {
        // The lambdas capture this, so the fixture must outlive every shop it opens; each test
        // keeps its shops local.
        ShopServices services{.sound = [this](int s) { sounds.push_back(s); },
                              .clip = [this](const std::string& name) { clips_played.push_back(name); },
                              .random = [this](std::int32_t n) {
                                  random_calls.push_back(n);
                                  return n - 1;
                              }};
        // In .list = list the name is the function parameter, which hides the namespace alias of
        // the same name.
        return ShopGump(world, shapes.cache, fonts,
                        {.stuff = sample::stuff_file(), .list = list, .visited = &visited, .clips = clips},
                        std::move(services), 640, 480);
    }

    // Past the greeting.
    ShopGump browse(std::int32_t list) {
        ShopGump shop = open(list);
        // update(0) moves the shop from opening to browsing.
        shop.update(0);
        EXPECT_EQ(shop.state(), shop_state::browsing);
        return shop;
    }

    // Moves the selection on to the entry of the shape.
    static void select(ShopGump& shop, std::uint16_t shape) {
        // Twenty steps are the most a list can need, since a read list holds at most 20 entries. A
        // shape that is absent ends the loop and the ASSERT fails, rather than stepping forever.
        for (int i = 0; i < 20 && shop.entries().at(static_cast<std::size_t>(shop.selection())).shape != shape; ++i)
            shop.key(screen_key::right);
        ASSERT_EQ(shop.entries().at(static_cast<std::size_t>(shop.selection())).shape, shape);
    }

    static void click(ShopGump& shop, std::int32_t button) {
        // The button is pressed and released 2 pixels inside its corner, because the corner pixel
        // itself is transparent and ignored.
        const LayerRect r = shop.button_rect(button);
        shop.mouse_down(r.x0 + 2, r.y0 + 2);
        shop.mouse_up(r.x0 + 2, r.y0 + 2);
    }

    std::vector<std::uint16_t> entry_shapes(const ShopGump& shop) const {
        std::vector<std::uint16_t> shapes_seen;
        for (const ShopEntry& e : shop.entries()) shapes_seen.push_back(e.shape);
        return shapes_seen;
    }

    World world;
    SampleScreenShapes shapes;
    FontSet fonts = sample_font_set();
    std::uint8_t visited = 0;
    std::vector<int> sounds;
    std::vector<std::string> clips_played;
    std::vector<std::int32_t> random_calls;
};

}  // namespace halvrost::testing
