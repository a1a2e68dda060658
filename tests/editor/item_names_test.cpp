/*
 * Checks the name tables for families, NPC activities, trigger conditions and usecode events. It
 * also checks item_summary, which builds one line of text from an item, the family number passed
 * with it and its script's class name. InLanguage switches the language for its own scope, so
 * every case is read in English and in French; the summary is also held to 159 characters.
 */
#include "editor/item_names.h"

#include <gtest/gtest.h>

#include "editor_language.h"
#include "map_item_maker.h"

namespace halvrost::editor {
namespace {

using test::english;
using test::french;
using test::InLanguage;

TEST(EditorItemNames, TablesInBothLanguages) {
    struct Case {
        int language;
        std::string_view family_0x104, family_5, activity_4, activity_6, activity_13, condition_7;
    };
    for (const Case& c : {Case{english, "trigger egg", "unknown family", "?", "?", "roll, fire and roll back (Coldmere)",
                               "the player enters the egg's area"},
                          Case{french, "œuf déclencheur", "famille inconnue", "?", "?",
                               "roule, tire et revient (Coldmere)", "le joueur entre dans la zone de l'œuf"}}) {
        InLanguage language(c.language);
        EXPECT_EQ(family_name(0x104), c.family_0x104);  // only the low byte counts
        EXPECT_EQ(family_name(5), c.family_5);
        // Family 14 falls back to the same unknown-family text as family 5.
        EXPECT_EQ(family_name(14), c.family_5);
        EXPECT_EQ(npc_activity_name(4), c.activity_4);
        EXPECT_EQ(npc_activity_name(6), c.activity_6);
        EXPECT_EQ(npc_activity_name(13), c.activity_13);
        // An activity past the table gives ? in both languages.
        EXPECT_EQ(npc_activity_name(99), "?");
        EXPECT_EQ(trigger_condition_name(7), c.condition_7);
        EXPECT_EQ(trigger_condition_name(0), "");  // look
        EXPECT_EQ(trigger_condition_name(2), "");  // anim
        // Usecode event names are the same in both languages, and 22, one past 0x15, has no name.
        EXPECT_EQ(usecode_event_name(0x15), "unhatch");
        EXPECT_EQ(usecode_event_name(22), "");
    }
}

// An item of the summary cases; ids play no part in them.
MapItem item_of(std::uint16_t shape, std::uint8_t frame, std::uint16_t quality, std::uint8_t npc = 0,
                std::uint8_t map = 0) {
    return test::make_item(0, shape, frame, quality, npc, map);
}

TEST(EditorItemNames, SummaryRules) {
    // A monster egg's type is read from the npc byte of the item inside it; with nothing inside,
    // the summary says type 0.
    MapItem monster_egg = item_of(0x24F, 0, 0);
    monster_egg.contents.push_back(item_of(2, 0, 0, 17));
    // Only the low byte of the quality shows in the marker's summary, 0x07 of 0x0107.
    MapItem marker = item_of(1142, 0, 0x0107);
    marker.set_marker_target(0x476, 3);
    struct Case {
        MapItem item;
        std::uint8_t family;
        std::string_view class_name;
        std::string_view english, french;
    };
    // The family 4 egg text shows the quality's low byte and uses the map byte as its id, with ?
    // when no class name is given. Shape 404 reads as an arrival at frame 1 and as a departure at
    // frame 0, where the map byte names the target map.
    const Case cases[] = {
        {item_of(16, 0, 42), 3, "", "glob 42", "glob 42"},
        {item_of(17, 0, 0x0512, 0, 7), 4, "MHATCHER", "egg MHATCHER 0x12 (id 7)", "œuf MHATCHER 0x12 (id 7)"},
        {item_of(17, 0, 0x0512, 0, 7), 4, "", "egg ? 0x12 (id 7)", "œuf ? 0x12 (id 7)"},
        {monster_egg, 7, "", "monster type 17", "monstre type 17"},
        {item_of(0x24F, 0, 0), 7, "", "monster type 0", "monstre type 0"},
        {item_of(404, 1, 0x1E), 8, "", "arrival 0x1E", "arrivée 0x1E"},
        {item_of(404, 0, 0x011E, 0, 12), 8, "", "departure -> map 12, egg 0x1E", "départ -> carte 12, œuf 0x1E"},
        {item_of(1232, 1, 0x0305, 9), 7, "MONSTER", "NPC type 9 (MONSTER, link 0x05)",
         "PNJ type 9 (MONSTER, lien 0x05)"},
        {item_of(1232, 0, 0x0305), 7, "MONSTER", "NPC place (MONSTER, link 0x05)",
         "place de PNJ (MONSTER, lien 0x05)"},
        {item_of(1232, 0, 0x0305), 0, "OTHER", "OTHER (q 0x0305)", "OTHER (q 0x0305)"},
        {marker, 0, "", "marker 0x476:3 (q 0x07)", "marqueur 0x476:3 (q 0x07)"},
        {item_of(2, 4, 0), 0, "", "shape 0x002:4", "forme 0x002:4"},
    };
    for (const Case& c : cases) {
        InLanguage in_english(english);
        EXPECT_EQ(item_summary(c.item, c.family, c.class_name), c.english);
        // in_french is built while in_english still lives, and both end with each pass of the
        // loop.
        InLanguage in_french(french);
        EXPECT_EQ(item_summary(c.item, c.family, c.class_name), c.french);
    }
}

TEST(EditorItemNames, SummaryIsCutAt159Characters) {
    const std::string long_name(300, 'N');
    // A 300-character class name is cut so that the summary is 159 characters long.
    EXPECT_EQ(item_summary(item_of(5, 0, 0), 0, long_name).size(), 159u);
}

}  // namespace
}  // namespace halvrost::editor
