/*
 * Tests RemovedItems, a table that keeps one Item copy for each id. It is walked into an ordered
 * map because the test does not rely on its own walking order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "support/error_text.h"
#include "world/removed_items.h"

namespace halvrost::testing {
namespace {

Item copy_of(std::uint16_t id, std::uint16_t shape) { return Item{.id = id, .shape = shape, .z = removed_z}; }

// Each id's shape, walked in whatever order the table keeps.
std::map<std::uint16_t, std::uint16_t> shapes_of(const RemovedItems& removed) {
    std::map<std::uint16_t, std::uint16_t> shapes;
    for (const Item& copy : removed) shapes[copy.id] = copy.shape;
    return shapes;
}

// insert_or_assign on an id already held replaces that copy and returns the stored one. erase on
// an absent id, or one far past any stored, leaves the table unchanged.
TEST(RemovedItemsTest, KeepsOneCopyPerIdThroughReplacesAndErases) {
    RemovedItems removed;
    for (std::uint16_t id : {2, 300, 10239, 5000}) removed.insert_or_assign(copy_of(id, id));
    EXPECT_EQ(removed.insert_or_assign(copy_of(300, 7)).shape, 7);  // replaced in place
    removed.erase(2);      // the last copy moves into its place
    removed.erase(2);      // gone already
    removed.erase(60000);  // past the saved ids
    const std::map<std::uint16_t, std::uint16_t> want{{300, 7}, {5000, 5000}, {10239, 10239}};
    EXPECT_EQ(shapes_of(removed), want);
    EXPECT_EQ(removed.size(), want.size());
    for (const auto& [id, shape] : want) {
        ASSERT_NE(removed.find(id), nullptr) << id;
        EXPECT_EQ(removed.find(id)->id, id);
        EXPECT_EQ(removed.at(id).shape, shape);
    }
    // Besides 2, which was erased, the checks cover 0, neighbours of stored ids such as 301 and
    // 10240, and 65535.
    for (std::uint16_t id : {0, 2, 301, 10240, 65535}) EXPECT_FALSE(removed.contains(id)) << id;
    // at() on an absent id throws, with the id in the message.
    EXPECT_EQ(error_text([&] { removed.at(2); }), "no removed item 2");

    for (const auto& [id, shape] : want) removed.erase(id);
    EXPECT_TRUE(removed.empty());
    // Once every id is erased the table is empty and its walk yields nothing.
    EXPECT_EQ(removed.begin(), removed.end());
}

}  // namespace
}  // namespace halvrost::testing
