// The shop: its greeting and clips, buying within the credits and the caps, the purchase and its
// refusals, declining, the second list behind Tab, moving the selection, the mouse and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sample-data/game_screen_shapes_data.h"
#include "shop_fixture.h"

namespace halvrost::testing {
namespace {

// Shape numbers that the sample STUFF.DAT lists offer and that the tests look up in the player's
// inventory.
constexpr std::uint16_t medical_kit = 849, clip = 829, spider_bomb = 1376, weapon = 815, other_weapon = 816;
constexpr std::uint16_t clip_832 = 832, clip_833 = 833;

using ShopGumpTest = ShopTest;

// A first visit (visited 0) plays clip 17a after random(1); later visits play 18c after random(3).
// With clips off there is neither a clip nor a random call, yet visited still ends at 1.
TEST_F(ShopGumpTest, TheGreetingPlaysOnceAndTheClipsCanBeOff) {
    struct Case {
        const char* name;
        std::uint8_t visited;
        bool clips;
        std::vector<std::string> played;
        std::vector<std::int32_t> randoms;
    };
    const Case cases[] = {
        {"first visit", 0, true, {"17a"}, {1}},
        {"later visits", 1, true, {"18c"}, {3}},
        {"no clips", 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        visited = c.visited;
        clips_played.clear();
        random_calls.clear();
        ShopGump shop = open(list::weapons, c.clips);
        EXPECT_EQ(shop.x(), 214);
        EXPECT_EQ(shop.y(), 6);
        EXPECT_EQ(shop.state(), shop_state::opening);
        shop.update(0);
        EXPECT_EQ(shop.state(), shop_state::browsing);
        EXPECT_EQ(clips_played, c.played);
        EXPECT_EQ(random_calls, c.randoms);
        EXPECT_EQ(visited, 1);
        // While browsing, the buttons numbered buy through other_list are shown and all the others
        // are hidden.
        for (std::int32_t b = 0; b < shop_button::count; ++b)
            EXPECT_EQ(shop.button_shown(b), b >= shop_button::buy && b <= shop_button::other_list) << b;
    }
}

// Escape closes before the greeting update, and the later update plays no clip.
TEST_F(ShopGumpTest, EscDuringTheGreetingCloses) {
    ShopGump shop = open(list::weapons);
    shop.key(screen_key::escape);
    EXPECT_TRUE(shop.finished());
    shop.update(0);
    EXPECT_TRUE(clips_played.empty());
}

// Entries 0 and 1 of this list are empty, so the selection starts at 2. Enter adds the 100-credit
// item and leaves 0. The space key then tries another, which is refused with one sound, and the
// cart stays at 1.
TEST_F(ShopGumpTest, AWholePurchaseWithTheLastCredits) {
    give_credits(100);
    ShopGump shop = browse(list::priced_at_100);
    EXPECT_EQ(shop.selection(), 2) << "past the empty entries";
    shop.key(screen_key::enter);
    EXPECT_EQ(shop.credits(), 0);
    shop.key(' ');
    EXPECT_EQ(shop.cart_count(), 1u);
    EXPECT_EQ(sounds, std::vector<int>{shop_refused_sound});

    shop.key(screen_key::escape);  // finish shopping
    EXPECT_EQ(shop.state(), shop_state::confirming);
    // Each update moves the question on and plays its clip: 21b to confirm, 21d to ask for more
    // after 'y'. After 'n' the shop finishes only on the next update.
    shop.update(1);
    EXPECT_EQ(clips_played.back(), "21b");
    EXPECT_TRUE(shop.button_shown(shop_button::yes));
    EXPECT_FALSE(shop.button_shown(shop_button::buy));
    shop.key('y');
    EXPECT_EQ(shop.state(), shop_state::bought);
    const Item* kit = world.find_item(world.find_in_inventory(medical_kit));
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->parent, item_id::player);
    EXPECT_EQ(player_credits(world), 0);
    shop.update(2);
    EXPECT_EQ(clips_played.back(), "21d");
    EXPECT_EQ(shop.state(), shop_state::asking_more);
    shop.key('n');
    EXPECT_EQ(shop.state(), shop_state::goodbye);
    EXPECT_FALSE(shop.finished());
    shop.update(3);
    EXPECT_TRUE(shop.finished());
}

// Enter is pressed 25 times, and each refused press plays one sound, so sounds = 25 - allowed. The
// cap counts owned plus carted: 18 owned clips + 2 = 20, 15 spider bombs + 5 = 20, 8 kits + 2 =
// 10, and an owned weapon allows none.
TEST_F(ShopGumpTest, CapsCountWhatIsOwnedAndWhatIsInTheCart) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint16_t owned_slot;  // 0: none owned
        std::uint16_t owned_quality;
        std::size_t allowed;
    };
    const Case cases[] = {
        {"a weapon not owned", weapon, 0, 0, 1},
        {"a weapon owned", weapon, 1, 20, 0},
        {"ammunition owned 18", clip, 6, 18, 2},
        {"spider bombs owned 15", spider_bomb, 11, 15, 5},
        {"medical kits owned 8", medical_kit, 12, 8, 2},
    };
    // 5000 credits are given once. The credits item is kept across cases, while each owned item is
    // destroyed at the end of its case so the next case starts without it.
    give_credits(5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t owned = c.owned_slot != 0 ? give_player(c.shape, c.owned_slot, c.owned_quality) : 0;
        sounds.clear();
        ShopGump shop = browse(list::weapons);
        select(shop, c.shape);
        for (int i = 0; i < 25; ++i) shop.key(screen_key::enter);
        EXPECT_EQ(shop.cart_count(), c.allowed);
        EXPECT_EQ(shop.in_cart(c.shape), static_cast<std::int32_t>(c.allowed));
        EXPECT_EQ(sounds.size(), 25 - c.allowed);
        if (owned != 0) world.destroy_item(owned);
    }
}

// Two clips take 40 of 500, leaving 460. No gives the 40 back, empties the cart and plays 21f. The
// upper-case 'Y' is taken as yes and returns to browsing with nothing given.
TEST_F(ShopGumpTest, DecliningGivesTheCreditsBackAndAsksAgain) {
    give_credits(500);
    ShopGump shop = browse(list::weapons);
    select(shop, clip);
    shop.key(screen_key::enter);
    shop.key(screen_key::enter);
    EXPECT_EQ(shop.credits(), 460);
    click(shop, shop_button::finish);
    shop.update(1);
    click(shop, shop_button::no);
    EXPECT_EQ(shop.state(), shop_state::declined);
    EXPECT_EQ(shop.credits(), 500);
    EXPECT_EQ(shop.cart_count(), 0u);
    shop.update(2);
    EXPECT_EQ(clips_played.back(), "21f");
    EXPECT_EQ(shop.state(), shop_state::asking_more);
    shop.key('Y');
    EXPECT_EQ(shop.state(), shop_state::browsing);
    EXPECT_EQ(world.find_in_inventory(clip), 0);
    // Nothing bought: No leaves at once.
    shop.key(screen_key::escape);
    EXPECT_EQ(shop.state(), shop_state::leaving);
    shop.update(3);
    EXPECT_EQ(clips_played.back(), "19d");
    shop.key('N');
    EXPECT_TRUE(shop.finished());
}

// Both weapons are carted for 250 (1000 - 750), and 'j' is accepted as yes. One weapon is stowed
// and the other, having no slot, is refunded: the credits end at 900, so the stowed one cost 100.
TEST_F(ShopGumpTest, AnItemThatCannotBeGivenIsRefunded) {
    give_credits(1000);
    // Four weapon slots filled by weapons the list does not sell: room for one more weapon.
    const std::uint16_t held_weapons[] = {818, 819, 820, 902};
    for (std::uint16_t slot = 1; slot <= 4; ++slot) give_player(held_weapons[slot - 1], slot, 1);
    ShopGump shop = browse(list::weapons);
    select(shop, weapon);
    shop.key(screen_key::enter);
    select(shop, other_weapon);
    shop.key(screen_key::enter);
    EXPECT_EQ(shop.credits(), 750);
    const std::size_t items_before = world.items.size();
    shop.key(screen_key::escape);
    shop.update(1);
    shop.key('j');
    EXPECT_NE(world.find_in_inventory(weapon), 0);
    EXPECT_EQ(world.find_in_inventory(other_weapon), 0);
    // Only the stowed weapon adds to the world's items.
    EXPECT_EQ(world.items.size(), items_before + 1) << "the weapon that found no slot is not left lying";
    EXPECT_EQ(player_credits(world), 900);
}

class ShopWithoutCreditFamily : public ShopTest {
protected:
    // The credits shape gets family usable_item instead of the default.
    ShopWithoutCreditFamily() : ShopTest(family::usable_item) {}
};

TEST_F(ShopWithoutCreditFamily, CreditsAreWrittenBackOnlyForFamilyOne) {
    give_credits(300);
    ShopGump shop = browse(list::weapons);
    select(shop, medical_kit);
    shop.key(screen_key::enter);
    shop.key(screen_key::escape);
    shop.update(1);
    // 'o' is accepted as yes. The kit arrives, but the player's credits stay 300, since with this
    // family nothing is written back.
    shop.key('o');
    EXPECT_NE(world.find_in_inventory(medical_kit), 0);
    EXPECT_EQ(player_credits(world), 300);
}

// Tab switches to list::clips. From the weapons list its first two entries (832 and 833) show as
// empty, while from list::late all four stay. On list one the back button is shown and other_list
// hidden, and a second Tab restores the original entries.
TEST_F(ShopGumpTest, TabShowsListOneFilteredByTheListItCameFrom) {
    struct Case {
        const char* name;
        std::int32_t list;
        std::vector<std::uint16_t> list_one;
    };
    const Case cases[] = {
        {"from list 3", list::weapons, {0, 0, medical_kit, clip}},
        {"from list 6", list::late, {clip_832, clip_833, medical_kit, clip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGump shop = browse(c.list);
        const std::vector<std::uint16_t> own = entry_shapes(shop);
        shop.key(screen_key::tab);
        EXPECT_EQ(shop.list(), list::clips);
        EXPECT_EQ(entry_shapes(shop), c.list_one);
        EXPECT_TRUE(shop.button_shown(shop_button::back));
        EXPECT_FALSE(shop.button_shown(shop_button::other_list));
        shop.key(screen_key::tab);
        EXPECT_EQ(shop.list(), c.list);
        EXPECT_EQ(entry_shapes(shop), own);
        EXPECT_FALSE(shop.button_shown(shop_button::back));
    }
    // Opened on list 1 itself, the clips are left out and Tab has nowhere to go back to.
    ShopGump shop = browse(list::clips);
    EXPECT_EQ(entry_shapes(shop), (std::vector<std::uint16_t>{0, 0, medical_kit, clip}));
    shop.key(screen_key::tab);
    EXPECT_EQ(shop.list(), list::clips);
}

// Right skips the empty entry 1 and goes from 0 to 2. Left goes from 2 to 0, then wraps to 8. The
// next and previous buttons step the same way.
TEST_F(ShopGumpTest, TheSelectionSkipsEmptyEntriesAndWraps) {
    ShopGump shop = browse(list::weapons);
    EXPECT_EQ(shop.selection(), 0);
    shop.key(screen_key::right);
    EXPECT_EQ(shop.selection(), 2) << "entry 1 is empty";
    shop.key(screen_key::left);
    shop.key(screen_key::left);
    EXPECT_EQ(shop.selection(), 8) << "back from the first wraps to the last";
    click(shop, shop_button::next);
    EXPECT_EQ(shop.selection(), 0);
    click(shop, shop_button::previous);
    EXPECT_EQ(shop.selection(), 8);

    // list::all_empty has three empty entries. The selection settles on 2 and right keeps it
    // there, and Enter neither carts nor plays a sound.
    ShopGump empty = browse(list::all_empty);
    EXPECT_EQ(empty.selection(), 2) << "settles on the last entry";
    empty.key(screen_key::right);
    EXPECT_EQ(empty.selection(), 2);
    empty.key(screen_key::enter);
    EXPECT_EQ(empty.cart_count(), 0u);
    EXPECT_TRUE(sounds.empty()) << "an empty entry is no selection to buy";

    // With no entries at all, right and Enter change nothing.
    ShopGump none = browse(list::no_entries);
    none.key(screen_key::right);
    none.key(screen_key::enter);
    EXPECT_EQ(none.cart_count(), 0u);
}

// The corner pixel is transparent, so no click lands there. A press that is released outside the
// button is dropped, and the hidden yes button ignores clicks.
TEST_F(ShopGumpTest, ButtonsAnswerOnlyWhereTheyAreDrawnAndShown) {
    ShopGump shop = browse(list::weapons);
    const LayerRect next = shop.button_rect(shop_button::next);
    shop.mouse_down(next.x0, next.y0);  // a transparent corner
    shop.mouse_up(next.x0, next.y0);
    EXPECT_EQ(shop.selection(), 0);
    shop.mouse_down(next.x0 + 2, next.y0 + 2);
    shop.mouse_move(next.x1 + 5, next.y0 + 2);
    shop.mouse_up(next.x1 + 5, next.y0 + 2);
    EXPECT_EQ(shop.selection(), 0) << "released outside";
    click(shop, shop_button::yes);  // hidden while browsing
    EXPECT_EQ(shop.state(), shop_state::browsing);
    click(shop, shop_button::other_list);
    EXPECT_EQ(shop.list(), list::clips);
    click(shop, shop_button::back);
    EXPECT_EQ(shop.list(), list::weapons);

    // Until the greeting update, clicks are ignored even on a shown button.
    ShopGump opening = open(list::weapons);
    click(opening, shop_button::no);
    EXPECT_FALSE(opening.finished()) << "no clicks while the greeting is pending";
}

// Drawing: text rows of font 6 are found by the glyphs' colour in the rows above the pen.
class ShopDrawing : public ShopTest {
protected:
    static constexpr std::uint8_t text_colour = 7;

    // Searches a 60-pixel-wide band across the glyph-height rows just above the pen line at (x +
    // dx, y + pen_dy) for any pixel in the text colour.
    bool text_at(const Surface8& layer, const ShopGump& shop, std::int32_t dx, std::int32_t pen_dy) const {
        for (std::int32_t y = shop.y() + pen_dy - sample::sample_glyph_height(6); y < shop.y() + pen_dy; ++y)
            for (std::int32_t x = shop.x() + dx; x < shop.x() + dx + 60; ++x)
                if (pixel(layer, x, y) == text_colour) return true;
        return false;
    }

    Surface8 drawn(ShopGump& shop) const {
        // The layer starts all 0, so any non-zero pixel was drawn by the shop.
        Surface8 layer(640, 480, 0);
        shop.draw(layer);
        return layer;
    }
};

TEST_F(ShopDrawing, TheEntryItsCountsAndTheCredits) {
    give_credits(300);
    ShopGump opening = open(list::weapons);
    // Before the greeting update the shop draws nothing at all.
    EXPECT_EQ(drawn(opening).pixels, Surface8(640, 480, 0).pixels) << "nothing while the greeting is pending";

    struct Case {
        const char* name;
        std::int32_t list;
        bool entry;    // picture, name and counts
        bool credits;
    };
    const Case cases[] = {
        {"an item", list::weapons, true, true},
        {"all entries empty", list::all_empty, false, true},
        {"count 0", list::no_entries, false, false},
    };
    // The pen rows 163, 173 and 193 hold the entry's name and counts, and row 56 holds the
    // credits. An all-empty list still shows the credits, while a list with no entries shows
    // neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopGump shop = browse(c.list);
        const Surface8 layer = drawn(shop);
        EXPECT_EQ(text_at(layer, shop, 25, 163), c.entry);
        EXPECT_EQ(text_at(layer, shop, 25, 173), c.entry);
        EXPECT_EQ(text_at(layer, shop, 25, 193), c.entry);
        EXPECT_EQ(text_at(layer, shop, 29, 56), c.credits);
        // The weapon's picture: frame 1 of screen shape 3 (a 14 x 11 icon bordered in colour 4).
        EXPECT_EQ(pixel(layer, shop.x() + 108, shop.y() + 131) == 4, c.entry);
        const LayerRect buy = shop.button_rect(shop_button::buy);
        // The buy button is drawn with its first-frame fill, while the hidden yes button is not.
        EXPECT_EQ(pixel(layer, buy.x0 + 2, buy.y0 + 2), sample::game_screen_fill(sample::game_screen_gump::shop_buy, 0));
        const LayerRect yes = shop.button_rect(shop_button::yes);
        EXPECT_NE(pixel(layer, yes.x0 + 2, yes.y0 + 2), sample::game_screen_fill(sample::game_screen_gump::shop_yes, 0));
    }
}

// One item is carted and Escape then leads to the confirming question. Its two lines at pen rows
// 90 and 98 replace the entry text, and the yes button is drawn.
TEST_F(ShopDrawing, TheQuestionOfTheState) {
    give_credits(300);
    ShopGump shop = browse(list::weapons);
    shop.key(screen_key::enter);
    shop.key(screen_key::escape);
    shop.update(1);
    const Surface8 layer = drawn(shop);
    EXPECT_TRUE(text_at(layer, shop, 25, 90));
    EXPECT_TRUE(text_at(layer, shop, 25, 98));
    EXPECT_FALSE(text_at(layer, shop, 25, 163)) << "no entry while asking";
    const LayerRect yes = shop.button_rect(shop_button::yes);
    EXPECT_EQ(pixel(layer, yes.x0 + 2, yes.y0 + 2), sample::game_screen_fill(sample::game_screen_gump::shop_yes, 0));
}

}  // namespace
}  // namespace halvrost::testing
