/*
 * Assembles the world script classes and places them, together with SMOKE and the load-repair
 * classes, into the sample EUSECODE.FLX. Intrinsic numbers are engine numbers passed through
 * data_intrinsic_number, so one remap table shapes every class built from it. An edition that
 * lacks a needed intrinsic makes the build throw.
 */
#include "sample-data/world_usecode_data.h"

#include <stdexcept>
#include <string>

#include "sample-data/armed_arrival_data.h"
#include "sample-data/load_repair_data.h"
#include "sample-data/movie_usecode_data.h"
#include "sample-data/new_game_data.h"
#include "sample-data/screen_usecode_data.h"
#include "sample-data/usecode_data.h"

namespace halvrost::sample {

// Returns the index of the first table slot that holds the engine number. With remap {7, 2},
// engine 2 gives 1, engine 5 passes as 5, and engine 1 throws.
std::uint16_t data_intrinsic_number(std::span<const std::uint16_t> remap, std::uint16_t engine) {
    if (remap.empty()) return engine;
    for (std::size_t data = 0; data < remap.size(); ++data)
        if (remap[data] == engine) return static_cast<std::uint16_t>(data);
    // Numbers past the table pass unchanged.
    if (engine >= remap.size()) return engine;
    throw std::invalid_argument("the edition has no intrinsic " + std::to_string(engine));
}

Bytes frame_step_class(std::span<const std::uint16_t> remap) {
    // Both numbers are looked up before any instruction is emitted, so a missing intrinsic throws
    // before any code is produced.
    const std::int64_t get_frame = data_intrinsic_number(remap, 1);
    const std::int64_t set_frame = data_intrinsic_number(remap, 2);
    UsecodeAssembler a;
    // The first operand of each call_intrinsic matches the adjust_sp that follows it: 4 for the
    // this-pointer alone, and 6 once the incremented frame word is pushed as well.
    a.function(1)
        .emit(uc::push_dword_local, {6})  // the this-pointer
        .emit(uc::call_intrinsic, {4, get_frame})
        .emit(uc::adjust_sp, {-4})
        .emit(uc::push_result)
        .emit(uc::push_s8, {1})
        .emit(uc::add)
        .emit(uc::push_dword_local, {6})
        .emit(uc::call_intrinsic, {6, set_frame})
        .emit(uc::adjust_sp, {-6})
        .emit(uc::ret);
    return a.build_class();
}

Bytes camera_class(std::span<const std::uint16_t> remap) {
    constexpr std::int64_t avatar = 1;
    UsecodeAssembler a;
    // Pushes the avatar word and the this-pointer, 6 bytes in all, which matches the call's first
    // operand and the adjust.
    a.function(1)
        .emit(uc::push_word, {avatar})
        .emit(uc::push_dword_local, {6})  // the this-pointer
        .emit(uc::call_intrinsic, {6, data_intrinsic_number(remap, 68)})
        .emit(uc::adjust_sp, {-6})
        .emit(uc::push_result)
        .emit(uc::pop_global, {0, 2})
        .emit(uc::ret);
    return a.build_class();
}

void add_world_usecode_classes(std::vector<UsecodeClassEntry>& classes, std::span<const std::uint16_t> remap) {
    // The frame-step class is built once and copied into each put that takes it.
    const Bytes step = frame_step_class(remap);
    // Grows the list to number + 1 when needed and overwrites any entry already at that number.
    const auto put = [&](std::uint16_t number, std::string name, Bytes bytes) {
        if (classes.size() <= number) classes.resize(std::size_t{number} + 1);
        classes[number] = {std::move(name), std::move(bytes)};
    };
    put(world_class::usable_shape, "USABLE", step);
    put(world_class::switch_shape, "SWITCH", step);
    put(world_class::inventory_shape, "INVENTORY", step);
    put(world_class::keycard_shape, "KEYCARD", step);
    put(world_class::unnamed, "", step);
    UsecodeAssembler no_event;
    no_event.function(2).emit(uc::ret);
    put(world_class::no_event, "NOEVENT", no_event.build_class());
    const Bytes camera = camera_class(remap);
    put(world_class::camera_co, "CAMERACO", camera);
    put(world_class::camera_ns, "CAMERANS", camera);
    put(world_class::camera_ew, "CAMERAEW", camera);
    put(world_class::npc_death, "NPCDEATH", step);
    put(world_class::trigger_egg, "EGG1", step);
    put(world_class::trigger, "TRIGGER", step);
    put(world_class::npc, "NPC5", step);
    for (ScreenItemClass& item : screen_item_classes(remap)) put(item.number, std::string(item.name), std::move(item.bytes));
    put(movie_script::class_number, "MOVIES", movie_script_class(remap));
    put(armed_arrival::arming_class, "ARMEGG", arming_class(remap));
    put(new_game::funding_class, "FUNDEGG", funding_class(remap));
}

Bytes sample_world_usecode_archive(std::span<const std::uint16_t> remap) {
    // SMOKE goes in first, so it is class 0; the world classes then grow the list, and the
    // load-repair classes are put in last.
    std::vector<UsecodeClassEntry> classes{{"SMOKE", smoke_class()}};
    add_world_usecode_classes(classes, remap);
    add_load_repair_classes(classes);
    return usecode_archive(classes);
}

}  // namespace halvrost::sample
