// Scripts read and write the plain fields of items directly: such writes raise no events and leave
// the list of active items, the cell grid and the NPC records alone. Frame and shape changes go
// through the World's own operations.
#include "usecode/intrinsic_args.h"
#include "usecode/item_intrinsic_groups.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t shape_2046 = 2046;
constexpr std::uint32_t shape_2046_answer = 1793;

std::uint32_t low_byte(std::uint16_t value) { return value & 0xFFu; }
std::uint32_t high_byte(std::uint16_t value) { return value >> 8; }

}  // namespace

void bind_item_property_intrinsics(IntrinsicBinder& binder) {
    World* world = &binder.world();
    const auto family = [world](const Item& item) { return world->shape_family(item.shape); };

    // Reading fields.
    binder.bind_item_list({1}, [](Item& item, ByteSpan) -> std::uint32_t { return item.frame; });
    binder.bind_item_list({3, 17, 65}, [](Item& item, ByteSpan) -> std::uint32_t { return item.map; });
    binder.bind_item_list({4}, [](Item& item, ByteSpan) -> std::uint32_t { return item.flags; });
    binder.bind_item_list({47}, [](Item& item, ByteSpan) -> std::uint32_t { return item.has(item_flag::in_view) ? 1 : 0; });
    binder.bind_item_list({244}, [](Item& item, ByteSpan) -> std::uint32_t { return item.quality; });
    binder.bind_item_list({16, 46, 104, 133, 162, 175, 217, 234, 303},
                          [](Item& item, ByteSpan) { return low_byte(item.quality); });
    binder.bind_item_list({38, 71, 73, 75, 77, 79, 81, 176, 191, 202, 240, 243, 251, 300},
                          [](Item& item, ByteSpan) { return high_byte(item.quality); });
    binder.bind_item_list({127}, [family](Item& item, ByteSpan) -> std::uint32_t {
        return family(item) == family::scenery_with_quality ? item.quality : 0;
    });
    binder.bind_item_list({163}, [family](Item& item, ByteSpan) -> std::uint32_t {
        return family(item) == family::trigger_egg ? low_byte(item.quality) : 0;
    });
    binder.bind_item_list({105, 111, 138, 143, 174, 248, 256, 258, 261, 263, 265, 267, 269, 271, 273, 277, 284, 293, 304},
                          [](Item& item, ByteSpan) -> std::uint32_t { return item.npc; });
    binder.bind_item_list({168}, [](Item& item, ByteSpan) -> std::uint32_t { return item.npc >> 4; });
    binder.bind_item_list({63}, [family](Item& item, ByteSpan) -> std::uint32_t { return family(item); });
    binder.bind_item_list({283}, [world](Item& item, ByteSpan args) -> std::uint32_t {
        const ShapeInfo* info = world->shape_info(item.shape);
        return info && info->raw_bit(arg_u16(args, 4)) ? 1 : 0;
    });
    binder.bind_item_list({37}, [](Item&, ByteSpan) -> std::uint32_t { return 0; });

    // Changing fields; each returns 0.
    binder.bind_item_list({2, 91}, [world](Item& item, ByteSpan args) -> std::uint32_t {
        world->set_frame(item, arg_u16(args, 4));
        return 0;
    });
    binder.bind_item_list({36}, [world](Item& item, ByteSpan args) -> std::uint32_t {
        world->set_shape(item, arg_u16(args, 4));
        return 0;
    });
    // Scripts set and clear flag bits, but never the held bit: it follows the world's take and put
    // operations, and a script that flipped it would leave an item on the held stack twice (or
    // flagged held in its cell, where the next load cuts it out of the cell's chain). Nor do they
    // set the contained bit: only putting an item into a container does, and an item lying in its
    // cell flagged contained would be saved as a container's content. They may set the equipped
    // bit, which names no slot; a clear of it lets go of the slots that name the item, as a take
    // does, so that none is left naming an item that is not its own.
    binder.bind_item_list({5}, [](Item& item, ByteSpan args) -> std::uint32_t {
        constexpr std::uint16_t world_set = item_flag::held | item_flag::contained;
        item.flags = static_cast<std::uint16_t>(item.flags | (arg_u16(args, 4) & ~world_set));
        return 0;
    });
    binder.bind_item_list({26, 52, 107, 112, 154, 179, 192, 194, 196, 233, 252, 257, 260, 262, 264, 266, 268, 270, 272,
                           276, 279, 282, 292, 299},
                          [world](Item& item, ByteSpan args) -> std::uint32_t {
                              const auto kept = static_cast<std::uint16_t>(arg_u16(args, 4) | item_flag::held);
                              world->clear_item_flags(item, static_cast<std::uint16_t>(~kept));
                              return 0;
                          });
    binder.bind_item_list({141, 281}, [world](Item& item, ByteSpan) -> std::uint32_t {
        world->unmark_active(item);
        return 0;
    });
    binder.bind_item_list({245}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.quality = arg_u16(args, 4);
        return 0;
    });
    binder.bind_item_list({48}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.quality = static_cast<std::uint16_t>(arg_u8(args, 4) << 8 | low_byte(item.quality));
        return 0;
    });
    binder.bind_item_list({62}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.quality = static_cast<std::uint16_t>((item.quality & 0xFF00u) | arg_u8(args, 4));
        return 0;
    });
    binder.bind_item_list({128, 187, 307}, [family](Item& item, ByteSpan args) -> std::uint32_t {
        if (family(item) == family::scenery_with_quality) item.quality = arg_u16(args, 4);
        return 0;
    });
    binder.bind_item_list({106}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.npc = arg_u8(args, 4);
        return 0;
    });
    binder.bind_item_list({164}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.npc = static_cast<std::uint8_t>((item.npc & 0x0Fu) | (arg_u8(args, 4) & 0x0Fu) << 4);
        return 0;
    });
    binder.bind_item_list({137}, [](Item& item, ByteSpan args) -> std::uint32_t {
        item.map = arg_u8(args, 4);
        return 0;
    });

    // Questions about a shape number or an id, without an item.
    binder.bind_item_number({22}, [world](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t id = 0;
        if (!read_id_arg(m, args, 0, id)) return 0;
        if (const Item* item = world->find_item(id)) return item->shape;
        const Item* removed = world->removed_items.find(id);
        return removed ? removed->shape : 0;
    });
    binder.bind_item_number({8}, [](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint16_t id = 0;
        return read_id_arg(m, args, 0, id) && is_npc_id(id) ? 1 : 0;
    });
    binder.bind_item_number({173}, [world](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        return world->shape_family(arg_u16(args, 0));
    });
    binder.bind_item_number({259}, [world](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t shape = arg_u16(args, 0);
        if (shape == shape_2046) return shape_2046_answer;
        return world->shape_has(shape, shape_flag::lit_like_npc) ? 1 : 0;
    });
    binder.bind_item_u16_list({60, 296}, [world](std::uint16_t id) -> std::uint32_t { return world->npc_dead(id) ? 1 : 0; });
    binder.bind_item_u16_list({28, 274, 289, 305}, [world](std::uint16_t id) -> std::uint32_t {
        return world->npc_direction(id);
    });
}

}  // namespace halvrost
