#pragma once
// Binding the intrinsic families: each body goes to one number or, through a binder, to a list of
// numbers that share it. The item and NPC binders wrap a body into an Intrinsic that reads the
// this-pointer and looks the item up. Every number bound is recorded.
// A body may keep the World and tables that outlive the machine, but takes the machine, and through
// it the kernel, from each call: a machine's bindings then serve the next machine over the same
// World (UCMachine::take_bindings).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "gamedata/bytes.h"
#include "usecode/uc_machine.h"
#include "world/item.h"

namespace halvrost {

class World;

// A member intrinsic of an item: the item behind the this-pointer and the whole argument block,
// this-pointer included. The item reference is invalid once the body starts a script or destroys
// items.
using ItemIntrinsic = std::function<std::uint32_t(Item&, ByteSpan)>;
// The same, given the machine as well.
using ItemMachineIntrinsic = std::function<std::uint32_t(UCMachine&, Item&, ByteSpan)>;
using ItemPairTest = std::function<bool(const Item&, const Item&)>;
// The u16 behind the this-pointer, which need not name an item.
using IdIntrinsic = std::function<std::uint32_t(std::uint16_t)>;
// An intrinsic of an NPC record (ids 1 to 255 of existing items) and the whole argument block.
using NpcIntrinsic = std::function<std::uint32_t(std::uint16_t, ByteSpan)>;
// An intrinsic of any existing item, given the machine as well.
using NpcMachineIntrinsic = std::function<std::uint32_t(UCMachine&, std::uint16_t, ByteSpan)>;

class IntrinsicBinder {
public:
    IntrinsicBinder(UCMachine& machine, World& world) : machine_(&machine), world_(&world) {}

    // Unreadable this-pointer or no such item: 0, and the body is not called.
    void bind_item_list(std::initializer_list<std::uint16_t> numbers, const ItemIntrinsic& body);
    void bind_item_machine_list(std::initializer_list<std::uint16_t> numbers, const ItemMachineIntrinsic& body);
    // The other item's id is the u16 at 4; 0 when it names no item, else whether the test holds.
    void bind_item_pair_list(std::initializer_list<std::uint16_t> numbers, const ItemPairTest& test);
    // Unreadable this-pointer: 0, and the body is not called.
    void bind_item_u16_list(std::initializer_list<std::uint16_t> numbers, const IdIntrinsic& body);
    // The body reads the whole block itself; each number gets its own copy.
    void bind_numbers(std::initializer_list<std::uint16_t> numbers, const Intrinsic& body);
    void bind_item_number(std::initializer_list<std::uint16_t> numbers, const Intrinsic& body) {
        bind_numbers(numbers, body);
    }
    // Unreadable this-pointer, no such item or no NPC record for the id: 0, and the body is not
    // called.
    void bind_npc_list(std::initializer_list<std::uint16_t> numbers, const NpcIntrinsic& body);
    void bind_npc_machine_list(std::initializer_list<std::uint16_t> numbers, const NpcMachineIntrinsic& body);
    // As bind_npc_list, but any existing item will do.
    void bind_npc_number(std::uint16_t number, const NpcMachineIntrinsic& body);

    World& world() const { return *world_; }
    // The numbers bound, in binding order.
    const std::vector<std::uint16_t>& bound() const { return bound_; }
    std::vector<std::uint16_t> take_bound() { return std::move(bound_); }

private:
    UCMachine* machine_;
    World* world_;
    std::vector<std::uint16_t> bound_;
};

}  // namespace halvrost
