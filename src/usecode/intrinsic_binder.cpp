/*
 * Implements IntrinsicBinder. Every binder ends in bind_numbers, which installs the body under
 * each number and records it. The item and NPC variants wrap the caller's body in a lambda that
 * captures the World pointer, resolves the id behind the this-pointer at argument 0 on each call,
 * and calls the body only when that succeeds. Otherwise they return 0. bind_item_pair_list builds
 * on bind_item_list, adding a second lookup of the u16 at byte 4.
 */
#include "usecode/intrinsic_binder.h"

#include "usecode/intrinsic_args.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The item behind the this-pointer; null when the pointer cannot be read or names no item.
Item* this_item(UCMachine& m, World& world, ByteSpan args) {
    std::uint16_t id = 0;
    // The short-circuit skips the lookup when the read failed.
    return read_id_arg(m, args, 0, id) ? world.find_item(id) : nullptr;
}

// The NPC behind the this-pointer: an existing item with an NPC record, else 0.
std::uint16_t this_npc(UCMachine& m, const World& world, ByteSpan args) {
    std::uint16_t id = 0;
    // Three conditions must all hold; 0 doubles as "none", which the NPC binders test before
    // calling the body.
    return read_id_arg(m, args, 0, id) && is_npc_id(id) && world.find_item(id) ? id : 0;
}

}  // namespace

void IntrinsicBinder::bind_numbers(std::initializer_list<std::uint16_t> numbers, const Intrinsic& body) {
    for (const std::uint16_t number : numbers) {
        // The same body is installed under each number; it is recorded even if the number was
        // already bound.
        machine_->set_intrinsic(number, body);
        bound_.push_back(number);
    }
}

void IntrinsicBinder::bind_item_list(std::initializer_list<std::uint16_t> numbers, const ItemIntrinsic& body) {
    World* world = world_;
    // bind_item_number only forwards to bind_numbers.
    bind_item_number(numbers, [world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // The item is looked up on every call, so items created or destroyed after binding are
        // seen.
        Item* item = this_item(m, *world, args);
        return item ? body(*item, args) : 0;
    });
}

void IntrinsicBinder::bind_item_machine_list(std::initializer_list<std::uint16_t> numbers,
                                             const ItemMachineIntrinsic& body) {
    World* world = world_;
    bind_item_number(numbers, [world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        Item* item = this_item(m, *world, args);
        return item ? body(m, *item, args) : 0;
    });
}

void IntrinsicBinder::bind_item_pair_list(std::initializer_list<std::uint16_t> numbers, const ItemPairTest& test) {
    World* world = world_;
    bind_item_list(numbers, [world, test](Item& item, ByteSpan args) -> std::uint32_t {
        // The other item is the plain u16 at byte 4, not read through a pointer, and a missing
        // item gives 0 without running the test.
        const Item* other = world->find_item(arg_u16(args, 4));
        return other && test(item, *other) ? 1 : 0;
    });
}

void IntrinsicBinder::bind_item_u16_list(std::initializer_list<std::uint16_t> numbers, const IdIntrinsic& body) {
    bind_item_number(numbers, [body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t id = 0;
        // Only the read must succeed, so the body may get an id that names no item.
        return read_id_arg(m, args, 0, id) ? body(id) : 0;
    });
}

void IntrinsicBinder::bind_npc_list(std::initializer_list<std::uint16_t> numbers, const NpcIntrinsic& body) {
    World* world = world_;
    bind_numbers(numbers, [world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t id = this_npc(m, *world, args);
        return id != 0 ? body(id, args) : 0;
    });
}

void IntrinsicBinder::bind_npc_machine_list(std::initializer_list<std::uint16_t> numbers,
                                            const NpcMachineIntrinsic& body) {
    World* world = world_;
    bind_numbers(numbers, [world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t id = this_npc(m, *world, args);
        return id != 0 ? body(m, id, args) : 0;
    });
}

void IntrinsicBinder::bind_npc_number(std::uint16_t number, const NpcMachineIntrinsic& body) {
    World* world = world_;
    bind_numbers({number}, [world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t id = 0;
        // Unlike bind_npc_list, there is no is_npc_id check: any existing item reaches the body.
        if (!read_id_arg(m, args, 0, id) || !world->find_item(id)) return 0;
        return body(m, id, args);
    });
}

}  // namespace halvrost
