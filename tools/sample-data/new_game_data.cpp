#include "sample-data/new_game_data.h"

#include "sample-data/armed_arrival_data.h"
#include "sample-data/screen_usecode_data.h"
#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t destination_egg_shape = 11, floor_slab = 27;
constexpr std::uint8_t destination_frame = 1;
constexpr std::int32_t slab_size = 496;
constexpr std::uint16_t avatar_shape = 1;
constexpr unsigned container_family = 6;
constexpr std::uint32_t fixed_solid_searched = 0x1 | 0x2 | 0x20000;
constexpr std::uint32_t egg_entered = 7;
constexpr std::int8_t new_item = -2;  // the local that receives the credits item's id
constexpr std::int64_t with_notice = 1;

// A screen item: its footprint in 16-unit cells (height in 8-unit steps) and the offset of its
// corner from the egg. The avatar's footprint ends at the egg, 32 units square; the item search
// measures between footprint centres, so these lie 64, 88 and 104 units from the avatar's.
struct ScreenItem {
    std::uint16_t shape;
    unsigned cells_x, cells_y, cells_z;
    std::int32_t dx, dy;
};
constexpr ScreenItem screen_items[] = {
    {screen_script::terminal_shape, 2, 2, 3, 64, -64},
    {screen_script::keypad_shape, 1, 1, 3, -80, 80},
    {screen_script::shop_shape, 3, 2, 2, -96, -96},
};

}  // namespace

MapItemRecord start_egg_record(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t map) {
    MapItemRecord egg = placed(x, y, z, destination_egg_shape, map);
    egg.frame = destination_frame;
    egg.quality = new_game::start_egg;
    return egg;
}

Bytes funding_class(std::span<const std::uint16_t> remap) {
    using namespace new_game;
    // Arguments are pushed last first: the first one ends on top of the stack.
    UsecodeAssembler a;
    a.function(egg_entered)
        .emit(uc::reserve_locals, {2})
        .emit(uc::push_global, {funds_global, 2})
        .emit_jump(uc::jump_if_zero, "funded")
        .emit(uc::push_word, {0})
        .emit(uc::pop_global, {funds_global, 2})
        .emit(uc::push_word, {0})  // frame
        .emit(uc::push_word, {credits_shape})
        .emit(uc::push_local_pointer, {new_item})
        .emit(uc::call_intrinsic, {8, data_intrinsic_number(remap, 31)})  // create the item
        .emit(uc::adjust_sp, {-8})
        .emit(uc::push_word, {starting_credits})
        .emit(uc::push_local_pointer, {new_item})
        .emit(uc::call_intrinsic, {6, data_intrinsic_number(remap, 245)})  // its quality
        .emit(uc::adjust_sp, {-6})
        .emit(uc::push_word, {with_notice})
        .emit(uc::push_local, {new_item})
        .emit(uc::call_intrinsic, {4, data_intrinsic_number(remap, 58)})  // give it to the avatar
        .emit(uc::adjust_sp, {-4})
        .label("funded")
        .emit(uc::ret);
    return a.build_class();
}

std::vector<MapItemRecord> new_game_arrival_records() {
    using namespace new_game;
    std::vector<MapItemRecord> records;
    // The egg stands in the middle of the first slab, away from the seams, so the player who arrives
    // there is drawn after that slab and clear of the others.
    for (const std::int32_t dx : {slab_size / 2, slab_size * 3 / 2})
        for (const std::int32_t dy : {slab_size / 2, slab_size * 3 / 2})
            records.push_back(placed(egg_x + dx, egg_y + dy, 0, floor_slab, start_map));
    records.push_back(start_egg_record(egg_x, egg_y, 0, start_map));
    records.push_back(arrival_trigger_record(egg_x, egg_y, 0, start_map, funding_quality));
    for (const ScreenItem& item : screen_items)
        records.push_back(placed(egg_x + item.dx, egg_y + item.dy, 0, item.shape, start_map));
    return records;
}

void add_new_game_shapes(std::vector<ShapeRecord>& shapes) {
    // The avatar carries its inventory as contents, like every NPC shape.
    shapes[avatar_shape].family = container_family;
    shapes[new_game::carried_shape] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .weight = 1};
    for (const ScreenItem& item : screen_items) {
        if (shapes.size() <= item.shape) shapes.resize(std::size_t{item.shape} + 1);
        shapes[item.shape] = {.flags = fixed_solid_searched,
                              .footprint_x = item.cells_x,
                              .footprint_y = item.cells_y,
                              .footprint_z = item.cells_z};
    }
}

}  // namespace halvrost::sample
