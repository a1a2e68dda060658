// The properties panel's window-free rules: the "Acts on" bit edits of a TRIGGER caller's map
// byte, scripted partners of a link, and what sets off an NPC pair.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "editor/item_shapes.h"
#include "editor/property_rules.h"
#include "map_item_maker.h"
#include "sample-data/generator_kit_data.h"

namespace halvrost::editor {
namespace {

using test::make_item;

using sample::kit_shape::glob_egg, sample::kit_shape::trigger_egg;
// Shape that info() maps to family 13, and whose number has_script also accepts as a class, so
// items of it act as scripted partners below (items 1 and 6).
constexpr std::uint16_t scripted = 1544;
// info() gives this shape family 0 and no script, so a plain item sharing a link is still no
// scripted partner (item 3).
constexpr std::uint16_t plain = 1520;

// Fills only family and has_script. Class 0x905 also counts as scripted; it is the class the
// mhatcher_type test turns into type 5.
LevelInfo info() {
    LevelInfo info;
    info.family = [](std::uint16_t shape) -> std::uint8_t {
        return shape == glob_egg ? 3 : shape == trigger_egg ? 4 : shape == scripted ? 13 : 0;
    };
    info.has_script = [](std::uint16_t cls) { return cls == scripted || cls == 0x905; };
    return info;
}

// Traced bit layout: the action sits in bits 0-1 (0x0D with action 2 keeps 011 in bits 2-4 and
// takes 0xA0 from the current byte, giving 0xAE), acting state is bit 3 (0x17 to 0x5F), once is
// bit 4 (0xFF to 0xEF). with_known_actions reads only the current byte and sets bit 2 (0x2B to
// 0x2F).
TEST(PropertyRules, ActsOnEditsKeepThePackedShapeNowAndTheOtherBitsFromTheStart) {
    struct Case {
        std::uint8_t start, current;
        // A plain function pointer, so each captureless lambda below converts to it.
        std::uint8_t (*edit)(std::uint8_t, std::uint8_t);
        std::uint8_t expected;
    };
    const Case cases[] = {
        // Action 2 on 0xE4: bits 5-7 and bit 2 stay.
        {0xE4, 0xE4, [](std::uint8_t s, std::uint8_t c) { return with_action(s, c, 2); }, 0xE6},
        // The target shape changed earlier this frame (bits 5-7 of the current byte win), and a
        // bit the edit does not own comes from the start.
        {0x0D, 0xA1, [](std::uint8_t s, std::uint8_t c) { return with_action(s, c, 2); }, 0xAE},
        {0x17, 0x57, [](std::uint8_t s, std::uint8_t c) { return with_acting_state(s, c, true); }, 0x5F},
        {0x1F, 0x3F, [](std::uint8_t s, std::uint8_t c) { return with_acting_state(s, c, false); }, 0x37},
        {0x0F, 0xEF, [](std::uint8_t s, std::uint8_t c) { return with_once(s, c, true); }, 0xFF},
        {0xFF, 0xFF, [](std::uint8_t s, std::uint8_t c) { return with_once(s, c, false); }, 0xEF},
        {0x2B, 0x2B, [](std::uint8_t, std::uint8_t c) { return with_known_actions(c); }, 0x2F},
    };
    // start is widened to int so a failure prints a number and not a raw character.
    for (const Case& c : cases) EXPECT_EQ(c.edit(c.start, c.current), c.expected) << int{c.start};
}

// The wait flag becomes bit 8, above the id in the low byte: true with 0x03 gives 0x0103, false
// leaves 0x1E as it is.
TEST(PropertyRules, ADepartureStoresItsWaitAsOneBitOfQualityHigh) {
    EXPECT_EQ(departure_quality(true, 0x03), 0x0103);
    EXPECT_EQ(departure_quality(false, 0x1E), 0x001E);
}

TEST(PropertyRules, ScriptedPartnersShareTheLinkAndAreMarkersOrScripted) {
    // Every item has link 0x07 in the low byte except item 5 (0x08). Items 1 and 6 carry different
    // high bytes, which the match ignores.
    const std::vector<MapItem> items{make_item(1, scripted, 0, 0x0207), make_item(2, marker_shape, 0, 0x07),
                                     make_item(3, plain, 0, 0x07),      make_item(4, glob_egg, 0, 0x07),
                                     make_item(5, scripted, 0, 0x08),   make_item(6, scripted, 0, 0x0107)};
    // Partners are items 1, 2 and 6. Plain item 3 and glob egg 4 share the link but are neither
    // markers nor scripted, and item 5 has another link.
    EXPECT_EQ(scripted_partners(items, items[0], info()), (std::vector<std::int32_t>{1, 2, 6}));
    // Asking from the plain item 3 gives the same list, so the asked-for item need not be scripted
    // itself and is not added for being the one asked about.
    EXPECT_EQ(scripted_partners(items, items[2], info()), (std::vector<std::int32_t>{1, 2, 6}));
    EXPECT_TRUE(scripted_partners(items, make_item(7, scripted), info()).empty());  // no link
}

TEST(PropertyRules, MhatcherTypeIsTheFirstTriggerClassOfThatExactName) {
    // Copies the table into a lookup that returns an empty name for a class not in it.
    const auto names = [](std::map<std::uint16_t, std::string> table) {
        return [table](std::uint16_t cls) { return table.contains(cls) ? table.at(cls) : std::string(); };
    };
    // 0x903's "MHATCHERS" is not an exact match, and 0x905 is the first exact one, so 0x907 is
    // never reached.
    EXPECT_EQ(mhatcher_type(names({{0x903, "MHATCHERS"}, {0x905, "MHATCHER"}, {0x907, "MHATCHER"}})), 5);
    // The exact names at 0x8FF and 0xA00 fall outside the classes searched, and "mhatcher" fails
    // because the case differs.
    EXPECT_EQ(mhatcher_type(names({{0x8FF, "MHATCHER"}, {0xA00, "MHATCHER"}, {0x904, "mhatcher"}})), std::nullopt);
}

TEST(PropertyRules, MhatcherEggsCountWithinTheirRangeOfThePlace) {
    // The place's quality low byte 0x12 is the id that the eggs' map byte must match.
    MapItem place = make_item(1, 1232, 0, 0x0812, 0, 0, 10000, 10000);
    const auto egg = [](std::int32_t id, std::uint8_t type, std::uint8_t id_byte, std::int32_t x, std::int32_t y) {
        return make_item(id, trigger_egg, 0, type, 0x44, id_byte, x, y);
    };
    const std::vector<MapItem> items{
        egg(2, 5, 0x12, 10000 + mhatcher_range, 10000 - mhatcher_range),  // at the edge: counted
        egg(3, 5, 0x12, 10000 + mhatcher_range + 1, 10000),               // 3201 away: not
        egg(4, 5, 0x13, 10000, 10000),                                    // another id
        egg(5, 6, 0x12, 10000, 10000),                                    // another type
        make_item(6, plain, 0, 5, 0, 0x12, 10000, 10000),                 // not a trigger egg
    };
    // Of the five items only egg 2 passes on type, id, shape and range.
    EXPECT_EQ(mhatcher_eggs(items, place, 5, info()), 1);

    // The new egg stands on the place and carries type 5 as quality, the place's id 0x12 as its
    // map byte and the same 0x44 npc byte the counted eggs have.
    const MapItem added = make_mhatcher_egg(place, 5);
    EXPECT_NE(added.id, 0);
    EXPECT_EQ(added.shape, trigger_egg);
    EXPECT_EQ(std::tie(added.x, added.y, added.z), std::tie(place.x, place.y, place.z));
    EXPECT_EQ(added.quality, 5);
    EXPECT_EQ(added.map, 0x12);
    EXPECT_EQ(added.npc, 0x44);
    EXPECT_EQ(added.frame, 0);
    EXPECT_EQ(added.flags, 0);
    EXPECT_TRUE(added.contents.empty());
}

TEST(PropertyRules, NpcPairCallersAreLinkedTriggerCallersAimedAtThePair) {
    // Quality 0x12 is the pair's link, and the packed shape 1232 is what the caller aims at. Each
    // copy below breaks exactly one of link, aim or caller-ness.
    MapItem aimed = make_item(1, scripted, 0, 0x12);
    aimed.set_packed_shape(1232);
    MapItem elsewhere = aimed;
    elsewhere.id = 2;
    elsewhere.set_packed_shape(1231);
    MapItem other_link = aimed;
    other_link.id = 3;
    other_link.quality = 0x13;
    MapItem not_caller = aimed;
    not_caller.id = 4;
    not_caller.shape = plain;
    const std::vector<MapItem> items{aimed, elsewhere, other_link, not_caller};
    // The predicate decides who is a trigger caller. Here it is shape alone, which rules out
    // not_caller.
    const auto callers = npc_pair_callers(items, 0x12, [](const MapItem& item) { return item.shape == scripted; });
    ASSERT_EQ(callers.size(), 1u);
    // Callers come back as pointers into items.
    EXPECT_EQ(callers.front()->id, 1);
}

TEST(PropertyRules, JoinedNamesStopOnceTheTextReachesSixtyCharacters) {
    EXPECT_EQ(joined_names({"A", "B"}), "A, B");
    const std::string long_name(58, 'x');
    // After the 58-character name the text is still under 60, so ", B" is added. The text is then
    // 62 long, so "C" is dropped.
    EXPECT_EQ(joined_names({long_name, "B", "C"}), long_name + ", B");
    EXPECT_EQ(joined_names({}), "");
}

}  // namespace
}  // namespace halvrost::editor
