/*
 * Checks the machine's search hook: which items each search kind returns for its two operands, and
 * a script's kind-4 loop over a container that visits the contents in order and leaves no search
 * list on the heap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "item_world.h"
#include "usecode/intrinsic_args.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ItemWorld;
namespace shape = testing::item_shape;
namespace uc = sample::uc;

constexpr std::uint16_t search_recorder = 400;
// Filter bytes passed to every search; the loop script pushes the same byte.
const Bytes accept_all{0x24};

// Places an item at x, y, z in the world.
std::uint16_t place(ItemWorld& w, std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Only id, shape and position are set; flags, quality and parent stay at their defaults.
    Item item;
    item.id = id;
    item.shape = shape::plain;
    item.x = x;
    item.y = y;
    item.z = z;
    return w.world.insert_item(std::move(item)).id;
}

TEST(ItemSearchHook, KindsAndOperands) {
    ItemWorld w;
    place(w, 300, 1000, 1000, 0);
    place(w, 301, 1000, 1000, 1);  // on 300's top
    place(w, 302, 1010, 1000, 5);  // within range 16 of 300, touching neither
    w.add(500, shape::box);
    w.add(501, shape::plain);
    w.add(502, shape::plain);
    w.contain(502, 500);
    w.contain(501, 500);
    const auto search = [&](std::int32_t kind, std::uint16_t a, std::uint16_t b) {
        return w.machine.search_hook(kind, a, b, accept_all);
    };
    using Ids = std::vector<std::uint16_t>;
    EXPECT_EQ(search(4, 0, 500), (Ids{502, 501}));  // contents order; a is not used
    EXPECT_EQ(search(4, 500, 0), Ids{});
    // Kind 6 with only a gives what lies on a's top; with only b, it gives what lies under b.
    EXPECT_EQ(search(6, 300, 0xFFFF), (Ids{301}));
    EXPECT_EQ(search(6, 0xFFFF, 301), (Ids{300}));
    EXPECT_EQ(search(6, 7, 300), (Ids{301}));  // both given: b's top and below; a is not used
    EXPECT_EQ(search(6, 0xFFFF, 0xFFFF), Ids{});
    // Kind 2 gathers the items within range b of a, a itself included, and the result is sorted
    // before comparing.
    Ids around = search(2, 300, 16);
    std::sort(around.begin(), around.end());
    EXPECT_EQ(around, (Ids{300, 301, 302}));
    // The remaining kinds return nothing for these operands.
    for (const std::int32_t kind : {0, 1, 3, 5, 7}) EXPECT_EQ(search(kind, 300, 16), Ids{}) << kind;
}

TEST(ItemSearchHook, LoopOverAContainerVisitsItsContentsInOrder) {
    // Function 1 of the box's class: a kind-4 loop over container 500, recording each item.
    UsecodeAssembler a;
    // Local -2 receives each found item, and the loop pushes it as the recorder's single two-byte
    // argument.
    a.function(1)
        .emit(uc::reserve_locals, {2})
        .emit(uc::push_byte, {0x24})
        .emit(uc::push_word, {500})
        .emit(uc::push_word, {0})
        .emit(0x70, {-2, 1, 4})
        .label("test")
        .emit_jump(uc::jump_if_zero, "done")
        .emit(uc::push_local, {-2})
        .emit(uc::call_intrinsic, {2, search_recorder})
        .emit(uc::adjust_sp, {-2})
        .emit(0x73)
        .emit_jump(uc::jump, "test")
        .label("done")
        .emit(uc::adjust_sp, {-42})
        .emit(uc::ret);
    // Classes are indexed by shape, so the box's class must sit at index 4.
    std::vector<sample::UsecodeClassEntry> classes(shape::box + 1);
    classes[shape::box] = {"BOX", a.build_class()};
    ItemWorld w(classes);
    std::vector<std::uint16_t> seen;
    w.machine.set_intrinsic(search_recorder, [&seen](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        seen.push_back(arg_u16(args, 0));
        return 0;
    });
    w.add(500, shape::box);
    for (const std::uint16_t id : {510, 511, 512}) {
        w.add(id, shape::plain);
        w.contain(id, 500);
    }
    // Runs function 1 of the box's class for item 500.
    w.world.hooks.script_event(500, 1);
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{510, 511, 512}));
    EXPECT_TRUE(w.machine.faults.empty());
    // No fault and no heap list left over show that the loop released its list when it ended.
    EXPECT_EQ(w.machine.heap.list_count(), 0u);
}

}  // namespace
}  // namespace halvrost
