/*
 * Checks mission_template against fixed tables: each of seeds 0 to 7 picks a named template, and
 * its steps form a tree rooted at step 0, with parents and key steps earlier in the list. Single
 * rows hold their fields in the expected slots, and step_role_name turns role numbers into text.
 */
#include "gen/mission_template.h"

#include <gtest/gtest.h>

namespace halvrost::editor::gen {
namespace {

TEST(MissionTemplate, TheSeedsTopProductBitsChooseTheTemplate) {
    const char* expected[] = {"demo", "crossing", "demo", "demo", "two cards", "demo", "crossing", "two cards"};
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        std::string name;
        const auto steps = mission_template(seed, &name);
        EXPECT_EQ(name, expected[seed]) << seed;
        // The demo template has 7 steps and both other templates have 8.
        EXPECT_EQ(steps.size(), name == "demo" ? 7u : 8u) << seed;
        EXPECT_EQ(steps, mission_template(seed)) << "no name asked for";
        // Step 0 alone is the root; every later parent points backward, and key_step, which may be
        // -1, only ever points to an earlier step.
        EXPECT_EQ(steps[0].parent, -1);
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GE(steps[i].parent, 0);
            EXPECT_LT(steps[i].parent, static_cast<std::int32_t>(i));
            EXPECT_LT(steps[i].key_step, static_cast<std::int32_t>(i));
        }
    }
}

TEST(MissionTemplate, RowsKeepTheirColumnOrder) {
    const auto two_cards = mission_template(4);
    EXPECT_EQ(two_cards[6], (MissionStep{.role = step_role::climax, .parent = 4, .locked = true, .npcs = 6,
                                         .fallback_parent = -1, .guards = 4, .key_step = 5}));
    const auto demo = mission_template(0);
    EXPECT_EQ(demo[2], (MissionStep{.role = step_role::key_room, .parent = 0, .npcs = 1, .fallback_parent = 1,
                                    .guards = 1, .key_step = -1}));
}

TEST(MissionTemplate, RoleNames) {
    // Roles 0 to 6 have names; anything outside that range, such as 7 or -1, gives "?".
    EXPECT_STREQ(step_role_name(0), "arrival");
    EXPECT_STREQ(step_role_name(3), "behind the locked door");
    EXPECT_STREQ(step_role_name(6), "extraction");
    EXPECT_STREQ(step_role_name(7), "?");
    EXPECT_STREQ(step_role_name(-1), "?");
}

}  // namespace
}  // namespace halvrost::editor::gen
