// Link numbers and arrival ids in use, and the first free one.
#include <gtest/gtest.h>

#include "editor/link_numbers.h"
#include "link_info.h"
#include "map_item_maker.h"

namespace halvrost::editor {
namespace {

using test::make_item;
namespace ls = test::link_shape;

// Switch quality 0x0301 uses link 1 through its low byte. The plain shape has no script, so 2
// stays free. Trigger 0x0512 uses its high byte 5, and 0x00FF has none. The teleport arrival's 7
// is not a link, so the first free link is 2.
TEST(LinkNumbers, ScriptedLinksAndTriggerHighBytesCount) {
    const std::vector<MapItem> items{make_item(1, ls::switch_, 0, 0x0301), make_item(2, ls::plain, 0, 0x0002),
                                     make_item(3, ls::trigger, 0, 0x0512), make_item(4, ls::trigger, 0, 0x00FF),
                                     make_item(5, ls::teleport, 1, 0x0007)};
    const NumberSet used = used_link_numbers(items, test::link_info());
    EXPECT_TRUE(used[1]);
    EXPECT_FALSE(used[2]) << "no script, no link";
    EXPECT_TRUE(used[5]) << "the high byte of trigger quality 0x0512";
    EXPECT_FALSE(used[0xFF]) << "quality 0x00FF is below 256";
    EXPECT_FALSE(used[7]) << "an arrival id is no link number";
    EXPECT_EQ(first_free_link_number(items, test::link_info()), 2);
}

// Each case places arrivals 1 to last_used except 30. Ids 1 to 29 give 31, and all but 30 give 0,
// so 30 is skipped even when free.
TEST(LinkNumbers, FirstFreeArrivalIdNeverGivesThirty) {
    struct Case {
        const char* name;
        int last_used;  // arrivals 1..last_used
        std::int32_t free_id;
    };
    for (const Case& c : {Case{"none used", 0, 1}, Case{"1 to 29", 29, 31}, Case{"all but 30", 255, 0}}) {
        std::vector<MapItem> items;
        for (int id = 1; id <= c.last_used; ++id)
            if (id != 30) items.push_back(make_item(id, ls::teleport, 1, static_cast<std::uint16_t>(id)));
        EXPECT_EQ(first_free_arrival_id(items, test::link_info()), c.free_id) << c.name;
    }
}

// Switches hold every number from 1 to 255, so none is free and the result is 0.
TEST(LinkNumbers, NoneFreeWhenEveryLinkIsUsed) {
    std::vector<MapItem> items;
    for (int n = 1; n <= 255; ++n) items.push_back(make_item(n, ls::switch_, 0, static_cast<std::uint16_t>(n)));
    EXPECT_EQ(first_free_link_number(items, test::link_info()), 0);
}

}  // namespace
}  // namespace halvrost::editor
