/*
 * Tests the pickup notice list. post_pickup_notice turns a picked-up item into an entry with text
 * and an icon in a fixed list that holds eight kinds, and merges repeats that share an icon.
 * PickupListProcess ages the entries once per second of ticks until they empty. The fixture adds
 * each item at a fixed spot and counts an entry as in use while its text is non-null.
 */
#include "world/pickup_notices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gamedata/weapon_tables.h"
#include "sample-data/inventory_data.h"
#include "world/kernel/kernel.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

using sample::inventory_shape::clip;

constexpr std::uint16_t keycard = 273;
constexpr std::uint16_t credits = 1261;
constexpr std::uint16_t pistol = 814;
constexpr std::uint16_t grenade = 835;
constexpr std::uint16_t medical_kit = 849;

class PickupNoticeTest : public testing::WorldTest {
protected:
    std::uint16_t item(std::uint16_t shape, std::uint16_t frame = 0, std::uint16_t quality = 0) {
        // Each call adds a new item, so repeated posts use distinct ids.
        return world.add_item(Item{.shape = shape, .frame = frame, .x = 100, .y = 100, .quality = quality}).id;
    }
    void post(std::uint16_t id) { post_pickup_notice(world.pickup_notices, world, id); }
    const PickupNotice& notice(std::size_t n) const { return world.pickup_notices[n]; }
    std::size_t in_use() const {
        return static_cast<std::size_t>(std::ranges::count_if(world.pickup_notices, [](const PickupNotice& n) {
            return n.text != nullptr;
        }));
    }
};

TEST_F(PickupNoticeTest, TextAndIconByItem) {
    struct Case {
        std::uint16_t shape, frame;
        std::string text;
        std::uint8_t icon_set;
        std::uint16_t icon_frame;
    };
    // Keycards and credits get fixed text. Weapons, ammo, grenades and other items take their name
    // and icon frame from the tables. Every new entry starts at count 1 and age 4.
    for (const Case& c : {Case{keycard, 2, "KEYCARD", 5, 15}, Case{credits, 0, "CREDITS", 3, 13},
                          Case{pistol, 0, weapon_name(pistol), 3, weapon_icon_frame(pistol)},
                          Case{clip, 0, ammo_name(clip), 5, ammo_icon_frame(clip)},
                          Case{grenade, 0, grenade_name(grenade), 4, grenade_icon_frame(grenade)},
                          Case{medical_kit, 0, item_name(medical_kit), 5, item_icon_frame(medical_kit)}}) {
        world.pickup_notices = {};
        post(item(c.shape, c.frame));
        ASSERT_NE(notice(0).text, nullptr) << c.shape;
        EXPECT_EQ(std::string(notice(0).text), c.text);
        EXPECT_EQ(notice(0).icon_set, c.icon_set) << c.shape;
        EXPECT_EQ(notice(0).icon_frame, c.icon_frame) << c.shape;
        EXPECT_EQ(notice(0).count, 1) << c.shape;
        EXPECT_EQ(notice(0).age, 4) << c.shape;
    }
}

TEST_F(PickupNoticeTest, NoNoticeForOtherItems) {
    post(item(testing::shape::container));
    // An item of an unlisted shape, and an id with no item, add nothing.
    post(9999);
    EXPECT_EQ(in_use(), 0u);
}

TEST_F(PickupNoticeTest, IdenticalPickupsMerge) {
    for (int i = 0; i < 3; ++i) post(item(clip));
    EXPECT_EQ(in_use(), 1u);
    EXPECT_EQ(notice(0).count, 3);
}

TEST_F(PickupNoticeTest, CreditsCountTheirQualityOnlyWhenNew) {
    // A new credits entry counts the item's quality, 250. A merged credits pickup only adds 1, and
    // quality 0 still counts as 1.
    post(item(credits, 0, 250));
    EXPECT_EQ(notice(0).count, 250);
    post(item(credits, 0, 100));
    EXPECT_EQ(notice(0).count, 251);
    world.pickup_notices = {};
    post(item(credits, 0, 0));
    EXPECT_EQ(notice(0).count, 1);
}

TEST_F(PickupNoticeTest, MergeKeyIsTheIcon) {
    // An entry with different text but the same icon set and frame absorbs the clip: count 2
    // becomes 3 and age resets to 4.
    world.pickup_notices[0] = {"OTHER TEXT", 5, ammo_icon_frame(clip), 2, 1};
    post(item(clip));
    EXPECT_EQ(in_use(), 1u);
    EXPECT_EQ(notice(0).count, 3);
    EXPECT_EQ(notice(0).age, 4);
}

TEST_F(PickupNoticeTest, NinthKindIsIgnored) {
    // Keycard frames 0 to 7 make eight distinct icons that fill the list. A clip then finds no
    // free entry and is dropped, while another frame-7 keycard still merges into entry 7.
    for (std::uint16_t frame = 0; frame < 8; ++frame) post(item(keycard, frame));
    EXPECT_EQ(in_use(), 8u);
    post(item(clip));
    for (const PickupNotice& n : world.pickup_notices) EXPECT_EQ(n.icon_set, 5);
    post(item(keycard, 7));
    EXPECT_EQ(notice(7).count, 2);
}

TEST_F(PickupNoticeTest, NoticesAgeOutAfterFourSteps) {
    Kernel kernel;
    auto process = std::make_unique<PickupListProcess>(world);
    EXPECT_TRUE(process->runs_under_modal);
    kernel.add_process(std::move(process));
    post(item(clip));
    const auto advance = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Each tick advances the clock by about one 60 Hz period and then runs a frame.
            kernel.advance_clock(16'667);
            kernel.run_frame();
        }
    };
    // Age drops by one every 60 ticks: it is still 4 after 59 ticks and 3 after 60.
    advance(59);
    EXPECT_EQ(notice(0).age, 4);
    advance(1);
    EXPECT_EQ(notice(0).age, 3);
    post(item(keycard, 1));
    advance(120);
    // After 120 more ticks the first entry is at 1, and the keycard, which started at 4, is at 2.
    EXPECT_EQ(notice(0).age, 1);
    EXPECT_EQ(notice(1).age, 2);
    advance(60);
    // At age 0 an entry is cleared to null text and count 0. The other entry stays at index 1 and
    // is not moved up.
    EXPECT_EQ(notice(0).text, nullptr);
    EXPECT_EQ(notice(0).count, 0);
    EXPECT_EQ(notice(1).age, 1);
    advance(60);
    EXPECT_EQ(in_use(), 0u);
}

}  // namespace
}  // namespace halvrost
