#include "sample-data/armed_arrival_data.h"

#include "sample-data/new_game_data.h"
#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint16_t trigger_egg_shape = 9;
constexpr std::uint8_t arrival_range = 0x11;  // 32 units each way in x and y
constexpr std::uint32_t egg_entered = 7;
constexpr std::int8_t new_item = -2;  // the local that receives the pistol's id

}  // namespace

MapItemRecord arrival_trigger_record(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t map,
                                     std::uint8_t quality) {
    MapItemRecord trigger = placed(x, y, z, trigger_egg_shape, static_cast<std::uint8_t>(map));
    trigger.quality = quality;
    trigger.npc = arrival_range;
    return trigger;
}

std::vector<MapItemRecord> armed_arrival_records(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t map) {
    return {start_egg_record(x, y, z, static_cast<std::uint8_t>(map)),
            arrival_trigger_record(x, y, z, map, armed_arrival::arming_quality)};
}

Bytes arming_class(std::span<const std::uint16_t> remap) {
    // Arguments are pushed last first: the first one ends on top of the stack.
    UsecodeAssembler a;
    a.function(egg_entered)
        .emit(uc::reserve_locals, {2})
        .emit(uc::push_word, {0})  // frame
        .emit(uc::push_word, {armed_arrival::pistol})
        .emit(uc::push_local_pointer, {new_item})
        .emit(uc::call_intrinsic, {8, data_intrinsic_number(remap, 31)})  // create the item
        .emit(uc::adjust_sp, {-8})
        .emit(uc::push_word, {0})  // no pickup notice
        .emit(uc::push_local, {new_item})
        .emit(uc::call_intrinsic, {4, data_intrinsic_number(remap, 58)})  // give it to the avatar
        .emit(uc::adjust_sp, {-4})
        .emit(uc::push_result)
        .emit_jump(uc::jump_if_zero, "refused")
        .emit(uc::ret)
        .label("refused")
        .emit(uc::push_local_pointer, {new_item})
        .emit(uc::call_intrinsic, {4, data_intrinsic_number(remap, 10)})  // remove it
        .emit(uc::adjust_sp, {-4})
        .emit(uc::ret);
    return a.build_class();
}

}  // namespace halvrost::sample
