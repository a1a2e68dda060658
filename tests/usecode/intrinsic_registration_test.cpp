/*
 * Checks that registering the five intrinsic families on an IntrinsicWorld, plus six numbers the
 * test binds itself, fills every engine number from 0 to 307 exactly once with a callable entry.
 * The item, NPC and world families are compared after sorting, so their registration order is not
 * fixed. The audio and movie lists are compared as returned, so their order is fixed too. Nothing
 * may be bound at 308.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "intrinsic_world.h"

namespace halvrost {
namespace {

using testing::IntrinsicWorld;

// Expands inclusive spans into their numbers, e.g. {{1, 3}, {7, 7}} gives 1, 2, 3, 7. The counter
// is 32-bit so that a span ending at 65535 still stops, where a 16-bit counter would wrap back to
// 0.
std::vector<std::uint16_t> ranges(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> spans) {
    std::vector<std::uint16_t> numbers;
    for (const auto& [first, last] : spans)
        for (std::uint32_t n = first; n <= last; ++n) numbers.push_back(static_cast<std::uint16_t>(n));
    return numbers;
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::uint16_t> sorted(std::vector<std::uint16_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

TEST(IntrinsicRegistration, FamiliesBindEveryEngineNumberOnce) {
    IntrinsicWorld w;
    // No family registers these numbers. They get a stub returning 0 so that the coverage loop
    // below finds every slot from 0 to 307 filled.
    const std::vector<std::uint16_t> game_numbers{211, 254, 197, 301, 150, 149};
    for (const std::uint16_t n : game_numbers)
        w.machine.set_intrinsic(n, [](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return 0; });

    const std::vector<std::uint16_t> item = ranges({{1, 10}, {13, 13}, {16, 17}, {19, 20}, {22, 22}, {25, 26},
                                                    {28, 28}, {31, 32}, {34, 40}, {43, 43}, {45, 52}, {55, 55},
                                                    {60, 60}, {62, 65}, {68, 68}, {70, 81}, {89, 91}, {93, 94},
                                                    {102, 108}, {111, 112}, {127, 129}, {133, 133}, {137, 143},
                                                    {154, 154}, {162, 166}, {168, 168}, {173, 179}, {182, 182},
                                                    {187, 196}, {198, 198}, {200, 202}, {208, 208}, {213, 213},
                                                    {217, 217}, {220, 220}, {232, 234}, {236, 237}, {240, 241},
                                                    {243, 245}, {247, 252}, {256, 274}, {276, 277}, {279, 289},
                                                    {291, 296}, {299, 300}, {303, 305}, {307, 307}});
    const std::vector<std::uint16_t> npc = ranges({{11, 11}, {14, 14}, {23, 23}, {29, 30}, {33, 33}, {53, 54},
                                                   {56, 58}, {82, 88}, {92, 92}, {98, 99}, {101, 101}, {116, 116},
                                                   {121, 122}, {124, 126}, {130, 132}, {134, 134}, {151, 151},
                                                   {161, 161}, {169, 169}, {172, 172}, {185, 186}, {199, 199},
                                                   {203, 207}, {215, 216}, {219, 219}, {221, 231}, {235, 235},
                                                   {238, 238}, {242, 242}, {246, 246}, {253, 253}, {278, 278},
                                                   {297, 298}, {302, 302}, {306, 306}});
    const std::vector<std::uint16_t> world = ranges({{0, 0}, {12, 12}, {24, 24}, {27, 27}, {41, 41}, {44, 44},
                                                     {66, 67}, {95, 95}, {97, 97}, {100, 100}, {109, 110},
                                                     {113, 115}, {117, 118}, {120, 120}, {123, 123}, {135, 136},
                                                     {144, 144}, {146, 146}, {148, 148}, {152, 153}, {155, 160},
                                                     {167, 167}, {180, 181}, {183, 184}, {214, 214}, {218, 218},
                                                     {239, 239}, {255, 255}, {275, 275}, {290, 290}});
    // The sizes guard the span tables themselves. 174 + 68 + 44 + 11 audio + 5 movie + 6 game
    // numbers = 308, one for each number from 0 to 307.
    EXPECT_EQ(item.size(), 174u);
    EXPECT_EQ(npc.size(), 68u);
    EXPECT_EQ(world.size(), 44u);
    EXPECT_EQ(sorted(w.families.item), item);
    EXPECT_EQ(sorted(w.families.npc), npc);
    EXPECT_EQ(sorted(w.families.world), world);
    EXPECT_EQ(w.families.audio, (std::vector<std::uint16_t>{21, 42, 69, 59, 171, 212, 61, 119, 209, 18, 145}));
    EXPECT_EQ(w.families.movie, (std::vector<std::uint16_t>{210, 15, 147, 170, 96}));

    // A multiset, so a number registered by two families gets a count of 2 and fails the check
    // below.
    std::multiset<std::uint16_t> all(game_numbers.begin(), game_numbers.end());
    for (const auto* family : {&w.families.item, &w.families.world, &w.families.audio, &w.families.npc, &w.families.movie})
        all.insert(family->begin(), family->end());
    for (std::uint16_t n = 0; n <= 307; ++n) {
        EXPECT_EQ(all.count(n), 1u) << n;
        // at() throws if the table stops short of n, and the check also fails when the slot holds
        // an empty function.
        EXPECT_TRUE(w.machine.intrinsics.at(n)) << n;
    }
    EXPECT_EQ(all.size(), 308u);
    // The table may be longer than 308 entries, but slot 308 must stay empty. The short-circuit
    // avoids indexing past a 308-entry table.
    EXPECT_TRUE(w.machine.intrinsics.size() <= 308 || !w.machine.intrinsics[308]);
}

}  // namespace
}  // namespace halvrost
