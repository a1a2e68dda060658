/*
 * Tests the usecode heap through its public calls: id allocation, the byte limit, duplication and
 * freeing, and the list search helpers. Strings and lists take ids from separate counters that
 * start at 1. The counters wrap past 0xFFFF, skip 0 and any id still held, and throw "usecode heap
 * exhausted" when no id or byte budget is left. Each test builds its own heap, so no state carries
 * between them.
 */
#include "usecode/uc_heap.h"

#include <gtest/gtest.h>

#include "support/error_text.h"

namespace halvrost {
namespace {

UCList words(std::initializer_list<std::uint16_t> values) {
    UCList list{2, {}};
    for (const std::uint16_t v : values) append_u16(list.bytes, v);
    return list;
}

TEST(UCHeap, IdsRiseWrapAndSkipIdsInUse) {
    UCHeap heap;
    EXPECT_EQ(heap.new_string("a"), 1);
    EXPECT_EQ(heap.new_list(words({})), 1);  // separate id spaces
    // Setting the counter to its top value forces a wrap: after 0xFFFF, id 0 is skipped and 1
    // still holds "a", so "c" gets 2.
    heap.next_string_id = 0xFFFF;
    EXPECT_EQ(heap.new_string("b"), 0xFFFF);
    EXPECT_EQ(heap.new_string("c"), 2);  // wrapped past 0 and the 1 in use
    EXPECT_EQ(*heap.find_string(2), "c");
}

TEST(UCHeap, ExhaustedWhenEveryIdIsTaken) {
    UCHeap heap;
    // These calls take every nonzero id, so the next allocation fails until one is freed, and the
    // freed id 7 is then reused.
    for (int i = 0; i < 0xFFFF; ++i) heap.new_string({});
    EXPECT_EQ(testing::error_text([&] { heap.new_string("x"); }), "usecode heap exhausted");
    heap.free_string(7);
    EXPECT_EQ(heap.new_string("x"), 7);
}

TEST(UCHeap, ByteLimitIsEnforced) {
    UCHeap heap;
    // Only 4 bytes remain after this string, so a 5-byte string fails while a two-word, 4-byte
    // list fits exactly.
    const std::uint16_t big = heap.new_string(std::string(UCHeap::byte_limit - 4, 'x'));
    EXPECT_EQ(testing::error_text([&] { heap.new_string("12345"); }), "usecode heap exhausted");
    const std::uint16_t list = heap.new_list(words({1, 2}));
    // The heap is full, so any growth throws, and the list keeps its 4 bytes.
    EXPECT_EQ(testing::error_text([&] { heap.resize_list(*heap.find_list(list), 6); }), "usecode heap exhausted");
    EXPECT_EQ(heap.find_list(list)->bytes.size(), 4u);
    heap.free_string(big);
    heap.resize_list(*heap.find_list(list), 6);
    // With only the list live, the count of 6 is the resized list's size.
    EXPECT_EQ(heap.bytes_used(), 6u);
}

TEST(UCHeap, DuplicatesAndFrees) {
    UCHeap heap;
    const std::uint16_t x = heap.new_string("x");
    const std::uint16_t list = heap.new_list(words({x, 99}));
    // Each named string is copied to a new id. Element 99 names no string and becomes 0.
    const std::uint16_t copy = heap.dup_string_list(list);
    const UCList* c = heap.find_list(copy);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count(), 2u);
    EXPECT_NE(c->string_id(0), x);
    EXPECT_EQ(*heap.find_string(c->string_id(0)), "x");
    EXPECT_EQ(c->string_id(1), 0);  // absent string
    // Unknown ids duplicate to 0 instead of throwing.
    EXPECT_EQ(heap.dup_string(500), 0);
    EXPECT_EQ(heap.dup_list(500), 0);
    EXPECT_EQ(heap.dup_string_list(500), 0);

    // Freeing a string list also frees the strings it names, which is why "x" is gone without a
    // direct free_string. Freeing an unknown list id is a no-op.
    heap.free_string_list(copy);
    heap.free_string_list(list);
    heap.free_list(500);
    EXPECT_EQ(heap.string_count(), 0u);
    EXPECT_EQ(heap.list_count(), 0u);
    EXPECT_EQ(heap.bytes_used(), 0u);
}

TEST(UCHeap, ListSearchAndRemoval) {
    UCHeap heap;
    UCList list = words({5, 6, 6, 7});
    const Bytes six{6, 0};
    EXPECT_TRUE(UCHeap::list_contains(list, six));
    EXPECT_FALSE(UCHeap::list_contains(list, Bytes{8, 0}));
    // A list whose element size is 0 never matches, even though its bytes hold the value.
    EXPECT_FALSE(UCHeap::list_contains(UCList{0, {6, 0}}, six));
    heap.remove_element(list, six);  // both adjacent copies go
    EXPECT_EQ(list.bytes, (Bytes{5, 0, 7, 0}));

    const std::uint16_t ab = heap.new_string("ab");
    const UCList names = words({99, ab});
    EXPECT_TRUE(heap.list_contains_string(names, "ab"));
    EXPECT_FALSE(heap.list_contains_string(names, "a"));
    // Id 99 has no string and is passed over. Only an exact match counts, so neither the prefix
    // "a" nor empty text matches "ab".
    EXPECT_FALSE(heap.list_contains_string(names, ""));
}

}  // namespace
}  // namespace halvrost
