// Where items are and how they lie: positions, sizes, the pair tests of two items' boxes,
// directions, and whether a shape fits or stands at a place or an item is on the screen.
#include <array>
#include <string>

#include "usecode/intrinsic_args.h"
#include "usecode/item_box.h"
#include "usecode/item_intrinsic_groups.h"
#include "usecode/uc_machine.h"
#include "world/directions.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The shape whose collision word masks every fit test of a script, and whose flag 0x1 gives a
// flat shape no height.
constexpr std::uint16_t fit_rule_shape = 794;
constexpr std::uint32_t flat_without_height = 0x1;
// Classes of camera scripts, which only follow items that are on the screen.
constexpr std::array<std::string_view, 3> camera_classes{"CAMERACO", "CAMERANS", "CAMERAEW"};

// Results are cut to the script's word: a coordinate of 70000 (0x11170) comes back as 0x1170,
// which is 4464.
std::uint32_t low16(std::int64_t value) { return static_cast<std::uint16_t>(value); }
// Keeps one byte, so a value of 260 reads as 4.
std::uint32_t low8(std::int64_t value) { return static_cast<std::uint8_t>(value); }

// Reads the footprint field chosen by the member pointer; a shape without info has footprint 0 on
// every axis.
std::uint32_t footprint(const World& world, std::uint16_t shape, std::uint8_t ShapeInfo::* axis) {
    const ShapeInfo* info = world.shape_info(shape);
    return info ? info->*axis : 0;
}

std::uint32_t direction_between(const World& world, const Item& item, std::uint16_t other_id) {
    const Item* other = world.find_item(other_id);
    // A missing other item counts as standing at (0, 0), so a direction is still returned.
    return low8(direction_8(item.x, item.y, other ? other->x : 0, other ? other->y : 0));
}

void bind_positions(IntrinsicBinder& binder) {
    World* w = &binder.world();
    binder.bind_item_list({19}, [w](Item& item, ByteSpan) { return low16(w->world_position(item).x); });
    binder.bind_item_list({20}, [w](Item& item, ByteSpan) { return low16(w->world_position(item).y); });
    binder.bind_item_list({9}, [w](Item& item, ByteSpan) { return low8(w->world_position(item).z); });
    binder.bind_item_list({288}, [w](Item& item, ByteSpan) {
        // The item's own x minus eight units per footprint cell: x 100 with footprint_x 3 gives
        // 76.
        return low16(item.x - 8 * footprint(*w, item.shape, &ShapeInfo::footprint_x));
    });
    binder.bind_item_list({286}, [w](Item& item, ByteSpan) {
        return low16(item.y - 8 * footprint(*w, item.shape, &ShapeInfo::footprint_y));
    });
    binder.bind_item_list({287}, [w](Item& item, ByteSpan) {
        // World z plus four per footprint_z unit: z 10 with footprint_z 2 gives 18.
        return low8(w->world_position(item).z + 4 * footprint(*w, item.shape, &ShapeInfo::footprint_z));
    });
    binder.bind_numbers({94}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Writes the item's own x, y and z into the position argument at offset 4; a missing item
        // leaves it untouched, and the result is 0 either way.
        if (const Item* item = w->find_item(id_arg(m, args, 0)))
            write_position_arg(m, args, 4, {item->x, item->y, item->z});
        return 0;
    });
    binder.bind_numbers({102, 295}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const Item* item = w->find_item(id_arg(m, args, 0));
        if (!item) return 0;
        // A flipped item swaps its x and y footprints, so 2 by 5 becomes 5 by 2; the z footprint
        // is never swapped.
        const bool flipped = item->has(item_flag::flipped);
        const std::uint32_t fx = footprint(*w, item->shape, &ShapeInfo::footprint_x);
        const std::uint32_t fy = footprint(*w, item->shape, &ShapeInfo::footprint_y);
        const std::uint16_t sizes[] = {static_cast<std::uint16_t>(flipped ? fy : fx),
                                       static_cast<std::uint16_t>(flipped ? fx : fy),
                                       static_cast<std::uint16_t>(footprint(*w, item->shape, &ShapeInfo::footprint_z))};
        // Each size goes to its own id-sized argument slot, at offsets 4, 8 and 12.
        for (std::size_t i = 0; i < std::size(sizes); ++i) write_id_arg(m, args, 4 + 4 * i, sizes[i]);
        return 0;
    });
}

void bind_pair_tests(IntrinsicBinder& binder) {
    const World* w = &binder.world();
    // Wraps a box test so that each pair intrinsic compares both items' boxes, computed at call
    // time.
    const auto boxes = [w](bool (*test)(const ItemBox&, const ItemBox&)) {
        return [w, test](const Item& a, const Item& b) { return test(item_box(*w, a), item_box(*w, b)); };
    };
    binder.bind_item_pair_list({165}, boxes(boxes_overlap));
    binder.bind_item_pair_list({70, 72, 74, 76, 78, 80, 166, 189, 198, 220, 241, 250, 294}, boxes(box_rests_on));
    binder.bind_item_pair_list({43}, boxes(box_rests_within));
    // Test 90 checks only the centre of a's base against b's full box.
    binder.bind_item_pair_list({90}, [w](const Item& a, const Item& b) { return base_centre_rests_on(*w, a, item_box(*w, b)); });
}

void bind_directions(IntrinsicBinder& binder) {
    const World* w = &binder.world();
    binder.bind_numbers({55}, [](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Sixteen-way direction, from the four words at offsets 0 to 6.
        return low8(direction_16(arg_u16(args, 0), arg_u16(args, 2), arg_u16(args, 4), arg_u16(args, 6)));
    });
    binder.bind_item_list({291}, [](Item& item, ByteSpan args) {
        // Eight-way direction from the item to the point given by the words at offsets 4 and 6.
        return low8(direction_8(item.x, item.y, arg_u16(args, 4), arg_u16(args, 6)));
    });
    binder.bind_item_list({13}, [w](Item& item, ByteSpan args) { return direction_between(*w, item, arg_u16(args, 4)); });
    binder.bind_item_list({200}, [w](Item& item, ByteSpan args) {
        // The opposite direction: subtracting 4 wraps through unsigned arithmetic and is masked to
        // 0-7, so 1 gives 5 and 6 gives 2.
        return (direction_between(*w, item, arg_u16(args, 4)) - 4) & 7u;
    });
    binder.bind_numbers({39}, [](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        // The last three words are read signed, so 0xFFFF arrives as -1.
        const auto s16 = [args](std::size_t offset) { return static_cast<std::int16_t>(arg_u16(args, offset)); };
        return low16(item_direction(arg_u16(args, 0), arg_u16(args, 2), arg_u16(args, 4), arg_u16(args, 6), s16(8),
                                    s16(10), s16(12)));
    });
}

// Whether a box of the shape's footprint fits at the place, by the rules of shape 794.
bool shape_fits(const World& world, std::uint16_t shape, WorldPosition at) {
    const ShapeInfo* info = world.shape_info(shape);
    const ShapeInfo* rule = world.shape_info(fit_rule_shape);
    // Height is eight units per footprint_z. A zero height becomes 1 unless flag 0x1 of shape 794
    // is set, in which case it stays 0.
    std::int32_t height = info ? 8 * info->footprint_z : 0;
    if (height == 0) height = rule && (rule->flags & flat_without_height) ? 0 : 1;
    const std::int32_t box_x = info ? info->box_x() : 0;
    const std::int32_t box_y = info ? info->box_y() : 0;
    return world.fits_at(box_x, box_y, height, collision_flags(rule), at);
}

bool is_camera_class(const UCMachine& machine, const UCProcess& caller) {
    // The caller's class name must equal one of the three camera classes exactly.
    const std::string name = machine.classes().class_name(caller.class_id);
    for (const std::string_view camera : camera_classes)
        if (name == camera) return true;
    return false;
}

void bind_place_tests(IntrinsicBinder& binder) {
    World* w = &binder.world();
    binder.bind_numbers({50}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        const std::uint16_t shape = arg_u16(args, 4);
        // Shape numbers at or above script_shape_limit answer 0 without asking the world.
        if (shape >= script_shape_limit) return 0;
        return w->can_stand_at(shape, position_arg(m, args, 6)) ? 1 : 0;
    });
    binder.bind_numbers({188}, [w](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Unlike intrinsic 50, this one reads the place inline from the words at offsets 2 and 4
        // and the byte at offset 6.
        const WorldPosition at{arg_u16(args, 2), arg_u16(args, 4), arg_u8(args, 6)};
        return shape_fits(*w, arg_u16(args, 0), at) ? 1 : 0;
    });
    binder.bind_item_list({7}, [w](Item& item, ByteSpan) -> std::uint32_t {
        // Tests against the whole view from (0, 0) to the view maxima, not against the current
        // view_rect.
        return w->item_on_screen(item, ViewRect{0, 0, w->view_max_x, w->view_max_y}) ? 1 : 0;
    });
    binder.bind_item_list({140}, [w](Item& item, ByteSpan) -> std::uint32_t { return w->item_entered_view(item); });
    binder.bind_numbers({68}, [w](UCMachine& m, UCProcess& caller, ByteSpan args) -> std::uint32_t {
        const Item* item = w->find_item(id_arg(m, args, 0));
        if (!item) return 0;
        // A camera script gets 0 for an item outside the current view; any other caller sweeps
        // regardless.
        if (!w->item_on_screen(*item, w->view_rect()) && is_camera_class(m, caller)) return 0;
        return static_cast<std::uint32_t>(w->sweep_to_item(item->id, arg_u16(args, 4)));
    });
}

}  // namespace

// The order of these calls fixes the order of the numbers that take_bound later returns.
void bind_item_geometry_intrinsics(IntrinsicBinder& binder) {
    bind_positions(binder);
    bind_pair_tests(binder);
    bind_directions(binder);
    bind_place_tests(binder);
}

}  // namespace halvrost
