// Creating, destroying, taking, placing, moving, throwing and dropping items. These bodies read
// their item through a pointer argument themselves; a missing item changes nothing.
#include "usecode/intrinsic_args.h"
#include "usecode/item_intrinsic_groups.h"
#include "usecode/uc_machine.h"
#include "world/inventory/remove_item.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Option bit of intrinsic 49: a move that cannot be made whole is not made at all.
constexpr std::uint16_t whole_move_only = 0x1;

std::int16_t s16(ByteSpan args, std::size_t offset) { return static_cast<std::int16_t>(arg_u16(args, offset)); }

// A body given the existing item behind the pointer at 0; 0 without it.
template <typename Body>
Intrinsic with_item(World& world, Body body) {
    return [w = &world, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t id = id_arg(m, args, 0);
        return w->find_item(id) ? body(m, *w, id, args) : 0;
    };
}

// Intrinsics 25 and 93: a new item where its shape stands; nothing written when none was made.
std::uint32_t create_at(UCMachine& m, World& w, ByteSpan args, WorldPosition at) {
    const std::uint16_t shape = arg_u16(args, 4);
    if (shape >= script_shape_limit) return 0;
    const std::uint16_t id = w.create_item_at(shape, arg_u8(args, 6), at);
    if (id == 0) return 0;
    write_id_arg(m, args, 0, id);
    return 1;
}

// Intrinsic 49: moves the item along a sweep toward the target as far as it can go, or (with the
// option) only when it can go all the way. The sweep's ok.
std::uint32_t sweep_move(UCMachine& m, World& w, std::uint16_t id, ByteSpan args) {
    const WorldPosition target = position_arg(m, args, 4);
    const std::uint8_t flags = arg_u8(args, 10) != 0 ? arg_u8(args, 10) : SweepFlags::no_support_test;
    const Item& item = *w.find_item(id);
    const SweepResult result = sweep_item(w, item.shape, id, w.world_position(item), target, flags, 0, 0);
    if (result.ok == 0 && (arg_u16(args, 8) & whole_move_only)) return 0;
    release_supported_items(m.kernel(), w, id);
    if (w.find_item(id)) w.settle_item(id, result);
    return result.ok;
}

void bind_creation(IntrinsicBinder& binder) {
    World& world = binder.world();
    World* w = &world;
    binder.bind_numbers({31}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t id = w->create_item(arg_u16(args, 4), arg_u8(args, 6));
        write_id_arg(m, args, 0, id);
        return id != 0 ? 1 : 0;
    });
    binder.bind_numbers({25}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return create_at(m, *w, args, {arg_u16(args, 8), arg_u16(args, 10), arg_u8(args, 12)});
    });
    binder.bind_numbers({93}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return create_at(m, *w, args, position_arg(m, args, 8));
    });
    binder.bind_numbers({10}, with_item(world, [](UCMachine& m, World& wd, std::uint16_t id, ByteSpan) -> std::uint32_t {
        remove_item(m.kernel(), wd, id);
        return 0;
    }));
}

void bind_held_stack(IntrinsicBinder& binder) {
    World& world = binder.world();
    World* w = &world;
    binder.bind_numbers({35}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        return w->held.empty() ? 0 : w->held.back();
    });
    binder.bind_numbers({34}, with_item(world, [](UCMachine&, World& wd, std::uint16_t id, ByteSpan) -> std::uint32_t {
        wd.take_item(id);
        return 0;
    }));
    binder.bind_numbers({32}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        w->place_held(arg_u16(args, 4), arg_u16(args, 6), arg_u8(args, 8));
        return 0;
    });
    binder.bind_numbers({51}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        w->drop_held();
        return 0;
    });
    binder.bind_numbers({237}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        w->put_held_front(arg_u16(args, 4));
        return 0;
    });
    binder.bind_numbers({236}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        w->put_held_back(arg_u16(args, 4));
        return 0;
    });
}

void bind_moves(IntrinsicBinder& binder) {
    World& world = binder.world();
    binder.bind_numbers({108}, with_item(world, [](UCMachine&, World& wd, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        wd.move_item(id, arg_u16(args, 4), arg_u16(args, 6), arg_u8(args, 8));
        return 0;
    }));
    binder.bind_numbers({49}, with_item(world, sweep_move));
    binder.bind_numbers({139}, with_item(world, [](UCMachine& m, World& wd, std::uint16_t id, ByteSpan args) -> std::uint32_t {
        throw_item(m.kernel(), wd, id, position_arg(m, args, 4), s16(args, 8), s16(args, 10));
        return 0;
    }));
    binder.bind_numbers({64}, with_item(world, [](UCMachine& m, World& wd, std::uint16_t id, ByteSpan) -> std::uint32_t {
        fall_if_unsupported(m.kernel(), wd, id);
        return 0;
    }));
    binder.bind_numbers({40, 142, 190, 193, 195, 201, 247, 249, 280, 285},
                        with_item(world, [](UCMachine& m, World& wd, std::uint16_t id, ByteSpan args) -> std::uint32_t {
                            return start_gravity(m.kernel(), wd, id, s16(args, 4), s16(args, 6), s16(args, 8),
                                                 s16(args, 10));
                        }));
}

}  // namespace

void bind_item_movement_intrinsics(IntrinsicBinder& binder) {
    bind_creation(binder);
    bind_held_stack(binder);
    bind_moves(binder);
}

}  // namespace halvrost
