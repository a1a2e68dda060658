#pragma once
// A World with the item intrinsics and script hooks installed over script classes built in
// memory, and helpers to call an intrinsic with a this-pointer.

#include <memory>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/item_intrinsics.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost::testing {

// Shapes of the fixture's type flags.
namespace item_shape {
inline constexpr std::uint16_t plain = 1;      // family 0, flag 0x200000, raw byte 0 = 0x01, 16 x 16 x 1
inline constexpr std::uint16_t container = 2;  // family 1
inline constexpr std::uint16_t egg = 3;        // family 4
inline constexpr std::uint16_t box = 4;        // family 6
inline constexpr std::uint16_t count = 5;
}  // namespace item_shape

inline std::vector<ShapeInfo> item_shape_table() {
    std::vector<ShapeInfo> shapes(item_shape::count);
    shapes[item_shape::plain].flags = shape_flag::lit_like_npc;
    shapes[item_shape::plain].raw[0] = 0x01;
    shapes[item_shape::plain].footprint_x = 1;
    shapes[item_shape::plain].footprint_y = 1;
    shapes[item_shape::container].family = 1;
    shapes[item_shape::egg].family = 4;
    shapes[item_shape::box].family = 6;
    return shapes;
}

struct ItemWorld {
    explicit ItemWorld(const std::vector<sample::UsecodeClassEntry>& entries = {})
        : ItemWorld(sample::usecode_archive(entries)) {}
    explicit ItemWorld(Bytes archive)
        : classes(FlexArchive(std::move(archive), "EUSECODE.FLX")), world(item_shape_table()),
          machine(kernel, classes), bound(register_item_intrinsics(machine, world)) {}

    Item& add(std::uint16_t id, std::uint16_t shape, std::uint16_t quality = 0, std::uint16_t flags = 0) {
        Item item;
        item.id = id;
        item.shape = shape;
        item.quality = quality;
        item.flags = flags;
        return world.insert_item(std::move(item));
    }
    // Puts `id` into `container` by its fields alone (x and parent hold the container).
    void contain(std::uint16_t id, std::uint16_t container) {
        Item& item = *world.find_item(id);
        item.flags |= item_flag::contained;
        item.x = container;
        item.parent = container;
        world.find_item(container)->contents.push_back(id);
    }

    // Calls intrinsic `number` with the argument bytes as they are.
    std::uint32_t call_raw(std::uint16_t number, const Bytes& args) {
        UCProcess caller(machine, 0, 1, 0, 0, {});
        return machine.intrinsics.at(number)(machine, caller, args);
    }
    // Calls a member intrinsic: the this-pointer (an immediate of the id), then the words.
    std::uint32_t call(std::uint16_t number, std::uint16_t id, std::initializer_list<std::uint16_t> words = {}) {
        Bytes args;
        append_u32(args, uc_pointer::immediate(id));
        for (const std::uint16_t w : words) append_u16(args, w);
        return call_raw(number, args);
    }

    Kernel kernel;
    UsecodeClasses classes;
    World world;
    UCMachine machine;
    std::vector<std::uint16_t> bound;
};

}  // namespace halvrost::testing
